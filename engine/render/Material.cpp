// Materials: shaders by name, interned property names, defaults per shader, the JSON loader.
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/internal/RenderFiles.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace {

// Stores each material as a shader kind plus four short property lists keyed by interned integer
// ids, and builds materials from JSON. A property name becomes an id once; setters then update or
// append an entry and raise the version, while getters search the list first and fall back on what
// ShaderDefault gives for the current shader. FromJson fills a new material through those same
// setters, and the lambda at the end registers a loader that hands it the text of a file. The name
// table is shared by the whole program; the lists belong to one material.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    // Indexed by id, so names[ids[name]] is name again. PropertyToID adds to both containers
    // together to keep that true.
    std::vector<std::string> names;
};
// A function-local static is built on first use, so the constants below, and static initialisers
// in other source files, can intern names whatever order the files are initialised in.
PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

// Counts from 1, which keeps 0, the member's initial value, apart from the ids handed out here.
uint32_t NextMaterialId() {
    static uint32_t next = 1;
    return next++;
}

// Indexed by ShaderKind, so the order must follow the enum. ShaderName and FindShader both read
// this table.
const char* kShaderNames[] = {
    "Standard", "Unlit",  "Unlit/Transparent", "Transparent", "Particles/Additive", "Particles/Alpha",
    "Skybox",   "Terrain"};
// Catches a kind added without a name, or the reverse. It compares counts only: two names swapped
// here would still compile and would select the wrong shaders.
static_assert(sizeof(kShaderNames) / sizeof(kShaderNames[0]) == size_t(ShaderKind::Count));

} // namespace

// These are filled in at program start, not at compile time. A static initialiser in another
// source file may run earlier and read 0 from them; it should call PropertyToID itself.
const int Material::kColor = Material::PropertyToID("_Color");
const int Material::kTintColor = Material::PropertyToID("_TintColor");
const int Material::kMainTex = Material::PropertyToID("_MainTex");
const int Material::kMainTexST = Material::PropertyToID("_MainTex_ST");
const int Material::kGlossiness = Material::PropertyToID("_Glossiness");
const int Material::kRotation = Material::PropertyToID("_Rotation");
const int Material::kExposure = Material::PropertyToID("_Exposure");
const int Material::kSkyTint = Material::PropertyToID("_SkyTint");
const int Material::kHorizonColor = Material::PropertyToID("_HorizonColor");
const int Material::kGroundColor = Material::PropertyToID("_GroundColor");
const int Material::kSunSize = Material::PropertyToID("_SunSize");
const int Material::kCull = Material::PropertyToID("_Cull");

// The new id is the table's size before the push, so ids run 0, 1, 2 and are never reused. Their
// values depend on which name is asked for first, so they hold for this run only and must not be
// saved. Reading by name interns too: GetColor("_Foo") adds "_Foo" for good even if nothing ever
// sets it.
int Material::PropertyToID(const std::string& name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    int id = int(n.names.size());
    n.names.push_back(name);
    n.ids.emplace(name, id);
    return id;
}

Material::Material() : id_(NextMaterialId()) {}
// Delegating first gives the object its id and the Standard shader, so an unknown name still
// leaves a complete Standard material after SetShader has logged the error.
Material::Material(const std::string& shaderName) : Material() { SetShader(shaderName); }
Material::Material(ShaderKind shader) : Material() { shader_ = shader; }

// The id is fresh and the version starts again at 0, so neither can be carried over from the
// source. The property lists are copied, but the texture entries are shared pointers: both
// materials refer to the same Texture2D objects.
Material::Material(const Material& other)
    : Asset(other), shader_(other.shader_), renderQueue_(other.renderQueue_), id_(NextMaterialId()),
      colors_(other.colors_), floats_(other.floats_), vectors_(other.vectors_), textures_(other.textures_) {}

// Keeps this material's own id and takes the rest from the other. The queue is assigned separately
// because CopyPropertiesFromMaterial leaves it alone. The version rises by two in all, so compare
// versions for being different, not for a step of one. Self-assignment changes nothing, not even
// the version.
Material& Material::operator=(const Material& other) {
    if (this != &other) {
        Asset::operator=(other);
        CopyPropertiesFromMaterial(other);
        renderQueue_ = other.renderQueue_;
        ++version_;
    }
    return *this;
}

