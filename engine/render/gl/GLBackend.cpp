// The OpenGL backend: GPU copies of meshes and textures, the shaders, and the frame's draws.
#include "engine/render/gl/GLBackend.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/BillboardQueue.h"
#include "engine/render/BodyMerging.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLFunctions.h"
#include "engine/render/gl/GLShaders.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cmath>
#include <unordered_map>

using namespace glfn;

namespace {

// The bound texture's filters and wrap, from the texture's settings.
void SetSampling(GLenum target, FilterMode filter, TextureWrapMode wrapMode, bool mips) {
    // Magnification has no mip levels to choose from, so Bilinear and Trilinear share the linear
    // `magF` and differ in `minF`. A mipmap filter is picked just when `mips` is set, because GL
    // treats a texture without its mip chain as incomplete under such a filter.
    GLint minF = GL_LINEAR, magF = GL_LINEAR;
    switch (filter) {
    case FilterMode::Point:
        minF = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magF = GL_NEAREST;
        break;
    case FilterMode::Bilinear:
        // Bilinear takes the nearest mip level, so a change of level can show as a line; Trilinear
        // below blends the two nearest.
        minF = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        break;
    case FilterMode::Trilinear:
        minF = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        break;
    }
    const GLint wrap = wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magF);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

// One shader variant with its uniform locations. A location of -1 means the variant lacks that
// uniform, and GL ignores writes to -1, so the same upload code serves every variant.
struct MeshProgram {
    GLuint id = 0;
    GLint uModel = -1, uViewProj = -1, uNormalMatrix = -1, uTexST = -1, uMainTex = -1, uColor = -1, uGloss = -1;
    GLint uCameraPos = -1, uAmbient = -1, uSunDir = -1, uSunColor = -1, uPointCount = -1, uPointPos = -1,
          uPointColor = -1, uPointDir = -1, uFog = -1, uFogColor = -1;
    GLint uSplat[4] = {-1, -1, -1, -1};
    GLint uLayerColor = -1, uTileSize = -1;
    GLint uBones = -1, uBoneRow = -1, uLayers = -1;
    bool lit = false;
    // The camera whose uniforms this program holds. SubmitCamera raises the backend's count before
    // drawing, so the 0 here never matches and the first use uploads them.
    uint64_t cameraSerial = 0;
};

struct SkyProgram {
    GLuint id = 0;
    GLint uInvViewProj = -1, uCameraPos = -1, uSkyTint = -1, uHorizon = -1, uGround = -1, uTint = -1, uExposure = -1,
          uRotation = -1, uToSun = -1, uSunColor = -1, uSunSize = -1;
};

struct CanvasProgram {
    GLuint id = 0;
    GLint uScreen = -1, uTex = -1, uAlphaTexture = -1;
};

// The GPU side of one mesh. The map is keyed by address, and an address can be used again after a
// mesh is freed, so `owner` tells whether the entry still belongs to the mesh now living there.
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    bool skinned = false;   // its vertices carry a bone index
    bool instances = false; // its vertex array reads the copies' placements too
};

struct GpuTexture {
    std::weak_ptr<Texture2D> owner;
    // A new Texture2D starts at version 1, so 0 marks a copy that has no pixels yet.
    uint64_t version = 0;
    GLuint tex = 0;
};

// A merged body's texture layers as one array texture.
struct GpuLayers {
    std::weak_ptr<TextureLayers> owner;
    // These run parallel to `versions` and serve for comparing addresses in BindLayers; they don't
    // keep the textures alive.
    std::vector<const Texture2D*> textures;
    std::vector<uint64_t> versions;
    GLuint tex = 0;
};

struct LocalLight {
    Vector3 position;
    float range = 10;
    Color color;
    bool spot = false;
    Vector3 direction;
    // For a light without a cone, -2 lies below any cosine, so no direction can fall outside it.
    float cosOuter = -2, cosInner = 1;
};

enum class Blend { Off, Alpha, Additive };

// The bone palette texture: three RGBA float texels (rows) a bone, on its own texture unit.
constexpr int kMaxSkinBones = BodyMerging::kMaxBones;
constexpr int kBonesUnit = 5;
constexpr int kMaxPaletteRows = 1024; // bodies in one camera's view: the texture's height
// The texture unit of a merged body's texture layers (units 0-3 are the material's).
constexpr int kLayersUnit = 4;

// Everything the backend owns on the GPU, plus a copy of the GL state it last set. The Set
// functions skip calls that the copy says are redundant, so code that changes that state directly
// must update the copy too, or a later draw runs with the wrong state.
struct Backend {
    bool ready = false;
    bool failed = false;
    std::string failure;
    MeshProgram mesh[size_t(ShaderKind::Count)];
    MeshProgram skinned[size_t(ShaderKind::Count)];   // merged bodies (Standard, and the transparent ones)
    MeshProgram instanced[size_t(ShaderKind::Count)]; // repeated meshes (Standard and Unlit)
    GLuint instanceVbo = 0;
    std::vector<float> instanceRows;
    SkyProgram sky;
    CanvasProgram canvas;
    // The sky draw has no vertex data, but core-profile GL still wants some vertex array bound.
    GLuint emptyVao = 0;
    // The camera's bone palettes, a row a body, written once before its draws (writing a texture
    // between draws that read it would make the driver wait for them). Each camera with bodies
    // takes the next texture of a ring, so no write lands on one the queued draws of an earlier
    // camera or frame still read.
    static constexpr int kBoneTextures = 4;
    GLuint bones[kBoneTextures] = {};
    int boneRows[kBoneTextures] = {}; // rows each texture has
    int nextBones = 0;
    std::vector<float> boneData;
    std::vector<int> boneRowOf; // by draw item; -1 for those without bones
    GLuint dynVao = 0, dynVbo = 0, dynEbo = 0;
    GLuint canvasVao = 0, canvasVbo = 0, canvasEbo = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    std::unordered_map<const TextureLayers*, GpuLayers> layers;
    std::shared_ptr<Texture2D> dot;
    uint64_t cameraSerial = 0;
    int frames = 0;
    DrawList list;

    // What the current camera draws with.
    const MeshProgram* program = nullptr;
    // Zero means that no material is applied. It is put back to 0 wherever the material uniforms
    // may have been lost, so the next draw applies its material again.
    uint32_t material = 0;
    GLuint vao = 0;
    Blend blend = Blend::Off;
    // -1 means unknown, so the next SetDepthWrite reaches GL whatever it asks for.
    int depthWrite = -1;
    int cull = -1; // 0 off, 1 front, 2 back
    Matrix4x4 viewProj;
    Vector3 cameraPos;
    Vector3 sunDir = Vector3(0, -1, 0);
    Color sunColor;
    std::vector<LocalLight> locals;
    // Scratch space shared by UploadMesh and DrawBillboards, kept to save allocations. Its
    // contents don't outlive a call, and no mesh may be uploaded between filling it for billboards
    // and sending it.
    std::vector<float> verts;
    std::vector<uint32_t> indices;
    std::vector<int> order;
};

Backend& B() {
    // Built on the first call, so it doesn't depend on the order in which namespace-level objects
    // are initialised.
    static Backend b;
    return b;
}

