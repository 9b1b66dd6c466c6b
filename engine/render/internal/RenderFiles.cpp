// JSON helpers for the render folder's asset files.
#include "engine/render/internal/RenderFiles.h"

#include "engine/data/SceneFiles.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace render_files {

// Loads asset text, parses it into a JSON object and takes typed values out of it. Bad values are
// handled in two ways: the Read functions for colours and vectors return false and leave their
// output untouched, so a default set beforehand survives, while Number, Integer and String quietly
// give the caller's fallback for an absent key or a wrong type. The usual path is ReadText, then
// Parse, then the lookups by key, which rely on Parse having refused anything but an object.
bool ReadText(const std::string& fullPath, std::string& out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    // An empty file still counts as read and gives empty text, which Parse then rejects.
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool Parse(const std::string& text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text says where: "parse error at line 3, column 7: ...".
        std::string what = e.what();
        // The library puts an exception id in brackets before these words; cutting it off leaves
        // the position for the reader.
        const size_t at = what.find("parse error");
        error = "not JSON: " + (at == std::string::npos ? what : what.substr(at));
        return false;
    }
    // Text such as [1, 2] is valid JSON and gets this far, so out already holds the array when
    // false is returned.
    if (!out.is_object()) {
        error = "the top level is not an object";
        return false;
    }
    return true;
}

namespace {
// The size is checked before anything is written, so out needs room for maxCount floats. A wrong
// element halfway leaves the earlier ones written, which is why callers pass a local array and
// copy it only on success.
bool Numbers(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, size_t& count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    count = j.size();
    return true;
}
} // namespace

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Needed because strtol reports no error here: it would read a bad pair such as "zz" as 0.
        // The cast is there because isxdigit is undefined for negative char values.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        auto byte = [&](size_t at) { return float(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
        // "#ff8000" gives 255, 128 and 0, so about (1, 0.502, 0) with alpha 1.
        out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return true;
    }
    // Array components are taken as they are, not divided by 255; with three of them alpha stays
    // 1.
    float v[4] = {0, 0, 0, 1};
    size_t n = 0;
    if (!Numbers(j, v, 3, 4, n)) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

bool ReadVector2(const nlohmann::json& j, Vector2& out) {
    float v[2];
    size_t n = 0;
    if (!Numbers(j, v, 2, 2, n)) return false;
    out = Vector2(v[0], v[1]);
    return true;
}

bool ReadVector3(const nlohmann::json& j, Vector3& out) {
    float v[3];
    size_t n = 0;
    if (!Numbers(j, v, 3, 3, n)) return false;
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

bool ReadVector4(const nlohmann::json& j, Vector4& out) {
    float v[4];
    size_t n = 0;
    if (!Numbers(j, v, 4, 4, n)) return false;
    out = Vector4(v[0], v[1], v[2], v[3]);
    return true;
}

float Number(const nlohmann::json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

int Integer(const nlohmann::json& obj, const char* key, int fallback) {
    auto it = obj.find(key);
    // Goes through double, which holds every 32-bit int exactly where float would round above
    // 16777216. The fraction is cut towards zero, so 2.9 gives 2 and -2.9 gives -2; the value must
    // fit an int.
    return it != obj.end() && it->is_number() ? int(it->get<double>()) : fallback;
}

std::string String(const nlohmann::json& obj, const char* key, const std::string& fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string RelativeToAssets(const std::string& fullPath) {
    const std::string& dir = SceneFiles::AssetDir();
    // The slash check keeps "/game/assets2/a.json" from counting as inside "/game/assets", while
    // "/game/assets/a.json" becomes "a.json". The folder itself, with or without a final slash,
    // and paths outside it come back whole.
    if (!dir.empty() && fullPath.size() > dir.size() + 1 && fullPath.compare(0, dir.size(), dir) == 0 &&
        fullPath[dir.size()] == '/')
        return fullPath.substr(dir.size() + 1);
    return fullPath;
}

} // namespace render_files
