// Engine-internal: reading the render folder's JSON asset files (materials, textures, meshes, terrains).
#pragma once

#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace render_files {
// The whole file; false when it can't be read.
bool ReadText(const std::string& fullPath, std::string& out);
// Parses without throwing; false with the reason.
bool Parse(const std::string& text, nlohmann::json& out, std::string& error);
// [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const nlohmann::json& j, Color& out);
bool ReadVector2(const nlohmann::json& j, Vector2& out);
bool ReadVector3(const nlohmann::json& j, Vector3& out);
bool ReadVector4(const nlohmann::json& j, Vector4& out);
// A number member, or the fallback when it is absent or not a number.
float Number(const nlohmann::json& obj, const char* key, float fallback);
int Integer(const nlohmann::json& obj, const char* key, int fallback);
std::string String(const nlohmann::json& obj, const char* key, const std::string& fallback = {});
// The asset-folder-relative path of a file under the asset folder (the loaders get full paths).
std::string RelativeToAssets(const std::string& fullPath);
} // namespace render_files