// ---------------------------------------------------------------- shaders

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        // The array starts zeroed and GL is offered one byte less than its size, so the log ends
        // in a terminator even when it is cut short.
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two stages that share one head: the prologue followed by `defines`, which
// selects the variant by preprocessor. On failure it returns 0 with the reason in `error`, after
// deleting whatever it had created.
GLuint Link(const char* vs, const char* fs, const std::string& defines, std::string& error) {
    const std::string head = gl_shaders::Prologue(false) + defines;
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL keeps an attached shader until its program goes, so marking both for deletion here leaves
    // one name to look after, the program's.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool BuildMeshProgram(MeshProgram& p, const std::string& defines, std::string& error) {
    p.id = Link(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, defines, error);
    if (!p.id) return false;
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.uModel = u("uModel");
    p.uViewProj = u("uViewProj");
    p.uNormalMatrix = u("uNormalMatrix");
    p.uTexST = u("uTexST");
    p.uMainTex = u("uMainTex");
    p.uColor = u("uColor");
    p.uGloss = u("uGloss");
    p.uCameraPos = u("uCameraPos");
    p.uAmbient = u("uAmbient");
    p.uSunDir = u("uSunDir");
    p.uSunColor = u("uSunColor");
    p.uPointCount = u("uPointCount");
    p.uPointPos = u("uPointPos");
    p.uPointColor = u("uPointColor");
    p.uPointDir = u("uPointDir");
    p.uFog = u("uFog");
    p.uFogColor = u("uFogColor");
    p.uSplat[0] = u("uSplat0");
    p.uSplat[1] = u("uSplat1");
    p.uSplat[2] = u("uSplat2");
    p.uSplat[3] = u("uSplat3");
    p.uLayerColor = u("uLayerColor");
    p.uTileSize = u("uTileSize");
    p.uBones = u("uBones");
    p.uBoneRow = u("uBoneRow");
    p.uLayers = u("uLayers");
    // Read from the text of the defines: "#define LIT" makes the program take local lights in
    // UploadLocalLights. Another define with LIT inside its name would switch it on as well.
    p.lit = defines.find("LIT") != std::string::npos;
    // glUniform calls act on the program in use, so it must be current before the samplers get
    // their units. The units stay stored in the program and aren't set again.
    glUseProgram(p.id);
    glUniform1i(p.uMainTex, 0);
    // The splat samplers share unit 0 with the main texture. ApplyMaterial binds either four
    // splats or one main texture, so the two uses don't meet in one draw.
    for (int i = 0; i < 4; ++i) glUniform1i(p.uSplat[i], i);
    glUniform1i(p.uLayers, kLayersUnit);
    glUniform1i(p.uBones, kBonesUnit);
    return true;
}

// Describes the interleaved vertex: position 3, normal 3, uv 2 and colour 4 make 12 floats (48
// bytes); a skinned one adds the bone index and a look of 2 for 15 floats (60 bytes). The target
// vertex array and its GL_ARRAY_BUFFER must be bound, since each pointer call records both.
// UploadMesh must fill its floats in this same order.
void SetupMeshAttributes(bool skinned = false) {
    const GLsizei stride = GLsizei((skinned ? 15 : 12) * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    if (skinned) {
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(13 * sizeof(float)));
    }
}

// ---------------------------------------------------------------- GPU copies

void FreeMesh(GpuMesh& g) {
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    glDeleteVertexArrays(1, &g.vao);
    // GL may hand out the deleted name again, and a stale cached value would then make a new
    // vertex array look already bound.
    if (B().vao == g.vao) B().vao = 0;
}

// Finds or creates the GPU copy of a mesh and refills it when the mesh's version has moved on. The
// pointer leads into the map and stays good until that entry is erased, as inserting other meshes
// doesn't move it.
GpuMesh* UploadMesh(const std::shared_ptr<Mesh>& mesh) {
    Backend& b = B();
    auto it = b.meshes.find(mesh.get());
    if (it != b.meshes.end() && it->second.owner.expired()) {
        // A new mesh where a freed one lived.
        FreeMesh(it->second);
        b.meshes.erase(it);
        it = b.meshes.end();
    }
    if (it == b.meshes.end()) {
        GpuMesh g;
        g.owner = mesh;
        g.version = 0;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The vertex array remembers its element buffer, so binding the vertex array later is
        // enough to draw with these indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        SetupMeshAttributes();
        b.vao = g.vao;
        it = b.meshes.emplace(mesh.get(), g).first;
    }
    GpuMesh& g = it->second;
    if (g.version != mesh->version()) {
        const Mesh& m = *mesh;
        const size_t n = m.vertices.size();
        // GL would read past the vertex buffer for an index out of range, so the whole list is
        // checked once for each version: whole triangles, and every index from 0 to n - 1.
        bool valid = m.triangles.size() % 3 == 0;
        for (int i : m.triangles)
            if (i < 0 || size_t(i) >= n) {
                valid = false;
                break;
            }
        // Recorded before the check has its say, so a broken mesh is reported once for each
        // version instead of on every frame. Its count of 0 then makes DrawRange pass over it.
        g.version = mesh->version();
        if (!valid) {
            Log::Error("Renderer: mesh '", m.name, "' has triangles that name missing vertices; not drawn");
            g.count = 0;
            return &g;
        }
        // A mesh is skinned when every vertex has a bone index; a list of another length is
        // ignored and the mesh gets the plain layout.
        const bool skinned = m.boneIndices.size() == n && n > 0;
        const size_t stride = skinned ? 15 : 12;
        std::vector<float>& v = b.verts;
        v.resize(n * stride);
        for (size_t i = 0; i < n; ++i) {
            float* p = &v[i * stride];
            if (skinned) {
                const Vector2 look = i < m.looks.size() ? m.looks[i] : Vector2();
                p[12] = m.boneIndices[i];
                p[13] = look.x;
                p[14] = look.y;
            }
            const Vector3& pos = m.vertices[i];
            // Short or missing lists are filled in: a zero normal, a zero uv and a white colour
            // that leaves the material's tint alone.
            Vector3 nor = i < m.normals.size() ? m.normals[i] : Vector3();
            Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2();
            Color c = i < m.colors.size() ? m.colors[i] : Color(1, 1, 1, 1);
            p[0] = pos.x, p[1] = pos.y, p[2] = pos.z;
            p[3] = nor.x, p[4] = nor.y, p[5] = nor.z;
            p[6] = uv.x, p[7] = uv.y;
            p[8] = c.r, p[9] = c.g, p[10] = c.b, p[11] = c.a;
        }
        // The vertex array must be bound before the index upload below, because
        // GL_ELEMENT_ARRAY_BUFFER refers to the buffer of whichever vertex array is bound.
        glBindVertexArray(g.vao);
        b.vao = g.vao;
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        // The stride changes from 48 to 60 bytes or back when a mesh gains or loses its bones, so
        // the attributes are described anew.
        if (skinned != g.skinned) {
            SetupMeshAttributes(skinned);
            g.skinned = skinned;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.triangles.size() * sizeof(int)), m.triangles.data(),
                     GL_STATIC_DRAW);
        g.count = GLsizei(m.triangles.size());
    }
    return &g;
}

// The GPU texture of an asset: a new one where there is none, or where a freed asset's was.
template <typename Gpu, typename Owner>
Gpu& TextureCopy(std::unordered_map<const Owner*, Gpu>& copies, const std::shared_ptr<Owner>& owner) {
    // A new entry has a texture name but no storage. Its default version or empty lists differ
    // from the asset's, which tells the caller to fill it.
    auto it = copies.find(owner.get());
    if (it != copies.end() && it->second.owner.expired()) {
        glDeleteTextures(1, &it->second.tex);
        copies.erase(it);
        it = copies.end();
    }
    if (it == copies.end()) {
        Gpu g;
        g.owner = owner;
        glGenTextures(1, &g.tex);
        it = copies.emplace(owner.get(), g).first;
    }
    return it->second;
}

