// Animation: the legacy clip player. Named clips played, cross-faded and stopped by name.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace anim_detail {
struct PlayerAccess;
class PoseBinder;
} // namespace anim_detail

// One clip of an Animation, by the clip's name.
class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0; // seconds played; goes on past the length for looping modes
    float speed = 1;
    float weight = 0;
    bool enabled = false;                                    // playing (including while fading out)
    AnimationWrapMode wrapMode = AnimationWrapMode::Default; // Default: the Animation's, then the clip's

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }

private:
    friend class Animation;
    float fadeTarget = 0, fadeRate = 0; // weight per second toward the target
    bool fading = false;
    bool fresh = true;   // not advanced since it started: events at its start are due
    bool ending = false; // faded out this frame: stops once the pose is written
    int binding = -1;
    std::shared_ptr<AnimationClip> boundClip;
};

class Animation : public Behaviour {
    HARROW_CLASS(Animation, Behaviour)

public:
    Animation();
    ~Animation() override;

    std::shared_ptr<AnimationClip> clip;               // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips; // every clip, each a state named after it
    bool playAutomatically = true;                     // plays the default clip each time the object becomes active
    AnimationWrapMode wrapMode = AnimationWrapMode::Default; // for states that don't set their own

    // Plays the clip at full weight and stops the others. A clip already playing goes on from its
    // time. False (and an error) for an unknown name.
    bool Play();
    bool Play(std::string_view name);
    // Fades the clip in over fadeLength seconds and the others out (stopped when they reach 0).
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Stops and rewinds.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationClip* GetClip(std::string_view name);
    void AddClip(const std::shared_ptr<AnimationClip>& clip, const std::string& name);
    void RemoveClip(std::string_view name);
    int GetClipCount();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Animation>& c);

private:
    friend struct anim_detail::PlayerAccess;
    void Tick();
    // Builds states for the clips of the fields the first time states are needed.
    void EnsureStates();
    AnimationState* Find(std::string_view name, const char* call);
    AnimationWrapMode WrapOf(const AnimationState& s) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    static void StopState(AnimationState& s);

    size_t clipsSeen_ = 0;
    const AnimationClip* defaultSeen_ = nullptr;
    bool poseRooted_ = false;
    std::unique_ptr<anim_detail::PoseBinder> pose_;
};
