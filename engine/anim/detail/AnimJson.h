// Reading clip and controller files (internal to engine/anim).
#pragma once

#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace anim_detail {

// A clip from its JSON object. `where` names it in problems ("soldier.json: state Walk"). Null,
// with an error logged, when the value isn't a clip; smaller problems are logged and skipped.
std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& where);

// The text as JSON, or null with the parse error logged naming `source`.
bool ParseJson(std::string_view text, const std::string& source, nlohmann::json& out);

// "Once" -> AnimationWrapMode::Once, ...; false for an unknown name.
bool ParseWrapMode(const std::string& name, AnimationWrapMode& out);

} // namespace anim_detail