// The render queue is not part of the copy: a queue set on this material stays in force, and an
// unset one now follows the copied shader.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    ++version_;
    shader_ = other.shader_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
}

// The range check covers ShaderKind::Count and values cast from bad numbers, which would otherwise
// index past the table.
const char* Material::ShaderName(ShaderKind shader) {
    size_t i = size_t(shader);
    return i < size_t(ShaderKind::Count) ? kShaderNames[i] : "Standard";
}

// The match is exact, including case and the slash. On failure `out` is left as it was, so callers
// must test the result before using it.
bool Material::FindShader(const std::string& name, ShaderKind& out) {
    for (size_t i = 0; i < size_t(ShaderKind::Count); ++i)
        if (name == kShaderNames[i]) {
            out = ShaderKind(i);
            return true;
        }
    return false;
}

std::string Material::shaderName() const { return ShaderName(shader_); }

bool Material::SetShader(const std::string& shaderName) {
    ShaderKind k;
    if (!FindShader(shaderName, k)) {
        Log::Error("Material '", name, "': unknown shader '", shaderName,
                   "' (Standard, Unlit, Unlit/Transparent, Transparent, Particles/Additive, Particles/Alpha, "
                   "Skybox, Terrain)");
        return false;
    }
    // Properties already set are kept when the shader changes; only the defaults behind the unset
    // ones differ from here on.
    shader_ = k;
    ++version_;
    return true;
}

void Material::SetShader(ShaderKind shader) {
    shader_ = shader;
    ++version_;
}

int Material::renderQueue() const {
    // Any negative value counts as unset, not just -1.
    if (renderQueue_ >= 0) return renderQueue_;
    switch (shader_) {
    case ShaderKind::Skybox:
        return RenderQueue::Background;
    case ShaderKind::Terrain:
        // 1900: after the Background queue at 1000, just before ordinary geometry at 2000, and
        // still in the opaque range below 2500.
        return RenderQueue::Geometry - 100;
    case ShaderKind::UnlitTransparent:
    case ShaderKind::Transparent:
    case ShaderKind::ParticlesAdditive:
    case ShaderKind::ParticlesAlpha:
        return RenderQueue::Transparent;
    default:
        return RenderQueue::Geometry;
    }
}

// What each shader reads when the material doesn't set it.
bool Material::ShaderDefault(int id, Color* c, float* f, Vector4* v) const {
    // Pass one non-null pointer, which picks the type being asked about; the first non-null one
    // decides, since each block below returns. The comma expressions assign the default and then
    // return true. On false nothing has been written, so the caller's own starting value survives.
    const bool particles = shader_ == ShaderKind::ParticlesAdditive || shader_ == ShaderKind::ParticlesAlpha;
    const bool sky = shader_ == ShaderKind::Skybox;
    if (c) {
        if (id == kColor && !particles && !sky) return *c = Color(1, 1, 1, 1), true;
        // Half grey is neutral for particles: their shaders multiply by 2, and 2 x 0.5 = 1 leaves
        // the texture and vertex colour unchanged.
        if (id == kTintColor && (particles || sky)) return *c = Color(0.5f, 0.5f, 0.5f, 0.5f), true;
        if (sky) {
            if (id == kSkyTint) return *c = Color(0.30f, 0.50f, 0.85f, 1), true;
            if (id == kHorizonColor) return *c = Color(0.78f, 0.85f, 0.92f, 1), true;
            if (id == kGroundColor) return *c = Color(0.37f, 0.35f, 0.32f, 1), true;
        }
        return false;
    }
    if (f) {
        // Terrain and the unlit, particle and sky shaders have no glossiness default, so GetFloat
        // gives 0 for them.
        if (id == kGlossiness && (shader_ == ShaderKind::Standard || shader_ == ShaderKind::Transparent))
            return *f = 0.1f, true;
        if (id == kCull && !sky) return *f = particles ? 0.0f : 2.0f, true;
        if (sky) {
            if (id == kRotation) return *f = 0, true;
            if (id == kExposure) return *f = 1, true;
            if (id == kSunSize) return *f = 0.04f, true;
        }
        return false;
    }
    if (v) {
        if (id == kMainTexST && !sky) return *v = Vector4(1, 1, 0, 0), true;
        return false;
    }
    return false;
}

