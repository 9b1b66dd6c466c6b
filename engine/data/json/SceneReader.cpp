// The two passes over a scene or template document: objects, components and values first, then references.
#include "engine/data/json/SceneReader.h"

#include "engine/core/Core.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataRules.h"
#include "engine/data/FileRead.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace data_detail {
namespace {

std::string Describe(JsonRef v) { return v.Describe(); }

// Leaves out untouched on failure. The range test comes before the cast because a double such as
// 1e39 has no float value to become. A missing member counts as not a number, so it fails here
// too.
bool ToFloat(JsonRef v, float& out) {
    if (!v.IsNumber()) return false;
    double d = v.Number();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

// Exactly n numbers.
bool Floats(JsonRef v, size_t n, float* out) {
    // The size test comes first, so out never receives more than n values. A bad element in the
    // middle leaves the earlier ones already written, which is why callers read into a scratch
    // array and copy it on only when this returns true.
    if (!v.IsArray() || v.size() != n) return false;
    for (JsonRef e : v)
        if (!ToFloat(e, *out++)) return false;
    return true;
}

// Integers too large for int64 arrive as JsonKind::Uint and fall through to the final return,
// since none of them could fit an int. The caller's out changes only on success.
bool ToInt(JsonRef v, int& out) {
    if (v.kind() == JsonKind::Int) {
        int64_t i = v.Int();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.kind() == JsonKind::Float) { // 3.0 is still an integer; 1.5 is not
        double d = v.Number();
        // Every int is exact as a double, so these comparisons are exact: 2147483647.0 passes and
        // 2147483648.0 fails. NaN fails the floor test and an infinity fails the range test, so
        // the cast below only sees values an int can hold.
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#RRGGBB" or "#RRGGBBAA". Both lengths are odd, so after the '#' the digits pair up
// exactly and s[i + 1] stays in bounds. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0,
// with alpha keeping its starting value of 1.
bool HexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool ToWrapMode(JsonRef v, WrapMode& out) {
    if (!v.IsString()) return false;
    std::string_view s = v.String();
    if (s == "Clamp")
        out = WrapMode::Clamp;
    else if (s == "Loop")
        out = WrapMode::Loop;
    else if (s == "PingPong")
        out = WrapMode::PingPong;
    else
        return false;
    return true;
}

// A key is [time, value] or [time, value, inTangent, outTangent]; with two numbers both tangents
// stay 0. On failure keys may already hold the earlier entries, so ToCurve passes a local list.
bool ToKeys(JsonRef v, std::vector<Keyframe>& keys) {
    if (!v.IsArray()) return false;
    keys.reserve(v.size());
    for (JsonRef k : v) {
        if (!k.IsArray() || (k.size() != 2 && k.size() != 4)) return false;
        float f[4] = {0, 0, 0, 0};
        size_t i = 0;
        for (JsonRef e : k) {
            // i has already moved past the element when the lines below run, so it counts from 1
            // there: i <= 2 means the time or the value, which must be finite, and f[i - 1] is the
            // slot just tried. In [0, 1, "inf", 0] the third element fails ToFloat with i == 3,
            // and f[2] becomes infinity.
            if (ToFloat(e, f[i++])) continue;
            // JSON has no infinity; a stepped key's tangents are written "inf" / "-inf".
            if (i <= 2 || !e.IsString()) return false;
            std::string_view s = e.String();
            if (s != "inf" && s != "-inf") return false;
            f[i - 1] = s == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        }
        keys.emplace_back(f[0], f[1], f[2], f[3]);
    }
    return true;
}

// Curves are a list of keys, or {"keys": [...], "preWrapMode": "Loop", "postWrapMode": "Clamp"}.
bool ToCurve(JsonRef v, AnimationCurve& out) {
    // Everything is gathered in locals and moved to out at the end, so a bad key or wrap mode
    // leaves the caller's curve as it was. An unknown member fails the whole curve instead of
    // being skipped.
    std::vector<Keyframe> keys;
    AnimationCurve curve;
    if (v.IsObject()) {
        for (JsonRef m : v) {
            std::string_view k = m.Key();
            if (k == "keys") {
                if (!ToKeys(m, keys)) return false;
            } else if (k == "preWrapMode") {
                if (!ToWrapMode(m, curve.preWrapMode)) return false;
            } else if (k == "postWrapMode") {
                if (!ToWrapMode(m, curve.postWrapMode)) return false;
            } else {
                return false;
            }
        }
    } else if (!ToKeys(v, keys)) {
        return false;
    }
    curve.SetKeys(std::move(keys));
    out = std::move(curve);
    return true;
}

// ResolveRefs takes the first member of a stored value and reads its string without checking
// again, so everything it relies on is settled here: exactly one member, a known key and a string
// that isn't empty.
bool IsReference(JsonRef v) {
    if (!v.IsObject() || v.size() != 1) return false;
    JsonRef m = *v.begin();
    return (m.Key() == "ref" || m.Key() == "template") && m.IsString() && !m.String().empty();
}

// Builds the path that reports show and that a "ref" uses: "Ship" and "Gun" give "Ship/Gun", while
// a root's path is just its name.
std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Must list every key that ReadObject and ReadPlacement handle. A key handled there but absent
// here would take effect and still be reported as unknown.
bool IsObjectKey(std::string_view k) {
    static const char* const keys[] = {"name",     "template", "tag",   "layer",      "active",
                                       "position", "rotation", "scale", "components", "children"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* key) { return k == key; });
}

const FieldInfo* FindField(const ClassInfo& cls, std::string_view name) {
    for (const FieldInfo& f : cls.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// A template copy's own component of the class, or one that derives from it.
Component* FindComponent(GameObject* go, const ClassInfo& cls) {
    // The exact class is tried over all components first, so that a derived component earlier in
    // the list doesn't receive a patch meant for a plain one further on.
    for (Component* c : go->GetComponents())
        if (&c->GetClass() == &cls) return c;
    return go->GetComponent(cls);
}

} // namespace

// ---------------------------------------------------------------- reports

void AddProblem(LoadReport& report, const std::string& file, const std::string& objectPath, const std::string& what) {
    // A problem is recorded and logged but doesn't stop the load; the caller goes on with whatever
    // it could read. Refuse is for the cases where the document as a whole isn't used.
    report.problems.push_back({file, objectPath, what});
    if (objectPath.empty())
        Log::Error(file, ": ", what);
    else
        Log::Error(file, ": ", objectPath, ": ", what);
}

void Refuse(LoadReport& report, const std::string& file, const std::string& why) {
    report.refused = true;
    report.refusal = why;
    Log::Error(file, ": ", why);
}

// ---------------------------------------------------------------- parsing

bool ParseText(const std::string& text, const std::string& sourceName, JsonTree& doc, LoadReport& report) {
    std::string error;
    if (doc.Parse(text, error)) return true;
    Refuse(report, sourceName, "not valid JSON: " + error);
    return false;
}

// The overload of exists that takes an error code reports failure by returning false instead of
// throwing, so a path that can't be examined is also refused as "no such file".
bool ParseFile(const std::string& file, JsonTree& doc, LoadReport& report) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Refuse(report, file, "no such file");
        return false;
    }
    std::string text, why;
    if (!ReadWholeFile(file, FileLimits::kScene, text, why)) {
        Refuse(report, file, why);
        return false;
    }
    // text ends with this function. That is fine for doc, which keeps keys and string values in
    // its own storage, but doc itself must outlive every JsonRef and string_view taken from it.
    return ParseText(text, file, doc, report);
}

// ---------------------------------------------------------------- the document

bool SceneReader::ReadScene(JsonRef doc) {
    // Both refusals come before Begin, so a refused document has created no holder and no objects
    // that would need cleaning up.
    if (!doc.IsObject()) {
        Refuse(report_, file_, "the top level must be an object with an \"objects\" list, not " + Describe(doc));
        return false;
    }
    JsonRef objects = doc.Find("objects");
    if (!objects.IsArray()) {
        Refuse(report_, file_, "the top level must hold an \"objects\" list");
        return false;
    }
    for (JsonRef m : doc)
        if (m.Key() != "objects") Problem("", "unknown top-level key '" + std::string(m.Key()) + "'");
    // The order matters. References wait until every object exists, because a "ref" may name an
    // object further down the file. The rules run after that, so they see the references filled
    // in, and Finish lets the objects out from under the holder only when all of this is done.
    Begin();
    roots_.reserve(objects.size());
    for (JsonRef o : objects) ReadObject(o, nullptr, "");
    ResolveRefs();
    CheckRules();
    Finish();
    return true;
}

GameObject* SceneReader::ReadTemplate(JsonRef doc, std::function<void(GameObject*)> onRoot) {
    if (!doc.IsObject()) {
        Refuse(report_, file_, "a template file holds one object, not " + Describe(doc));
        return nullptr;
    }
    // Find gives a reference that is true whenever the key is present, even if its value is null,
    // so any "objects" key at all marks the document as a scene.
    if (doc.Find("objects")) {
        Refuse(report_, file_, "a template file holds one object; this one has a scene's \"objects\" list");
        return nullptr;
    }
    // ReadObject calls this once, as soon as the root exists and before its placement, components
    // and children are read. The callback therefore gets an object that is still unfilled.
    onRoot_ = std::move(onRoot);
    Begin();
    GameObject* root = ReadObject(doc, nullptr, "");
    ResolveRefs();
    CheckRules();
    Finish();
    return root;
}

void SceneReader::Begin() {
    // Building straight into a running scene would wake each component before its fields are set.
    GameObject* probe = GameObject::Create("(loading)");
    // A fresh object shows whether new objects are active here. If so, it is switched off and kept
    // as the holder, and everything read beneath it stays inactive in the hierarchy until Finish.
    // Otherwise nothing would wake anyway: the probe goes away, holder_ stays null and roots are
    // created without a parent.
    if (probe->activeInHierarchy()) {
        probe->SetActive(false);
        holder_ = probe;
    } else {
        Object::DestroyImmediate(probe);
    }
}

void SceneReader::Finish() {
    // Without a holder the roots already stand where they belong. With one, each root leaves
    // before the holder is destroyed, so none is still its child when it goes.
    if (!holder_) return;
    // Out from under the holder in file order: they wake in scene order, fully loaded.
    for (GameObject* root : roots_)
        if (root) root->transform()->SetParent(nullptr, false);
    Object::DestroyImmediate(holder_);
    holder_ = nullptr;
}

void SceneReader::Abandon(const std::string& why) {
    // Drops everything read so far. The pending references go along with the objects, since they
    // hold raw addresses of fields inside components that have just been destroyed.
    for (GameObject* root : roots_)
        if (root) Object::DestroyImmediate(root);
    roots_.clear();
    read_.clear();
    refs_.clear();
    if (holder_) Object::DestroyImmediate(holder_);
    holder_ = nullptr;
    Refuse(report_, file_, why);
}

// ---------------------------------------------------------------- objects

GameObject* SceneReader::ReadObject(JsonRef j, Transform* parent, const std::string& parentPath) {
    if (!j.IsObject()) {
        Problem(parentPath, "an object must be a JSON object, not " + Describe(j));
        return nullptr;
    }
    std::string name;
    bool named = false;
    if (JsonRef n = j.Find("name")) {
        if (n.IsString()) {
            name = n.String();
            named = true;
        } else {
            Problem(parentPath, "\"name\" must be a string, not " + Describe(n));
        }
    }

    GameObject* original = nullptr;
    bool isInstance = false;
    std::string templateName, why;
    if (JsonRef t = j.Find("template")) {
        isInstance = true;
        if (t.IsString()) {
            templateName = t.String();
            original = LoadTemplate(templateName, report_, true, why);
        } else {
            why = "\"template\" must be a template name, not " + Describe(t);
        }
        // An instance may leave out its name and takes that of the template's object, or the
        // template name itself if loading failed. An explicit "name": "" counts as named and stays
        // empty.
        if (!named) name = original ? original->name : templateName;
    }
    // Reached by an object with neither a name nor a usable template name, for example one whose
    // "template" is a number.
    if (name.empty() && !named) name = "GameObject";
    const std::string path = Join(parentPath, name);
    if (!named && !isInstance) Problem(path, "the object has no \"name\"");

    // A child goes under its parent and a root under the holder when there is one. With neither,
    // the object is created at the top level.
    Transform* under = parent ? parent : (holder_ ? holder_->transform() : nullptr);
    GameObject* go;
    if (original) {
        go = under ? Object::Instantiate(original, under, false) : Object::Instantiate(original);
        go->name = name;
    } else {
        if (isInstance) Problem(path, "template '" + templateName + "': " + why + "; an empty object stands in");
        go = GameObject::Create(name);
        if (under) go->transform()->SetParent(under, false);
    }
    // What a template copy holds was checked with the template's own file; what this file gives
    // (the copy's placement and patches, and every object of its own) is checked with this one.
    read_.push_back({RefBase(go), path});
    if (!parent) {
        roots_.push_back(go);
        // Cleared after the call so that it runs for one root only. ReadScene doesn't set it, so
        // there it is normally empty.
        if (onRoot_) {
            onRoot_(go);
            onRoot_ = nullptr;
        }
    }

    ReadPlacement(go, j, path);

    if (JsonRef list = j.Find("components")) {
        if (!list.IsArray()) {
            Problem(path, "\"components\" must be a list, not " + Describe(list));
        } else if (isInstance && !original) {
            // Patches for a template that isn't there: nothing to patch.
        } else {
            // For an instance each entry patches a component the copy already has, where one
            // matches. For a plain object each entry adds a new component, so the same type listed
            // twice gives two; the exception is Transform, which is always the object's own.
            for (JsonRef c : list) ReadComponent(go, c, path, isInstance);
        }
    }
    if (JsonRef list = j.Find("children")) {
        if (!list.IsArray()) {
            Problem(path, "\"children\" must be a list, not " + Describe(list));
        } else {
            // Children listed on an instance are new objects added to the copy; they don't patch
            // the template's children, even under the same name. The recursion depth is bounded
            // because JsonTree refuses documents nested too deeply.
            for (JsonRef c : list) ReadObject(c, go->transform(), path);
        }
    }
    for (JsonRef m : j)
        if (!IsObjectKey(m.Key())) Problem(path, "unknown key '" + std::string(m.Key()) + "'");
    return go;
}

void SceneReader::ReadPlacement(GameObject* go, JsonRef j, const std::string& path) {
    float v[3];
    // Walks the members in file order and touches only what is present, so a template copy keeps
    // its own tag, layer and transform values wherever the file says nothing. Other keys pass
    // through silently here, since ReadObject reports the unknown ones. A bad value is reported
    // and the old one stays.
    for (JsonRef m : j) {
        std::string_view key = m.Key();
        if (key == "tag") {
            if (m.IsString())
                go->tag = m.String();
            else
                Problem(path, "\"tag\" must be a string, not " + Describe(m));
        } else if (key == "layer") {
            int layer = 0;
            if (ToInt(m, layer) && layer >= 0 && layer <= 31)
                go->layer = layer;
            else
                Problem(path, "\"layer\" must be an integer from 0 to 31, not " + Describe(m));
        } else if (key == "position") {
            if (Floats(m, 3, v))
                go->transform()->SetLocalPosition(Vector3(v[0], v[1], v[2]));
            else
                Problem(path, "\"position\" must be [x, y, z], not " + Describe(m));
        } else if (key == "rotation") {
            if (Floats(m, 3, v))
                go->transform()->SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
            else
                Problem(path, "\"rotation\" must be Euler degrees [x, y, z], not " + Describe(m));
        } else if (key == "scale") {
            if (Floats(m, 3, v))
                go->transform()->SetLocalScale(Vector3(v[0], v[1], v[2]));
            else
                Problem(path, "\"scale\" must be [x, y, z], not " + Describe(m));
        } else if (key == "active") {
            if (m.IsBool())
                go->SetActive(m.Bool());
            else
                Problem(path, "\"active\" must be true or false, not " + Describe(m));
        }
    }
}

void SceneReader::ReadComponent(GameObject* go, JsonRef c, const std::string& path, bool patch) {
    if (!c.IsObject()) {
        Problem(path, "a component must be a JSON object, not " + Describe(c));
        return;
    }
    JsonRef typeValue = c.Find("type");
    if (!typeValue.IsString()) {
        Problem(path, "a component needs a \"type\" naming its class");
        return;
    }
    const std::string typeName(typeValue.String());
    const ClassInfo* cls = ClassRegistry::Find(typeName);
    if (!cls) {
        Problem(path, "unknown component type '" + typeName + "' (skipped)");
        return;
    }
    Component* comp = nullptr;
    if (cls == &Transform::StaticClass())
        comp = go->transform();
    else if (patch)
        comp = FindComponent(go, *cls);
    // Either the entry isn't a patch or the copy has no such component, so a patch can also add
    // one. A class without a create function can be patched where it exists but can't be added.
    if (!comp) {
        if (!cls->create) {
            Problem(path, typeName + " can't be placed on an object by itself (skipped)");
            return;
        }
        comp = go->AddComponent(*cls);
        if (!comp) return;
    }
    // A patch may have matched a derived component, so fields are looked up in the class the
    // component really has, not in the one the file names. Messages still use the file's name.
    const ClassInfo& actual = comp->GetClass();

    // Components that aren't behaviours but keep an enable flag of their own (colliders) take
    // "enabled" as one of their fields below.
    const bool enabledIsField = !dynamic_cast<Behaviour*>(comp) && FindField(actual, "enabled");
    // A behaviour's flag is set here and not through the field table. On a component that is
    // neither a behaviour nor has such a field, the key is reported and the rest of the entry is
    // still read.
    if (JsonRef e = c.Find("enabled"); e && !enabledIsField) {
        auto* b = dynamic_cast<Behaviour*>(comp);
        if (!b)
            Problem(path, typeName + " has no \"enabled\" flag (it isn't a behaviour)");
        else if (!e.IsBool())
            Problem(path, typeName + ".enabled: expected true or false, got " + Describe(e));
        else
            b->enabled = e.Bool();
    }

    // One list covers both ways of giving a field, directly in the component or inside "fields".
    // Direct ones are read first, so with "range": 5 beside "fields": {"range": 9} the value 5
    // stays and the second is reported. The entries are views into the document's text, not
    // copies.
    seen_.clear();
    auto setField = [&](JsonRef value) {
        std::string_view key = value.Key();
        label_.assign(typeName).append(".").append(key);
        if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) {
            Problem(path, label_ + ": given twice (the first value stays)");
            return;
        }
        seen_.push_back(key);
        const FieldInfo* f = FindField(actual, key);
        if (!f) {
            Problem(path, typeName + " has no field '" + std::string(key) + "'");
            return;
        }
        ReadValue(value, *f->type, f->address(comp), comp, path);
    };
    // "type" and "fields" are structure, not data, and "enabled" was dealt with above unless it is
    // a plain field of this component.
    for (JsonRef m : c) {
        std::string_view key = m.Key();
        if (key != "type" && (key != "enabled" || enabledIsField) && key != "fields") setField(m);
    }
    if (JsonRef fields = c.Find("fields")) {
        if (!fields.IsObject()) {
            Problem(path, typeName + ": \"fields\" must be an object of field values, not " + Describe(fields));
        } else {
            for (JsonRef m : fields) setField(m);
        }
    }
    if (cls == &Transform::StaticClass()) {
        // Written through its fields: let the transform recompute its matrices.
        Transform* t = go->transform();
        t->SetLocalRotation(t->localRotation());
        t->SetLocalPosition(t->localPosition());
    }
}

// ---------------------------------------------------------------- values

void SceneReader::Mismatch(const std::string& path, const char* expected, JsonRef got) {
    // label_ must name the value being read, for example "Gun.barrels[2].length". ReadValue keeps
    // it up to date as it goes down into lists and structs.
    Problem(path, label_ + ": expected " + expected + ", got " + Describe(got));
}

// dst must point at a value of exactly the type described, since each case casts it blindly. A
// plain value that doesn't fit is reported and dst is left as it was. Lists and structs call this
// again for each part, so one bad element or field doesn't stop the others from being read.
void SceneReader::ReadValue(JsonRef v, const TypeDesc& type, void* dst, Component* owner, const std::string& path) {
    float f[4];
    switch (type.kind) {
    case FieldKind::Int: {
        int i = 0;
        if (!ToInt(v, i)) return Mismatch(path, "an integer", v);
        *static_cast<int*>(dst) = i;
        return;
    }
    case FieldKind::Float:
        if (!ToFloat(v, f[0])) return Mismatch(path, "a number", v);
        *static_cast<float*>(dst) = f[0];
        return;
    case FieldKind::Double:
        if (!v.IsNumber()) return Mismatch(path, "a number", v);
        *static_cast<double*>(dst) = v.Number();
        return;
    case FieldKind::Bool:
        if (!v.IsBool()) return Mismatch(path, "true or false", v);
        *static_cast<bool*>(dst) = v.Bool();
        return;
    case FieldKind::String:
        if (!v.IsString()) return Mismatch(path, "a string", v);
        *static_cast<std::string*>(dst) = v.String();
        return;
    case FieldKind::Vector2:
        if (!Floats(v, 2, f)) return Mismatch(path, "[x, y]", v);
        *static_cast<Vector2*>(dst) = Vector2(f[0], f[1]);
        return;
    case FieldKind::Vector3:
        if (!Floats(v, 3, f)) return Mismatch(path, "[x, y, z]", v);
        *static_cast<Vector3*>(dst) = Vector3(f[0], f[1], f[2]);
        return;
    case FieldKind::Vector4:
        if (!Floats(v, 4, f)) return Mismatch(path, "[x, y, z, w]", v);
        *static_cast<Vector4*>(dst) = Vector4(f[0], f[1], f[2], f[3]);
        return;
    case FieldKind::Quaternion:
        if (Floats(v, 4, f)) {
            *static_cast<Quaternion*>(dst) = Quaternion(f[0], f[1], f[2], f[3]);
            return;
        }
        // Find returns nothing when the single member has another key, and Floats refuses that
        // like any other value that isn't an array.
        if (v.IsObject() && v.size() == 1 && Floats(v.Find("euler"), 3, f)) {
            *static_cast<Quaternion*>(dst) = Quaternion::Euler(f[0], f[1], f[2]);
            return;
        }
        return Mismatch(path, "[x, y, z, w] or {\"euler\": [x, y, z]}", v);
    // The array's length picks the form: three numbers leave the alpha to Color's constructor and
    // four give it. A wrong length fails before f is written, so trying both in turn is harmless.
    // Only strings reach HexColor.
    case FieldKind::Color: {
        Color c;
        if (Floats(v, 3, f))
            c = Color(f[0], f[1], f[2]);
        else if (Floats(v, 4, f))
            c = Color(f[0], f[1], f[2], f[3]);
        else if (!v.IsString() || !HexColor(v.String(), c))
            return Mismatch(path, "[r, g, b], [r, g, b, a] or \"#RRGGBB\"", v);
        *static_cast<Color*>(dst) = c;
        return;
    }
    case FieldKind::Rect:
        if (!Floats(v, 4, f)) return Mismatch(path, "[x, y, width, height]", v);
        *static_cast<Rect*>(dst) = Rect(f[0], f[1], f[2], f[3]);
        return;
    case FieldKind::Curve: {
        AnimationCurve curve;
        if (!ToCurve(v, curve)) return Mismatch(path, "a list of [time, value, inTangent, outTangent] keys", v);
        *static_cast<AnimationCurve*>(dst) = std::move(curve);
        return;
    }
    case FieldKind::Enum: {
        int i = 0;
        if (!ToInt(v, i)) return Mismatch(path, "an integer", v);
        type.setEnum(dst, i);
        return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        // null can be stored at once, as it needs no lookup. Any real reference waits for
        // ResolveRefs, because its target may not have been read yet.
        if (v.IsNull()) {
            static_cast<RefBase*>(dst)->Set(nullptr);
            return;
        }
        if (!IsReference(v)) return Mismatch(path, "{\"ref\": path}, {\"template\": name} or null", v);
        // References found in a row on the same object share one stored path. Comparing with the
        // last entry is enough to do that: two references on "Ship/Gun" add one entry and both get
        // its index.
        if (refPaths_.empty() || refPaths_.back() != path) refPaths_.push_back(path);
        // The owner is held as a RefBase so that ResolveRefs can tell whether it is still there,
        // while dst is a raw address into it, perhaps into a list's storage. Such a list must not
        // be resized before ResolveRefs runs. The label is kept as a range of one shared string:
        // "Gun.target" then "Gun.owner" are stored at offsets 0 and 10 with lengths 10 and 9. The
        // offset must be taken before the label is appended.
        refs_.push_back(PendingRef{RefBase(owner), dst, &type, v, static_cast<uint32_t>(refPaths_.size() - 1),
                                   static_cast<uint32_t>(refLabels_.size()), static_cast<uint32_t>(label_.size())});
        refLabels_ += label_;
        return;
    case FieldKind::Asset: {
        if (v.IsNull()) {
            type.setAsset(dst, nullptr);
            return;
        }
        // Accepts {"asset": path} or a bare path. An object with another key gives nothing, and
        // one with more members is passed on as it is; neither is a string, so both end in the
        // mismatch below.
        JsonRef file = v.IsObject() && v.size() == 1 ? v.Find("asset") : v;
        if (!file.IsString()) return Mismatch(path, "{\"asset\": path}, a path or null", v);
        std::string error;
        auto asset = AssetDatabase::Load(type.assetType, std::string(file.String()), error);
        if (!asset) return Problem(path, label_ + ": " + error);
        if (!type.setAsset(dst, asset)) Problem(path, label_ + ": '" + asset->path + "' isn't a " + type.assetType);
        return;
    }
    case FieldKind::List: {
        if (!v.IsArray()) return Mismatch(path, "a list", v);
        // The list takes the file's length, so a patch replaces a template's list and doesn't add
        // to it. Sizing it before the loop also keeps the element addresses steady while
        // references to them are being stored.
        type.resize(dst, v.size());
        // Each element appends its index to the shared label and cuts it back afterwards:
        // "Path.points" becomes "Path.points[0]", then "Path.points[1]". Without the cut the
        // indices would pile up.
        const size_t base = label_.size();
        size_t i = 0;
        for (JsonRef e : v) {
            label_.append("[").append(std::to_string(i)).append("]");
            ReadValue(e, *type.element, type.at(dst, i++), owner, path);
            label_.resize(base);
        }
        return;
    }
    case FieldKind::Struct: {
        if (!v.IsObject()) return Mismatch(path, "an object of fields", v);
        const size_t base = label_.size();
        // Goes by the members in the file, so fields it doesn't mention keep their values.
        for (JsonRef m : v) {
            std::string_view key = m.Key();
            const FieldInfo* field = nullptr;
            for (const FieldInfo& sf : type.fields)
                if (sf.name == key) field = &sf;
            if (!field) {
                Problem(path, label_ + " has no field '" + std::string(key) + "'");
                continue;
            }
            label_.append(".").append(key);
            ReadValue(m, *field->type, field->address(dst), owner, path);
            label_.resize(base);
        }
        return;
    }
    }
}

// ---------------------------------------------------------------- references

GameObject* SceneReader::FindInFile(std::string_view refPath) const {
    // A leading slash is optional: "/Ship/Gun" and "Ship/Gun" both split into "Ship", looked up
    // among the roots, and "Gun", followed through the children. rootsByName_ must already be
    // filled, which ResolveRefs does before its loop.
    if (refPath.starts_with('/')) refPath.remove_prefix(1);
    size_t slash = refPath.find('/');
    std::string_view first = refPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : refPath.substr(slash + 1);
    auto roots = rootsByName_.find(first);
    if (roots == rootsByName_.end()) return nullptr;
    // Roots may share a name: the first one the rest of the path leads through wins.
    for (GameObject* root : roots->second) {
        Transform* t = root->transform();
        std::string_view left = rest;
        while (t && !left.empty()) {
            size_t end = left.find('/');
            std::string_view part = left.substr(0, end);
            left = end == std::string_view::npos ? std::string_view() : left.substr(end + 1);
            // Empty parts are skipped, so "Ship//Gun" and "Ship/Gun/" lead to the same object as
            // "Ship/Gun".
            if (part.empty()) continue;
            Transform* next = nullptr;
            // Takes the first child of that name and doesn't come back to try a sibling of the
            // same name. If there is none, t becomes null, the walk ends and the next root is
            // tried.
            for (int i = 0; i < t->childCount() && !next; ++i)
                if (t->GetChild(i)->gameObject()->name == part) next = t->GetChild(i);
            t = next;
        }
        if (t) return t->gameObject();
    }
    return nullptr;
}

void SceneReader::CheckRules() {
    for (const auto& [ref, path] : read_) {
        // The cast holds because ReadObject puts only game objects in read_. An object that has
        // gone since it was read comes back as null and is skipped.
        auto* go = static_cast<GameObject*>(ref.GetObject());
        if (!go) continue;
        for (const std::string& what : DataRules::Check(*go)) Problem(path, what);
    }
    read_.clear();
}

void SceneReader::ResolveRefs() {
    rootsByName_.clear();
    for (GameObject* root : roots_)
        if (root) rootsByName_[root->name].push_back(root);
    for (const PendingRef& r : refs_) {
        // Once the owner is gone, r.field points into freed memory, so the entry is dropped
        // without a report.
        if (r.owner.IsNull()) continue;
        const std::string& path = refPaths_[r.path];
        auto label = [&] { return refLabels_.substr(r.labelOffset, r.labelLength); };
        JsonRef entry = *r.value.begin();
        std::string_view target = entry.String();
        GameObject* go = nullptr;
        if (entry.Key() == "ref") {
            go = FindInFile(target);
            if (!go) {
                Problem(path, label() + ": no object '" + std::string(target) + "' in this file (left empty)");
                continue;
            }
        } else {
            std::string why;
            // The reference gets the loaded template object itself, not a copy of it as ReadObject
            // makes for an instance.
            go = LoadTemplate(std::string(target), report_, false, why);
            if (!go) {
                Problem(path, label() + ": template '" + std::string(target) + "': " + why + " (left empty)");
                continue;
            }
        }
        Object* object = go;
        // The path or template name leads to an object; a component field then needs a component
        // of its own class on that object. If there is none, the field isn't written at all.
        if (r.type->kind == FieldKind::ComponentRef) {
            const ClassInfo* want = r.type->refClass();
            Component* c = want ? go->GetComponent(*want) : nullptr;
            if (!c) {
                Problem(path, label() + ": '" + std::string(target) + "' has no " + (want ? want->name : "such") +
                                  " component (left empty)");
                continue;
            }
            object = c;
        }
        static_cast<RefBase*>(r.field)->Set(object);
    }
    // The three are cleared together, since the entries in refs_ are indices and offsets into the
    // other two.
    refs_.clear();
    refPaths_.clear();
    refLabels_.clear();
}

} // namespace data_detail
