// Animator: runs an AnimatorController's state machines on its object and blends their clips.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace anim_detail {
struct AnimatorRuntime;
struct PlayerAccess;
} // namespace anim_detail

// Normal: game time (Time::deltaTime), so time scale 0 freezes it. UnscaledTime: real time, for
// menus that move while the game is paused.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int shortNameHash = 0; // Animator::StringToHash of the state's name
    int fullPathHash = 0;  // ... of "Layer.State"
    // Lengths of the state played so far: 1.5 is half way through a looping state's second loop.
    // A state that doesn't loop goes on counting past 1 while it holds its last pose.
    float normalizedTime = 0;
    float length = 0; // seconds of one play of the clip at speed 1 (1 for a state without a clip)
    float speed = 0;
    float speedMultiplier = 1;
    bool loop = false;

    // The state's name, or "Layer.State".
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
    HARROW_CLASS(Animator, Behaviour)

public:
    Animator();
    ~Animator() override;

    // Assigning another controller starts it from its default states at the next update.
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1; // multiplies every state's speed and the transitions' time
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Parameters by name. An unknown name is reported once per animator and name.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    // Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const; // a trigger reads true while set

    // Jumps to the state (its name or "Layer.State"; layer -1: the first layer that has it).
    // normalizedTime -inf: from the start, or where it is when the state already plays.
    // An unknown state is reported and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    // Blends from the current state into the named one over a fraction of the current state's
    // length. normalizedTimeOffset -inf: from the start, and no change when the state already plays.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = Mathf::NegativeInfinity);
    // As CrossFade with the blend in seconds and the destination's start time in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);

    // The state playing (the source while in transition); an empty info without a controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination while in transition, else an empty info (hashes 0).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The current state's name; empty without a controller.
    const std::string& GetCurrentStateName(int layer) const;
    bool HasState(int layer, std::string_view stateName) const;

    int layerCount() const;
    const std::string& GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    int parameterCount() const;

    // A controller is set and the object is active: parameters and states can be driven.
    bool isInitialized() const;
    // Binds the clips' curves again (after the animated hierarchy changed).
    void Rebind();

    static int StringToHash(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Animator>& c);

private:
    friend struct anim_detail::PlayerAccess;
    // Advances the machines by this frame's time, blends and writes the pose, queues events.
    void Tick();
    // The runtime for the current controller (built, or rebuilt after a change); null without one.
    anim_detail::AnimatorRuntime* Runtime() const;
    int ParameterIndex(std::string_view name, int typeMask, const char* call) const;
    int LayerFor(std::string_view stateName, int layer, int& state, const char* call) const;
    void ReportNoController(const char* call, std::string_view name) const;

    mutable std::unique_ptr<anim_detail::AnimatorRuntime> runtime_;
    // What was reported already, so a call made every frame logs once.
    mutable std::vector<std::string> reported_;
    mutable bool reportedNoController_ = false;
};
