// AnimationClip: keyframed curves bound to properties below an animated object, and timed events.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a clip does past its end. Default defers to the player (the legacy Animation's own mode,
// then Once).
enum class AnimationWrapMode { Default, Once, Loop, PingPong, ClampForever };

// One curve: which object (a path of names below the animated object, "" for the object itself)
// and which property it drives:
//   localPosition.x|y|z, localEulerAngles.x|y|z, localRotation.x|y|z|w, localScale.x|y|z
//     (optionally written "Transform.localPosition.x"),
//   activeSelf (optionally "GameObject.activeSelf"): the object is active while the curve is above 0.5,
//   "Class.field" for a registered float, int or bool field of a component on that object, and
//   "Class.field.x" for a member of a Vector2/3/4 (x, y, z, w), Quaternion (x, y, z, w) or Color
//     (r, g, b, a) field. Int fields take the curve rounded; bool fields are true above 0.5.
struct AnimationCurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

// Calls the named operation on every component of the animated object that has one, when the clip
// passes `time`. The argument given is the parameter of the operation's kind: int (bool: not 0),
// float or string; an operation without argument gets none.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;

    AnimationEvent() = default;
    AnimationEvent(float t, std::string function) : time(t), functionName(std::move(function)) {}
};

class AnimationClip : public Asset {
public:
    static const char* AssetTypeName() { return "AnimationClip"; }

    float length = 0; // seconds
    float frameRate = 60;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;

    const std::vector<AnimationCurveBinding>& curves() const { return curves_; }
    // Sorted by time (events at one time keep the order they were added in).
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Replaces the curve of that path and property, or adds it; the length grows to the curve's
    // last key. Players bind a clip's curves the first time they play it.
    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    void ClearCurves() { curves_.clear(); }
    void AddEvent(const AnimationEvent& e);
    void ClearEvents() { events_.clear(); }

    bool isLooping() const { return wrapMode == AnimationWrapMode::Loop || wrapMode == AnimationWrapMode::PingPong; }

    // Reads a clip file's text (assets/README.md, "Animation clips"). Problems are logged naming
    // `source`; null when the text isn't a clip.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text, const std::string& source);

private:
    std::vector<AnimationCurveBinding> curves_;
    std::vector<AnimationEvent> events_;
};