// Updating in place keeps at most one entry per id, which the getters rely on as they stop at the
// first match. The version rises even if the new value equals the old. Each type has its own list,
// so one id can hold a colour and a float at the same time without either replacing the other.
void Material::SetColor(int id, const Color& c) {
    ++version_;
    for (auto& p : colors_)
        if (p.id == id) {
            p.value = c;
            return;
        }
    colors_.push_back({id, c});
}

// A set value wins, then the shader's default, then black with zero alpha.
Color Material::GetColor(int id) const {
    for (const auto& p : colors_)
        if (p.id == id) return p.value;
    Color c;
    if (ShaderDefault(id, &c, nullptr, nullptr)) return c;
    return Color(0, 0, 0, 0);
}

void Material::SetFloat(int id, float v) {
    ++version_;
    for (auto& p : floats_)
        if (p.id == id) {
            p.value = v;
            return;
        }
    floats_.push_back({id, v});
}

float Material::GetFloat(int id) const {
    for (const auto& p : floats_)
        if (p.id == id) return p.value;
    float f = 0;
    // The result can be ignored: when there is no default, f keeps its 0.
    ShaderDefault(id, nullptr, &f, nullptr);
    return f;
}

void Material::SetVector(int id, const Vector4& v) {
    ++version_;
    for (auto& p : vectors_)
        if (p.id == id) {
            p.value = v;
            return;
        }
    vectors_.push_back({id, v});
}

Vector4 Material::GetVector(int id) const {
    for (const auto& p : vectors_)
        if (p.id == id) return p.value;
    Vector4 v;
    ShaderDefault(id, nullptr, nullptr, &v);
    return v;
}

// Setting null does not remove the entry. GetTexture returns null either way, but HasProperty goes
// on reporting the property as present.
void Material::SetTexture(int id, std::shared_ptr<Texture2D> t) {
    ++version_;
    for (auto& p : textures_)
        if (p.id == id) {
            p.value = std::move(t);
            return;
        }
    textures_.push_back({id, std::move(t)});
}

std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
    for (const auto& p : textures_)
        if (p.id == id) return p.value;
    return nullptr;
}

bool Material::HasProperty(int id) const {
    for (const auto& p : colors_)
        if (p.id == id) return true;
    for (const auto& p : floats_)
        if (p.id == id) return true;
    for (const auto& p : vectors_)
        if (p.id == id) return true;
    for (const auto& p : textures_)
        if (p.id == id) return true;
    // ShaderDefault has no texture case, so the main texture is answered here. True means the
    // shader has such a slot; GetTexture may still return null.
    if (id == kMainTex) return shader_ != ShaderKind::Skybox;
    Color c;
    float f;
    Vector4 v;
    // One call per type, because ShaderDefault looks at only one pointer each time. The values
    // written are thrown away.
    return ShaderDefault(id, &c, nullptr, nullptr) || ShaderDefault(id, nullptr, &f, nullptr) ||
           ShaderDefault(id, nullptr, nullptr, &v);
}

Vector2 Material::mainTextureScale() const {
    Vector4 st = GetVector(kMainTexST);
    return {st.x, st.y};
}

// Scale and offset share one vector: x, y tile and z, w shift. Each setter reads the whole vector
// and writes back the other half unchanged. From the default (1, 1, 0, 0), a scale of (2, 3)
// stores (2, 3, 0, 0), and an offset of (0.5, 0) then stores (2, 3, 0.5, 0).
void Material::setMainTextureScale(const Vector2& s) {
    Vector4 st = GetVector(kMainTexST);
    SetVector(kMainTexST, Vector4(s.x, s.y, st.z, st.w));
}

Vector2 Material::mainTextureOffset() const {
    Vector4 st = GetVector(kMainTexST);
    return {st.z, st.w};
}

void Material::setMainTextureOffset(const Vector2& o) {
    Vector4 st = GetVector(kMainTexST);
    SetVector(kMainTexST, Vector4(st.x, st.y, o.x, o.y));
}