GLuint UploadTexture(const std::shared_ptr<Texture2D>& tex) {
    // A missing or empty texture becomes the shared white one, so the draw shows its plain colour.
    const std::shared_ptr<Texture2D>& t = tex && tex->width() > 0 && tex->height() > 0 ? tex : Texture2D::White();
    GpuTexture& g = TextureCopy(B().textures, t);
    // Filter, wrap and mipmap settings go up together with the pixels, so a change to them alone
    // takes effect after the next Apply().
    if (g.version != t->version()) {
        g.version = t->version();
        glBindTexture(GL_TEXTURE_2D, g.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        const bool mips = t->mipmaps;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        SetSampling(GL_TEXTURE_2D, t->filterMode, t->wrapMode, mips);
    }
    return g.tex;
}

void BindTexture(int unit, const std::shared_ptr<Texture2D>& tex) {
    GLuint id = UploadTexture(tex);
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
}

// A texture's pixels at another size, each sampled bilinearly at its centre the way the GPU
// would magnify it (wrapping or clamped as the texture says).
std::vector<uint8_t> Scaled(const Texture2D& t, int w, int h) {
    const int tw = t.width(), th = t.height();
    const bool wrap = t.wrapMode == TextureWrapMode::Repeat;
    const std::vector<uint8_t>& src = t.pixels();
    auto at = [&](int x, int y, int k) {
        // The remainder of a negative number is negative in C++, hence the second step: x = -1 in
        // a row of 4 gives -1, then 3, the last texel.
        x = wrap ? ((x % tw) + tw) % tw : std::clamp(x, 0, tw - 1);
        y = wrap ? ((y % th) + th) % th : std::clamp(y, 0, th - 1);
        return float(src[(size_t(y) * size_t(tw) + size_t(x)) * 4 + size_t(k)]);
    };
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Maps pixel centres to pixel centres: going from 2 rows to 4, row 0 lands at -0.25, so it
        // takes a quarter of the row before the first and three quarters of row 0.
        const float v = (float(y) + 0.5f) * float(th) / float(h) - 0.5f;
        // Floor rather than a plain cast, which would turn -0.25 into 0 and make the weight below
        // negative.
        const int y0 = int(std::floor(v));
        const float fy = v - float(y0);
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) * float(tw) / float(w) - 0.5f;
            const int x0 = int(std::floor(u));
            const float fx = u - float(x0);
            for (int k = 0; k < 4; ++k) {
                const float top = at(x0, y0, k) * (1 - fx) + at(x0 + 1, y0, k) * fx;
                const float bottom = at(x0, y0 + 1, k) * (1 - fx) + at(x0 + 1, y0 + 1, k) * fx;
                // Adding 0.5 makes the cast round to the nearest value instead of down.
                out[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(k)] = uint8_t(
                    std::clamp(top * (1 - fy) + bottom * fy + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return out;
}

// The layers of a merged body: one array texture of the largest layer's size (smaller ones
// scaled up), re-made when a texture's pixels change; untextured layers white.
void BindLayers(const std::shared_ptr<TextureLayers>& layers) {
    GpuLayers& g = TextureCopy(B().layers, layers);
    glActiveTexture(GLenum(GL_TEXTURE0 + kLayersUnit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, g.tex);
    const auto& textures = layers->textures;
    // The array is up to date when it was made from the same textures in the same order at the
    // same versions. An empty slot has no version, so matching addresses are enough there.
    bool current = g.textures.size() == textures.size();
    for (size_t i = 0; current && i < textures.size(); ++i)
        current = g.textures[i] == textures[i].get() && (!textures[i] || g.versions[i] == textures[i]->version());
    if (!current) {
        // An array texture has one set of sampling settings, so the first usable texture decides
        // filter, wrap and mipmaps for all the layers.
        const Texture2D* format = nullptr;
        int w = 1, h = 1;
        for (const auto& t : textures)
            if (t && t->width() > 0 && t->height() > 0) {
                if (!format) format = t.get();
                // Width and height are taken separately: textures of 64 by 128 and 256 by 32 give
                // layers of 256 by 128.
                w = std::max(w, t->width());
                h = std::max(h, t->height());
            }
        const GLsizei count = GLsizei(std::max<size_t>(textures.size(), 1));
        g.textures.clear();
        g.versions.clear();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Reserves every layer without pixels; the loop below fills them one at a time.
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, count, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        std::vector<uint8_t> scaled;
        for (size_t i = 0; i < size_t(count); ++i) {
            const Texture2D* t = i < textures.size() ? textures[i].get() : nullptr;
            // The pixel vector is open to change from outside, so its length is checked too. A
            // texture whose length doesn't match its size gets a white layer rather than a read
            // past its end.
            const bool valid = t && t->width() > 0 && t->height() > 0 &&
                               t->pixels().size() == size_t(t->width()) * size_t(t->height()) * 4;
            const uint8_t* pixels = nullptr;
            if (valid && t->width() == w && t->height() == h) {
                pixels = t->pixels().data();
            } else {
                if (valid)
                    scaled = Scaled(*t, w, h);
                else
                    scaled.assign(size_t(w) * size_t(h) * 4, 255);
                pixels = scaled.data();
            }
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(i), w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            if (i < textures.size()) {
                g.textures.push_back(t);
                g.versions.push_back(t ? t->version() : 0);
            }
        }
        const bool mips = format && format->mipmaps;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        SetSampling(GL_TEXTURE_2D_ARRAY, format ? format->filterMode : FilterMode::Bilinear,
                    format ? format->wrapMode : TextureWrapMode::Repeat, mips);
    }
    // Goes back to unit 0 so that later texture calls don't land on the layers' unit.
    glActiveTexture(GL_TEXTURE0);
}

// ---------------------------------------------------------------- state

void SetBlend(Blend mode) {
    Backend& b = B();
    // Skipping is right as long as every change of blending passes through here.
    if (b.blend == mode) return;
    b.blend = mode;
    if (mode == Blend::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Additive adds the source, scaled by its alpha, to what is there; Alpha also fades what is
    // there by one minus that alpha.
    glBlendFunc(GL_SRC_ALPHA, mode == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void SetDepthWrite(bool on) {
    Backend& b = B();
    if (b.depthWrite == int(on)) return;
    b.depthWrite = int(on);
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void SetCull(int mode) {
    Backend& b = B();
    if (b.cull == mode) return;
    b.cull = mode;
    if (mode == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == 1 ? GL_FRONT : GL_BACK);
}

// Forgets what is cached, so a frame starts correctly even if other code has touched the GL state
// since the last one.
void ResetStateCache() {
    Backend& b = B();
    b.program = nullptr;
    b.material = 0;
    b.vao = 0;
    b.blend = Blend::Alpha; // force the next SetBlend through
    SetBlend(Blend::Off);
    // -1 equals none of the real modes, so the next SetDepthWrite and SetCull go through to GL.
    b.depthWrite = -1;
    b.cull = -1;
}

// The inverse transpose of the upper 3x3: columns (b x c, c x a, a x b) / det.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    // The three vectors are the matrix's columns, the images of the x, y and z axes.
    Vector3 a(m(0, 0), m(1, 0), m(2, 0)), b(m(0, 1), m(1, 1), m(2, 1)), c(m(0, 2), m(1, 2), m(2, 2));
    Vector3 bc = Vector3::Cross(b, c), ca = Vector3::Cross(c, a), ab = Vector3::Cross(a, b);
    float det = Vector3::Dot(a, bc);
    // A matrix flattened to zero volume has no inverse; a factor of 0 gives zero normals instead
    // of infinities. For a scale of (2, 1, 1) the determinant is 2 and the first column comes out
    // as (0.5, 0, 0).
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    const Vector3 cols[3] = {bc * inv, ca * inv, ab * inv};
    for (int i = 0; i < 3; ++i) {
        out[i * 3 + 0] = cols[i].x;
        out[i * 3 + 1] = cols[i].y;
        out[i * 3 + 2] = cols[i].z;
    }
}

// Collects the sun and the local lights once a frame, before any camera draws; all cameras then
// share the result.
void GatherLights() {
    Backend& b = B();
    Light* sun = RenderSettings::sun();
    // The sun named in the settings counts while it is active and directional; otherwise the main
    // directional light stands in.
    if (!sun || !sun->isActiveAndEnabled() || sun->type != LightType::Directional) sun = Light::MainDirectional();
    if (sun) {
        b.sunDir = sun->transform()->forward().normalized();
        b.sunColor = sun->color * sun->intensity;
    } else {
        // Without a sun the colour is black, so it adds no light, while the direction stays a unit
        // vector that DrawSky can negate and normalise.
        b.sunDir = Vector3(0, -1, 0);
        b.sunColor = Color(0, 0, 0, 1);
    }
    b.locals.clear();
    for (Light* l : Light::All()) {
        if (l->type == LightType::Directional || l->intensity <= 0 || l->range <= 0) continue;
        LocalLight ll;
        ll.position = l->transform()->position();
        ll.range = l->range;
        ll.color = l->color * l->intensity;
        if (l->type == LightType::Spot) {
            ll.spot = true;
            ll.direction = l->transform()->forward().normalized();
            // `spotAngle` is the full width of the cone: 60 degrees gives a half angle of 30, a
            // cosOuter of about 0.866 and, at 80 percent of it, a cosInner of about 0.914. The
            // clamp keeps the half angle under 90 degrees.
            float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
            ll.cosOuter = std::cos(half);
            ll.cosInner = std::cos(half * 0.8f);
        }
        b.locals.push_back(ll);
    }
}

// Sends what stays the same for a whole camera. The program must already be in use, as UseProgram
// sees to.
void UploadCameraUniforms(const MeshProgram& p) {
    Backend& b = B();
    glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, b.viewProj.m);
    glUniform3f(p.uCameraPos, b.cameraPos.x, b.cameraPos.y, b.cameraPos.z);
    Color amb = RenderSettings::ambientLight();
    glUniform3f(p.uAmbient, amb.r, amb.g, amb.b);
    glUniform3f(p.uSunDir, b.sunDir.x, b.sunDir.y, b.sunDir.z);
    glUniform3f(p.uSunColor, b.sunColor.r, b.sunColor.g, b.sunColor.b);
    // UploadLocalLights returns early when the scene has no local lights, so the count is cleared
    // here; otherwise a count from an earlier frame would stay in the program.
    glUniform1i(p.uPointCount, 0);
    if (RenderSettings::fog()) {
        // The first component carries the mode and the rest its distances and density; all four
        // are 0 when fog is off.
        glUniform4f(p.uFog, float(int(RenderSettings::fogMode())), RenderSettings::fogStartDistance(),
                    RenderSettings::fogEndDistance(), RenderSettings::fogDensity());
    } else {
        glUniform4f(p.uFog, 0, 0, 0, 0);
    }
    Color fc = RenderSettings::fogColor();
    glUniform3f(p.uFogColor, fc.r, fc.g, fc.b);
}

// Makes a program current and brings its camera uniforms up to date. It returns false for a
// variant that was never built, and the caller then skips the draw.
bool UseProgram(MeshProgram& p, RenderStats& stats) {
    Backend& b = B();
    if (!p.id) return false;
    if (b.program != &p) {
        glUseProgram(p.id);
        b.program = &p;
        // Material uniforms are stored in each program, so the values sent to the previous program
        // don't carry over.
        b.material = 0;
        ++stats.stateChanges;
    }
    // Uniforms survive a change of program, so going back and forth between programs within one
    // camera uploads these once for each.
    if (p.cameraSerial != b.cameraSerial) {
        p.cameraSerial = b.cameraSerial;
        UploadCameraUniforms(p);
    }
    return true;
}

// Sends a material's uniforms and textures to the program in use and sets blending, depth writes
// and culling to suit its shader. DrawRange calls it when the material or the program changes.
void ApplyMaterial(const MeshProgram& p, const Material& m) {
    const ShaderKind k = m.shader();
    const bool particles = k == ShaderKind::ParticlesAdditive || k == ShaderKind::ParticlesAlpha;
    Color c = particles ? m.GetColor(Material::kTintColor) : m.GetColor(Material::kColor);
    glUniform4f(p.uColor, c.r, c.g, c.b, c.a);
    Vector4 st = m.GetVector(Material::kMainTexST);
    glUniform4f(p.uTexST, st.x, st.y, st.z, st.w);
    glUniform1f(p.uGloss, m.GetFloat(Material::kGlossiness));
    if (k == ShaderKind::Terrain) {
        static const int tex[4] = {Material::PropertyToID("_Splat0"), Material::PropertyToID("_Splat1"),
                                   Material::PropertyToID("_Splat2"), Material::PropertyToID("_Splat3")};
        static const int col[4] = {Material::PropertyToID("_Color0"), Material::PropertyToID("_Color1"),
                                   Material::PropertyToID("_Color2"), Material::PropertyToID("_Color3")};
        static const int tile = Material::PropertyToID("_TileSize");
        float colors[16];
        for (int i = 0; i < 4; ++i) {
            BindTexture(i, m.GetTexture(tex[i]));
            // White leaves a layer that has no colour of its own untinted.
            Color lc = m.HasProperty(col[i]) ? m.GetColor(col[i]) : Color(1, 1, 1, 1);
            colors[i * 4 + 0] = lc.r, colors[i * 4 + 1] = lc.g, colors[i * 4 + 2] = lc.b, colors[i * 4 + 3] = lc.a;
        }
        glUniform4fv(p.uLayerColor, 4, colors);
        Vector4 t = m.GetVector(tile);
        // A tile size of 0.001 or less, negative ones included, becomes 10, so no zero reaches the
        // shader.
        auto safe = [](float f) { return f > 1e-3f ? f : 10.0f; };
        glUniform4f(p.uTileSize, safe(t.x), safe(t.y), safe(t.z), safe(t.w));
    } else {
        BindTexture(0, m.GetTexture(Material::kMainTex));
    }
    switch (k) {
    case ShaderKind::Transparent:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::ParticlesAlpha:
        SetBlend(Blend::Alpha);
        // Transparent surfaces are still tested against depth but don't write it, so they don't
        // hide other transparent ones drawn after them.
        SetDepthWrite(false);
        break;
    case ShaderKind::ParticlesAdditive:
        SetBlend(Blend::Additive);
        SetDepthWrite(false);
        break;
    default:
        SetBlend(Blend::Off);
        SetDepthWrite(true);
        break;
    }
    // The property is a float, so adding 0.5 rounds it to the nearest mode, and the clamp keeps it
    // to the three that SetCull knows.
    SetCull(std::clamp(int(m.GetFloat(Material::kCull) + 0.5f), 0, 2));
}

// A candidate light: `d2` is the squared distance from the draw's bounds and `i` its index in the
// backend's `locals`.
struct LightPick {
    float d2;
    int i;
};

// The (at most four) local lights nearest a draw's box that reach it, for a lit program.
int PickLocalLights(const Bounds& bounds, LightPick picks[4]) {
    Backend& b = B();
    int count = 0;
    // The box is treated as the sphere around it. Extents of (3, 4, 0) give a reach of 5, so a
    // light 12 away counts as 7 away: it is left out with range 6 and considered with range 8.
    const float reach = bounds.extents.magnitude();
    for (int i = 0; i < int(b.locals.size()); ++i) {
        const LocalLight& l = b.locals[size_t(i)];
        float d = std::max(0.0f, Vector3::Distance(l.position, bounds.center) - reach);
        if (d > l.range) continue;
        float d2 = d * d;
        if (count < 4) {
            picks[count++] = {d2, i};
        } else {
            // With four already picked, a nearer light replaces the farthest of them. The picks
            // therefore aren't sorted by distance.
            int worst = 0;
            for (int k = 1; k < 4; ++k)
                if (picks[k].d2 > picks[worst].d2) worst = k;
            if (d2 < picks[worst].d2) picks[worst] = {d2, i};
        }
    }
    return count;
}

// Compares slot by slot, so the same lights picked in another order count as different. That
// merely ends an instanced run early and costs an extra draw.
bool SameLights(const LightPick* a, int na, const LightPick* b, int nb) {
    if (na != nb) return false;
    for (int k = 0; k < na; ++k)
        if (a[k].i != b[k].i) return false;
    return true;
}

void UploadLocalLights(const MeshProgram& p, const Bounds& bounds) {
    Backend& b = B();
    // With no local lights the count is already 0 from UploadCameraUniforms.
    if (!p.lit || b.locals.empty()) return;
    LightPick picks[4];
    const int count = PickLocalLights(bounds, picks);
    float pos[16], col[16], dir[16];
    for (int k = 0; k < count; ++k) {
        const LocalLight& l = b.locals[size_t(picks[k].i)];
        // The spare fourth components carry the rest of each light: range beside the position,
        // outer cosine beside the colour and inner cosine beside the direction.
        pos[k * 4 + 0] = l.position.x, pos[k * 4 + 1] = l.position.y, pos[k * 4 + 2] = l.position.z;
        pos[k * 4 + 3] = l.range;
        col[k * 4 + 0] = l.color.r, col[k * 4 + 1] = l.color.g, col[k * 4 + 2] = l.color.b;
        col[k * 4 + 3] = l.spot ? l.cosOuter : -2.0f;
        dir[k * 4 + 0] = l.direction.x, dir[k * 4 + 1] = l.direction.y, dir[k * 4 + 2] = l.direction.z;
        dir[k * 4 + 3] = l.cosInner;
    }
    glUniform1i(p.uPointCount, count);
    if (count > 0) {
        glUniform4fv(p.uPointPos, count, pos);
        glUniform4fv(p.uPointColor, count, col);
        glUniform4fv(p.uPointDir, count, dir);
    }
}

// How many items from `i` on draw the same mesh in the same material and light: one instanced
// draw for them all. Opaque ones only (transparent ones keep their back-to-front order).
size_t RepeatRun(const DrawList& list, size_t i, size_t end) {
    Backend& b = B();
    const DrawItem& d = list.items[i];
    // A run of 1 sends the item down the ordinary path. That covers bodies with bones, transparent
    // items and shaders that have no instanced program.
    if (!gl_backend::instancing || d.bones || d.queue >= RenderQueue::kFirstTransparent ||
        !b.instanced[size_t(d.shader)].id)
        return 1;
    // Light picks matter just for lit shaders, so unlit runs aren't broken up by them.
    const bool lights = b.mesh[size_t(d.shader)].lit && !b.locals.empty();
    LightPick first[4], next[4];
    const int firstCount = lights ? PickLocalLights(d.bounds, first) : 0;
    size_t run = 1;
    for (; i + run < end; ++run) {
        const DrawItem& e = list.items[i + run];
        if (e.bones || e.mesh->get() != d.mesh->get() || e.materialId != d.materialId || e.shader != d.shader) break;
        // Each item is compared with the first of the run, because DrawRange uploads the first
        // item's lights for all the copies.
        if (lights && !SameLights(first, firstCount, next, PickLocalLights(e.bounds, next))) break;
    }
    return run;
}

// Every body's palette of the list into its row of the bone texture, in one upload.
void UploadPalettes(const DrawList& list) {
    Backend& b = B();
    // One bone takes 12 floats, a 3 by 4 matrix, so a row has room for kMaxSkinBones of them.
    constexpr size_t kRow = size_t(12 * kMaxSkinBones); // floats: three RGBA texels a bone
    b.boneRowOf.assign(list.items.size(), -1);
    std::vector<const std::vector<float>*> rows;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const std::vector<float>* bones = list.items[i].bones;
        // An empty palette or one too long for a row keeps row -1, and DrawRange then leaves the
        // item out.
        if (!bones || bones->empty() || bones->size() > kRow) continue;
        // Items that point to the same palette vector share one row, so a body drawn in several
        // parts uploads its bones once.
        const auto seen = std::find(rows.begin(), rows.end(), bones);
        if (seen == rows.end() && rows.size() == size_t(kMaxPaletteRows)) {
            Log::Error("Renderer: more than ", kMaxPaletteRows, " bodies in one view; the rest are not drawn");
            break;
        }
        // For a new palette `seen` is the end, so its distance is the index that push_back is
        // about to fill: with three rows stored it is 3.
        b.boneRowOf[i] = int(seen - rows.begin());
        if (seen == rows.end()) rows.push_back(bones);
    }
    if (rows.empty()) return;
    // Rows are padded with zeros to full width, so that all of them go up as a single rectangle.
    b.boneData.assign(rows.size() * kRow, 0.0f);
    for (size_t r = 0; r < rows.size(); ++r)
        std::copy(rows[r]->begin(), rows[r]->end(), b.boneData.begin() + std::ptrdiff_t(r * kRow));
    const int slot = b.nextBones;
    b.nextBones = (b.nextBones + 1) % Backend::kBoneTextures;
    glActiveTexture(GLenum(GL_TEXTURE0 + kBonesUnit));
    glBindTexture(GL_TEXTURE_2D, b.bones[slot]);
    if (int(rows.size()) > b.boneRows[slot]) {
        // Capacity at least doubles, so a slowly growing crowd doesn't reallocate the texture each
        // time: a texture of 5 rows asked for 6 gets 10.
        b.boneRows[slot] = std::max(int(rows.size()), 2 * b.boneRows[slot]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3 * kMaxSkinBones, b.boneRows[slot], 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3 * kMaxSkinBones, GLsizei(rows.size()), GL_RGBA, GL_FLOAT,
                    b.boneData.data());
    glActiveTexture(GL_TEXTURE0);
}

// Draws the items from `begin` up to `end` in list order, changing GL state where neighbours
// differ. SubmitCamera must have set the camera and uploaded the palettes first, since `boneRowOf`
// is read by the item's index in the whole list.
void DrawRange(const DrawList& list, size_t begin, size_t end, RenderStats& stats) {
    Backend& b = B();
    const Mesh* lastMesh = nullptr;
    GpuMesh* lastGpu = nullptr;
    for (size_t i = begin; i < end; ++i) {
        const DrawItem& d = list.items[i];
        // The run length comes first because it decides between the instanced program and the
        // plain one.
        const size_t run = RepeatRun(list, i, end);
        MeshProgram& p = d.bones   ? b.skinned[size_t(d.shader)]
                         : run > 1 ? b.instanced[size_t(d.shader)]
                                   : b.mesh[size_t(d.shader)];
        if (d.shader == ShaderKind::Skybox || !UseProgram(p, stats)) continue;
        if (d.materialId != b.material) {
            ApplyMaterial(p, *d.material);
            b.material = d.materialId;
            ++stats.stateChanges;
        }
        // Sorted lists draw runs of one mesh: look it up once per run.
        if (d.mesh->get() != lastMesh) {
            lastMesh = d.mesh->get();
            lastGpu = UploadMesh(*d.mesh);
        }
        GpuMesh* g = lastGpu;
        if (!g || g->count == 0) {
            // The whole run shares this mesh, so all of it is skipped; the loop's own step
            // accounts for the last one.
            i += run - 1;
            continue;
        }
        if (g->vao != b.vao) {
            glBindVertexArray(g->vao);
            b.vao = g->vao;
            ++stats.stateChanges;
        }
        if (d.bones) {
            const int row = i < b.boneRowOf.size() ? b.boneRowOf[i] : -1;
            // A skinned program needs both a bone index in the vertices and a palette row; without
            // either the item isn't drawn.
            if (!g->skinned || row < 0) continue;
            glUniform1i(p.uBoneRow, row);
            if (d.layers && *d.layers) BindLayers(*d.layers);
        } else if (run > 1) {
            std::vector<float>& rows = b.instanceRows;
            // Each copy sends the top three rows of its matrix, 12 floats. The bottom row of a
            // placement is (0, 0, 0, 1) and needn't be sent.
            rows.resize(run * 12);
            for (size_t k = 0; k < run; ++k) {
                const Matrix4x4& w = *list.items[i + k].localToWorld;
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 4; ++col) rows[k * 12 + size_t(row * 4 + col)] = w(row, col);
            }
            glBindBuffer(GL_ARRAY_BUFFER, b.instanceVbo);
            // Giving the buffer new storage for each run lets the driver keep the old data for
            // draws still queued, instead of waiting for them.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(rows.size() * sizeof(float)), rows.data(), GL_STREAM_DRAW);
            // The vertex array remembers the name of the instance buffer rather than its contents,
            // so one setup for each mesh lasts through later refills. The instance buffer must be
            // bound at this point, as the pointers record it.
            if (!g->instances) {
                for (GLuint k = 0; k < 3; ++k) {
                    glEnableVertexAttribArray(6 + k);
                    glVertexAttribPointer(6 + k, 4, GL_FLOAT, GL_FALSE, GLsizei(12 * sizeof(float)),
                                          reinterpret_cast<void*>(size_t(k) * 4 * sizeof(float)));
                    // A divisor of 1 moves these attributes on once for each copy instead of once
                    // for each vertex.
                    glVertexAttribDivisor(6 + k, 1);
                }
                g->instances = true;
            }
            UploadLocalLights(p, d.bounds);
            glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, GLsizei(run));
            ++stats.drawCalls;
            // Counts every copy: 36 indices drawn 5 times add 60 triangles.
            stats.triangles += g->count / 3 * int(run);
            i += run - 1;
            continue;
        } else {
            glUniformMatrix4fv(p.uModel, 1, GL_FALSE, d.localToWorld->m);
            float nm[9];
            // Normals need the inverse transpose, since under uneven scaling the model matrix
            // would tilt them off the surface.
            NormalMatrix(*d.localToWorld, nm);
            glUniformMatrix3fv(p.uNormalMatrix, 1, GL_FALSE, nm);
        }
        UploadLocalLights(p, d.bounds);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += g->count / 3;
    }
}

void DrawSky(const CameraView& view, const Material& m, RenderStats& stats) {
    Backend& b = B();
    const SkyProgram& s = b.sky;
    if (!s.id) return;
    glUseProgram(s.id);
    // This program is bound without UseProgram, so the cached program and material are cleared to
    // make the next draw set up its own.
    b.program = nullptr;
    b.material = 0;
    ++stats.stateChanges;
    Matrix4x4 inv = view.viewProjection.inverse();
    glUniformMatrix4fv(s.uInvViewProj, 1, GL_FALSE, inv.m);
    glUniform3f(s.uCameraPos, view.position.x, view.position.y, view.position.z);
    auto color3 = [&](GLint loc, int id) {
        Color c = m.GetColor(id);
        glUniform3f(loc, c.r, c.g, c.b);
    };
    color3(s.uSkyTint, Material::kSkyTint);
    color3(s.uHorizon, Material::kHorizonColor);
    color3(s.uGround, Material::kGroundColor);
    Color tint = m.GetColor(Material::kTintColor);
    glUniform4f(s.uTint, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(s.uExposure, m.GetFloat(Material::kExposure));
    glUniform1f(s.uRotation, m.GetFloat(Material::kRotation) * Mathf::Deg2Rad);
    // `sunDir` points the way the light travels; the sky wants the direction towards the sun.
    Vector3 toSun = (-b.sunDir).normalized();
    glUniform3f(s.uToSun, toSun.x, toSun.y, toSun.z);
    Color sc = b.sunColor.maxColorComponent() > 0 ? b.sunColor : Color(0, 0, 0, 1);
    // Each channel is capped at 1.5, so a white sun of intensity 3 shows in the sky as 1.5.
    glUniform3f(s.uSunColor, std::min(sc.r, 1.5f), std::min(sc.g, 1.5f), std::min(sc.b, 1.5f));
    glUniform1f(s.uSunSize, std::clamp(m.GetFloat(Material::kSunSize), 0.001f, 0.5f));
    SetBlend(Blend::Off);
    SetDepthWrite(false);
    SetCull(0);
    // Lets fragments at exactly the cleared depth of 1 pass, which GL_LESS would reject. It is put
    // back after the draw because the other draws count on GL_LESS.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(b.emptyVao);
    b.vao = b.emptyVao;
    // Three vertices with no attributes: the vertex shader has to place this single triangle by
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Builds each particle as a quad in world space on the CPU and draws a batch with one call. It
// relies on the camera state SubmitCamera has set, so it runs after it.
void DrawBillboards(const CameraView& view, RenderStats& stats) {
    Backend& b = B();
    const Matrix4x4 camToWorld = view.worldToCamera.inverse();
    // The camera's own right and up axes in the world, used to turn the quads towards the view.
    const Vector3 right = camToWorld.MultiplyVector(Vector3::right()).normalized();
    const Vector3 up = camToWorld.MultiplyVector(Vector3::up()).normalized();
    const Vector3 fwd = view.forward;
    for (const BillboardBatch& batch : BillboardQueue::Batches()) {
        if (batch.items.empty() || !RenderCulling::LayerVisible(view.cullingMask, batch.layer)) continue;
        // The batch's flag picks the program and the blending; its material gives colour and
        // texture.
        MeshProgram& p = b.mesh[size_t(batch.additive ? ShaderKind::ParticlesAdditive : ShaderKind::ParticlesAlpha)];
        if (!UseProgram(p, stats)) continue;
        // Alpha-blended particles need back to front; additive ones add up in any order.
        b.order.resize(batch.items.size());
        // The batch is const, so an index list is sorted in place of the particles.
        for (size_t i = 0; i < b.order.size(); ++i) b.order[i] = int(i);
        if (!batch.additive)
            std::sort(b.order.begin(), b.order.end(), [&](int x, int y) {
                // Compares depth along the view direction, with the farthest first.
                return Vector3::Dot(batch.items[size_t(x)].position - view.position, fwd) >
                       Vector3::Dot(batch.items[size_t(y)].position - view.position, fwd);
            });
        b.verts.clear();
        b.indices.clear();
        auto vertex = [&](const Vector3& pos, float u, float v, const Color& c) {
            // The same 12 floats as a plain mesh vertex, matching SetupMeshAttributes, with the
            // normal pointing back at the viewer.
            b.verts.insert(b.verts.end(), {pos.x, pos.y, pos.z, -fwd.x, -fwd.y, -fwd.z, u, v, c.r, c.g, c.b, c.a});
        };
        for (int idx : b.order) {
            const Billboard& it = batch.items[size_t(idx)];
            Vector3 ax, ay;
            const float speed = it.velocity.magnitude();
            Vector3 a, bb, c, d; // corners: tail-left, tail-right, head-right, head-left
            if (it.stretch > 0 && speed > 1e-5f) {
                // The streak lies along the particle's path in the world, its width facing the
                // view; a streak flying straight away from the view is seen end on, short.
                const Vector3 dir = it.velocity / speed;
                const Vector3 across = Vector3::Cross(dir, fwd);
                const float acrossLength = across.magnitude();
                // The cross product shrinks to nothing when the path runs along the view, so the
                // camera's right is used there instead of dividing by almost zero.
                const Vector3 side = (acrossLength > 1e-4f ? across / acrossLength : right) * (it.size * 0.5f);
                // The streak runs back from the particle's position: size 0.2, speed 10 and
                // stretch 0.05 make it 0.7 long.
                const float length = it.size + speed * it.stretch;
                const Vector3 tail = it.position - dir * length;
                a = tail - side, bb = tail + side, c = it.position + side, d = it.position - side;
            } else {
                float r = it.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
                // The axes are turned by the particle's rotation and cut to half its size, so the
                // corners lie half a size from the centre along each axis.
                ax = (right * cs + up * sn) * (it.size * 0.5f);
                ay = (up * cs - right * sn) * (it.size * 0.5f);
                a = it.position - ax - ay, bb = it.position + ax - ay, c = it.position + ax + ay,
                d = it.position - ax + ay;
            }
            // A vertex is 12 floats, so the third quad's corners start at vertex 8.
            uint32_t base = uint32_t(b.verts.size() / 12);
            vertex(a, 0, 0, it.color);
            vertex(bb, 1, 0, it.color);
            vertex(c, 1, 1, it.color);
            vertex(d, 0, 1, it.color);
            b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // The batch's material gives tint and texture; without one, a soft white dot.
        Color tint(0.5f, 0.5f, 0.5f, 0.5f);
        std::shared_ptr<Texture2D> tex = b.dot;
        if (const Material* m = batch.material.get()) {
            const bool particles = m->shader() == ShaderKind::ParticlesAdditive ||
                                   m->shader() == ShaderKind::ParticlesAlpha;
            // An ordinary colour is halved so that plain white arrives as 0.5, the same as the
            // default tint above.
            tint = particles ? m->GetColor(Material::kTintColor) : m->GetColor(Material::kColor) * 0.5f;
            if (auto t = m->GetTexture(Material::kMainTex)) tex = t;
        }
        glUniform4f(p.uColor, tint.r, tint.g, tint.b, tint.a);
        glUniform4f(p.uTexST, 1, 1, 0, 0);
        BindTexture(0, tex);
        // The colour and texture placement just sent belong to no material in the cache, so a
        // later draw with this program must apply its own.
        b.material = 0;
        static const Matrix4x4 identity = Matrix4x4::identity();
        // The corners are already in world space, so the model and normal matrices are the
        // identity.
        glUniformMatrix4fv(p.uModel, 1, GL_FALSE, identity.m);
        const float nm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        glUniformMatrix3fv(p.uNormalMatrix, 1, GL_FALSE, nm);
        SetBlend(batch.additive ? Blend::Additive : Blend::Alpha);
        SetDepthWrite(false);
        SetCull(0);
        // Init attached `dynEbo` to this vertex array, so binding it also selects the buffer for
        // the index upload below.
        glBindVertexArray(b.dynVao);
        b.vao = b.dynVao;
        glBindBuffer(GL_ARRAY_BUFFER, b.dynVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.verts.size() * sizeof(float)), b.verts.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indices.size() * sizeof(uint32_t)), b.indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(b.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += int(b.indices.size() / 3);
        stats.billboards += int(batch.items.size());
    }
}

// Draws the canvas lists that belong to one camera or, for null, those that belong to none.
// Vertices and indices are sent once for each list, and its commands then draw ranges of them.
void DrawCanvases(const Camera* camera, RenderStats& stats) {
    Backend& b = B();
    std::vector<const CanvasDrawList*> lists;
    for (const CanvasDrawList& l : CanvasDrawQueue::Lists())
        if (l.camera == camera && !l.commands.empty() && !l.vertices.empty()) lists.push_back(&l);
    if (lists.empty() || !b.canvas.id) return;
    // A stable sort keeps lists with equal `sortOrder` in the order they were queued.
    std::stable_sort(lists.begin(), lists.end(),
                     [](const CanvasDrawList* x, const CanvasDrawList* y) { return x->sortOrder < y->sortOrder; });
    const int w = Window::width(), h = Window::height();
    // Canvases are laid over the whole window, while the camera before may have narrowed the
    // viewport to its own rectangle.
    glViewport(0, 0, w, h);
    glUseProgram(b.canvas.id);
    b.program = nullptr;
    b.material = 0;
    ++stats.stateChanges;
    // At least 1 on each side, so that a window of no size can't put a zero here.
    glUniform2f(b.canvas.uScreen, float(std::max(w, 1)), float(std::max(h, 1)));
    glDisable(GL_DEPTH_TEST);
    SetBlend(Blend::Alpha);
    SetDepthWrite(false);
    SetCull(0);
    glBindVertexArray(b.canvasVao);
    b.vao = b.canvasVao;
    glBindBuffer(GL_ARRAY_BUFFER, b.canvasVbo);
    for (const CanvasDrawList* l : lists) {
        uint32_t maxIndex = 0;
        // The largest index is checked against the vertices once for the list, so that no command
        // can make GL read past the buffer.
        for (uint32_t i : l->indices) maxIndex = std::max(maxIndex, i);
        if (!l->indices.empty() && maxIndex >= l->vertices.size()) {
            Log::Error("Renderer: a canvas draw list names vertices it doesn't have; not drawn");
            continue;
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(l->vertices.size() * sizeof(CanvasVertex)), l->vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(l->indices.size() * sizeof(uint32_t)), l->indices.data(),
                     GL_STREAM_DRAW);
        for (const CanvasDrawCommand& cmd : l->commands) {
            // The sum is done in size_t so that it can't wrap around at 32 bits and slip under the
            // limit.
            if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > l->indices.size()) continue;
            if (cmd.clip) {
                // Rounds outwards so that partly covered pixels stay visible: edges at 10.2 and
                // 20.1 become 10 and 21.
                int x0 = int(std::floor(cmd.clipRect.xMin())), y0 = int(std::floor(cmd.clipRect.yMin()));
                int x1 = int(std::ceil(cmd.clipRect.xMax())), y1 = int(std::ceil(cmd.clipRect.yMax()));
                // An empty clip hides the command altogether, and glScissor doesn't accept a
                // negative size.
                if (x1 <= x0 || y1 <= y0) continue;
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, x1 - x0, y1 - y0);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            BindTexture(0, cmd.texture);
            glUniform1i(b.canvas.uAlphaTexture, cmd.alphaTexture ? 1 : 0);
            // GL takes this argument as a byte offset into the element buffer: first index 6
            // becomes 24.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
            ++stats.canvasCommands;
            stats.triangles += int(cmd.indexCount / 3);
        }
    }
    // Commands leave the scissor test either way, and the next camera needs the depth test, so
    // both are put back here.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Draws one camera in a fixed order: clear, opaque and transparent items, billboards, then its
// canvases over the top. A view less than a pixel wide or high is skipped.
void DrawCamera(const Camera& camera, RenderStats& stats) {
    Backend& b = B();
    CameraView view = CameraView::From(camera);
    const Rect& r = view.pixelRect;
    if (r.width < 1 || r.height < 1) return;
    const int x = int(r.x), y = int(r.y), w = int(r.width), h = int(r.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor is what keeps a small camera from wiping the
    // rest of the window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    // The skybox case clears the colour as well, so the background colour shows when no skybox is
    // set.
    case CameraClearFlags::SolidColor: {
        Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        // The depth mask applies to glClear too; with writes off the old depth would stay.
        SetDepthWrite(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth:
        SetDepthWrite(true);
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    b.list.Build(view, Renderer::Enabled());
    stats.renderersDrawn += b.list.stats.drawn;
    stats.renderersCulled += b.list.stats.culledByMask + b.list.stats.culledByDistance + b.list.stats.culledByFrustum;
    const bool sky = camera.clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox();
    gl_backend::SubmitCamera(view, b.list, stats, sky);
    DrawBillboards(view, stats);
    glDisable(GL_SCISSOR_TEST);
    DrawCanvases(&camera, stats);
}

// Loads the GL functions, builds all programs and creates the shared buffers. It needs the
// window's context to be current and stops at the first failure with the reason in `error`.
bool Init(std::string& error) {
    Backend& b = B();
    const char* missing = nullptr;
    if (!glfn::Load(&Window::GetProcAddress, missing)) {
        error = std::string("the GL function ") + missing + " is missing";
        return false;
    }
    struct Variant {
        ShaderKind kind;
        const char* defines;
    };
    const Variant variants[] = {
        {ShaderKind::Standard, "#define LIT\n"},
        {ShaderKind::Unlit, ""},
        {ShaderKind::UnlitTransparent, "#define ALPHA\n"},
        {ShaderKind::Transparent, "#define LIT\n#define ALPHA\n"},
        {ShaderKind::ParticlesAdditive, "#define PARTICLE\n#define ADDITIVE\n"},
        {ShaderKind::ParticlesAlpha, "#define PARTICLE\n"},
        {ShaderKind::Terrain, "#define TERRAIN\n#define LIT\n"},
    };
    for (const Variant& v : variants)
        if (!BuildMeshProgram(b.mesh[size_t(v.kind)], v.defines, error)) {
            error = std::string(Material::ShaderName(v.kind)) + ": " + error;
            return false;
        }
    // The extra variants are taken from the table by position, so its order matters: 0 and 1 are
    // Standard and Unlit. Shaders without an instanced program keep an id of 0, which makes
    // RepeatRun return 1.
    for (const Variant& v : {variants[0], variants[1]})
        if (!BuildMeshProgram(b.instanced[size_t(v.kind)], std::string(v.defines) + "#define INSTANCED\n", error)) {
            error = std::string(Material::ShaderName(v.kind)) + " (instanced): " + error;
            return false;
        }
    // Positions 0, 2 and 3 are Standard, UnlitTransparent and Transparent.
    for (const Variant& v : {variants[0], variants[2], variants[3]})
        if (!BuildMeshProgram(b.skinned[size_t(v.kind)], std::string(v.defines) + "#define SKINNED\n", error)) {
            error = std::string(Material::ShaderName(v.kind)) + " (skinned): " + error;
            return false;
        }
    b.sky.id = Link(gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, "", error);
    if (!b.sky.id) return false;
    auto su = [&](const char* n) { return glGetUniformLocation(b.sky.id, n); };
    b.sky.uInvViewProj = su("uInvViewProj");
    b.sky.uCameraPos = su("uCameraPos");
    b.sky.uSkyTint = su("uSkyTint");
    b.sky.uHorizon = su("uHorizon");
    b.sky.uGround = su("uGround");
    b.sky.uTint = su("uTint");
    b.sky.uExposure = su("uExposure");
    b.sky.uRotation = su("uRotation");
    b.sky.uToSun = su("uToSun");
    b.sky.uSunColor = su("uSunColor");
    b.sky.uSunSize = su("uSunSize");
    b.canvas.id = Link(gl_shaders::kCanvasVertex, gl_shaders::kCanvasFragment, "", error);
    if (!b.canvas.id) return false;
    b.canvas.uScreen = glGetUniformLocation(b.canvas.id, "uScreen");
    b.canvas.uTex = glGetUniformLocation(b.canvas.id, "uTex");
    b.canvas.uAlphaTexture = glGetUniformLocation(b.canvas.id, "uAlphaTexture");
    glUseProgram(b.canvas.id);
    glUniform1i(b.canvas.uTex, 0);

    glGenVertexArrays(1, &b.emptyVao);
    glGenBuffers(1, &b.instanceVbo);
    glGenTextures(Backend::kBoneTextures, b.bones);
    glActiveTexture(GLenum(GL_TEXTURE0 + kBonesUnit));
    for (GLuint t : b.bones) {
        glBindTexture(GL_TEXTURE_2D, t);
        // Bone matrices mustn't be blended with their neighbours. GL's default minification filter
        // would also expect mipmaps, which these textures don't have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glActiveTexture(GL_TEXTURE0);
    glGenVertexArrays(1, &b.dynVao);
    glGenBuffers(1, &b.dynVbo);
    glGenBuffers(1, &b.dynEbo);
    glBindVertexArray(b.dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, b.dynVbo);
    // Bound while `dynVao` is current, so the vertex array keeps it as its element buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.dynEbo);
    SetupMeshAttributes();
    glGenVertexArrays(1, &b.canvasVao);
    glGenBuffers(1, &b.canvasVbo);
    glGenBuffers(1, &b.canvasEbo);
    glBindVertexArray(b.canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, b.canvasVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.canvasEbo);
    const GLsizei stride = sizeof(CanvasVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(2);
    // The colour is four bytes, which GL_TRUE turns into values from 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glBindVertexArray(0);

    b.dot = ProceduralTexture::Generate("dot", 64, 1);
    // The engine's front faces are clockwise on screen (see the header).
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    ResetStateCache();
    return true;
}

[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(
        EnginePhase::Render, [] { gl_backend::RenderFrame(); }, 1000);
    Window::AddCloseListener([] { gl_backend::Shutdown(); });
    return true;
}();

} // namespace

namespace gl_backend {

// Sets the backend up on first use. A failed set-up is remembered, so it is logged once and not
// tried again on every frame; having no window isn't remembered, so a later call can succeed.
bool EnsureReady(std::string& error) {
    Backend& b = B();
    if (b.ready) return true;
    if (b.failed) {
        error = b.failure;
        return false;
    }
    if (!Window::IsOpen()) {
        error = "no window is open";
        return false;
    }
    if (!Init(error)) {
        b.failed = true;
        b.failure = error;
        Log::Error("Renderer: can't draw: ", error);
        return false;
    }
    b.ready = true;
    return true;
}

void SubmitCamera(const CameraView& view, const DrawList& list, RenderStats& stats, bool drawSky) {
    Backend& b = B();
    // A new serial makes every program reload the camera uniforms when it is next used.
    ++b.cameraSerial;
    b.viewProj = view.viewProjection;
    b.cameraPos = view.position;
    b.program = nullptr;
    b.material = 0;
    // Must come before the draws, which look up their palette rows in what it fills in.
    UploadPalettes(list);
    // Opaque items go first, so the sky fills just the pixels they leave open, and transparent
    // items then blend over both.
    DrawRange(list, 0, list.firstTransparent, stats);
    if (drawSky)
        if (auto sky = RenderSettings::skybox()) DrawSky(view, *sky, stats);
    DrawRange(list, list.firstTransparent, list.items.size(), stats);
}

void RenderFrame() {
    if (!Window::IsOpen() || Window::minimized()) return;
    std::string error;
    if (!EnsureReady(error)) return;
    Backend& b = B();
    const auto start = std::chrono::steady_clock::now();
    RenderStats stats;
    ResetStateCache();
    glViewport(0, 0, Window::width(), Window::height());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // Depth writes have to be on for the clear below to reach the depth buffer.
    SetDepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GatherLights();

    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras with a lower depth draw first and later ones draw over them; equal depths keep their
    // order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* x, const Camera* y) { return x->depth < y->depth; });
    for (Camera* c : cameras) {
        DrawCamera(*c, stats);
        ++stats.cameras;
    }
    // Canvases without a camera come last, over everything the cameras drew.
    DrawCanvases(nullptr, stats);

    // This is the time spent issuing the frame; the GPU may still be working on it.
    stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    RenderStats::Set(stats);
    if (++b.frames % 120 == 0) CollectGarbage();
}

// Deletes the GPU copies whose assets are gone. Without it an entry would stay until a new asset
// happened to take the same address.
void CollectGarbage() {
    Backend& b = B();
    if (!b.ready) return;
    for (auto it = b.meshes.begin(); it != b.meshes.end();) {
        if (it->second.owner.expired()) {
            FreeMesh(it->second);
            it = b.meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = b.textures.begin(); it != b.textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.tex);
            it = b.textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = b.layers.begin(); it != b.layers.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.tex);
            it = b.layers.erase(it);
        } else {
            ++it;
        }
    }
}

void WaitForGpu() {
    // Blocks until the GPU has finished all the work issued so far.
    if (B().ready) glFinish();
}

// Copies of freed assets still count until the next collection.
int LiveMeshCount() { return int(B().meshes.size()); }
int LiveTextureCount() { return int(B().textures.size()); }

void Shutdown() {
    Backend& b = B();
    // GL names exist for certain once set-up has succeeded, and deleting them needs the context to
    // be still current. The reset after this runs either way, so a remembered failure is forgotten
    // too and the next window tries again.
    if (b.ready) {
        for (auto& [key, g] : b.meshes) FreeMesh(g);
        for (auto& [key, g] : b.textures) glDeleteTextures(1, &g.tex);
        for (auto& [key, g] : b.layers) glDeleteTextures(1, &g.tex);
        for (MeshProgram& p : b.mesh)
            if (p.id) glDeleteProgram(p.id);
        for (MeshProgram& p : b.skinned)
            if (p.id) glDeleteProgram(p.id);
        for (MeshProgram& p : b.instanced)
            if (p.id) glDeleteProgram(p.id);
        glDeleteTextures(Backend::kBoneTextures, b.bones);
        glDeleteBuffers(1, &b.instanceVbo);
        if (b.sky.id) glDeleteProgram(b.sky.id);
        if (b.canvas.id) glDeleteProgram(b.canvas.id);
        GLuint vaos[3] = {b.emptyVao, b.dynVao, b.canvasVao};
        glDeleteVertexArrays(3, vaos);
        GLuint bufs[4] = {b.dynVbo, b.dynEbo, b.canvasVbo, b.canvasEbo};
        glDeleteBuffers(4, bufs);
    }
    // A later window gets a fresh start (its context shares nothing with this one).
    b = Backend();
}

} // namespace gl_backend