// Strict on purpose of its checks: the first problem fills `error`, prefixed with `source`, and
// drops the half-built material, so a caller gets a complete one or null. Nothing is logged here
// for the material itself; that is left to the caller.
std::shared_ptr<Material> Material::FromJson(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json j;
    if (!render_files::Parse(text, j, error)) {
        error = source + ": " + error;
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // The file name without folder or extension: "materials/crate.json" gives "crate".
    m->name = std::filesystem::path(source).stem().string();
    std::string shader = render_files::String(j, "shader", "Standard");
    ShaderKind kind;
    // Looked up directly instead of through SetShader, which would log the failure and carry on
    // with the old shader.
    if (!FindShader(shader, kind)) {
        error = source + ": unknown shader '" + shader +
                "' (Standard, Unlit, Unlit/Transparent, Transparent, Particles/Additive, Particles/Alpha, Skybox, "
                "Terrain)";
        return nullptr;
    }
    m->shader_ = kind;
    if (auto it = j.find("renderQueue"); it != j.end()) {
        if (!it->is_number_integer()) {
            error = source + ": renderQueue must be a whole number";
            return nullptr;
        }
        // A negative number is accepted and means the same as leaving the key out.
        m->renderQueue_ = it->get<int>();
    }
    static const char* known[] = {"shader", "renderQueue", "colors", "floats", "vectors", "textures"};
    // Without this check a misspelt key such as "colour" would be ignored and the material would
    // quietly show defaults.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; })) {
            error = source + ": unknown key '" + it.key() +
                    "' (shader, renderQueue, colors, floats, vectors, textures)";
            return nullptr;
        }
    // Runs `read` on each property of one section. A missing section counts as success; the first
    // property that `read` refuses ends the walk, with `error` already set by it.
    auto section = [&](const char* key, auto&& read) -> bool {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_object()) {
            error = source + ": \"" + key + "\" must be an object of properties";
            return false;
        }
        for (auto p = it->begin(); p != it->end(); ++p)
            if (!read(p.key(), p.value())) return false;
        return true;
    };
    bool ok = section("colors", [&](const std::string& name, const nlohmann::json& v) {
        Color c;
        if (!render_files::ReadColor(v, c)) {
            error = source + ": colour '" + name + "' must be [r, g, b], [r, g, b, a] or \"#RRGGBB\"";
            return false;
        }
        m->SetColor(name, c);
        return true;
    });
    // The `ok &&` skips the remaining sections after a failure, so a later one can't overwrite the
    // first error.
    ok = ok && section("floats", [&](const std::string& name, const nlohmann::json& v) {
             if (!v.is_number()) {
                 error = source + ": float '" + name + "' must be a number";
                 return false;
             }
             // Whole numbers pass the check too, so 2 is read as 2.0f.
             m->SetFloat(name, v.get<float>());
             return true;
         });
    ok = ok && section("vectors", [&](const std::string& name, const nlohmann::json& v) {
             Vector4 vec;
             if (!render_files::ReadVector4(v, vec)) {
                 error = source + ": vector '" + name + "' must be [x, y, z, w]";
                 return false;
             }
             m->SetVector(name, vec);
             return true;
         });
    ok = ok && section("textures", [&](const std::string& name, const nlohmann::json& v) {
             // An explicit null records the property with no texture, which differs from leaving
             // it out only in HasProperty.
             if (v.is_null()) {
                 m->SetTexture(name, nullptr);
                 return true;
             }
             if (!v.is_string()) {
                 error = source + ": texture '" + name + "' must be a path in the asset folder";
                 return false;
             }
             std::string why;
             // Null when loading fails and also when the asset is not a Texture2D, so a single
             // test below covers both.
             auto tex = std::dynamic_pointer_cast<Texture2D>(
                 AssetDatabase::Load(Texture2D::AssetTypeName(), v.get<std::string>(), why));
             if (!tex) {
                 error = source + ": texture '" + name + "': " + why;
                 return false;
             }
             m->SetTexture(name, tex);
             return true;
         });
    if (!ok) return nullptr;
    return m;
}

namespace {
// The lambda is called on the spot during static initialisation; the bool exists only to give that
// call a place to run.
[[maybe_unused]] const bool gRegistered = [] {
    AssetDatabase::RegisterLoader(Material::AssetTypeName(), [](const std::string& fullPath) -> std::shared_ptr<Asset> {
        std::string rel = render_files::RelativeToAssets(fullPath), text, error;
        if (!render_files::ReadText(fullPath, text)) {
            Log::Error("Material: ", rel, ": can't read the file");
            return nullptr;
        }
        auto m = Material::FromJson(text, rel, error);
        // `error` already starts with the path, so it isn't added again.
        if (!m) Log::Error("Material: ", error);
        return m;
    });
    return true;
}();
} // namespace
