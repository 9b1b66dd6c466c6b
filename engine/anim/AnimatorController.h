// AnimatorController: the parameters, layers, states and transitions an Animator runs.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// Greater/Less compare an int or float with the threshold, Equals/NotEqual an int (or a float
// exactly), If/IfNot a bool or trigger.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A way out of a state (or of any state). Taken when every condition holds and, with an exit time,
// once the source state's normalised time has reached `exitTime` (for a looping state and an exit
// time below 1: in every loop, from that point to the loop's end). A transition needs a condition
// or an exit time. The triggers among its conditions are used up when it is taken.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // The blend's length: seconds with a fixed duration, else a fraction of the source state's length.
    bool hasFixedDuration = true;
    float duration = 0.25f;
    float offset = 0;                // where the destination starts, normalised
    bool canTransitionToSelf = true; // Any State transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, const std::string& parameter,
                                          float threshold = 0) {
        conditions.push_back(AnimatorCondition{mode, parameter, threshold});
        return *this;
    }

    // Set when the controller resolves its names.
    int destination = -1;
    std::vector<int> conditionParameters; // per condition; -1 when it can never hold
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion; // may be empty: the state then lasts 1 s and animates nothing
    float speed = 1;
    std::string speedParameter; // a float parameter multiplying the speed, when set
    bool loop = false;
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(const std::string& destination);

    // Set when the controller resolves its names.
    int speedParameterIndex = -1;
    int shortNameHash = 0, fullPathHash = 0;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    float defaultWeight = 1;  // the first layer always weighs 1; later layers override it by weight
    std::string defaultState; // empty: the first state
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;

    // A state that loops when its clip does.
    AnimatorState& AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorStateTransition& AddAnyStateTransition(const std::string& destination);
    // The state's index by its name or "Layer.State"; -1 when there is none.
    int FindState(std::string_view stateName) const;

    int defaultStateIndex = 0; // set when the controller resolves its names
};

class AnimatorController : public Asset {
public:
    static const char* AssetTypeName() { return "AnimatorController"; }

    std::vector<AnimatorControllerParameter> parameters;
    // References stay valid while layers, states and transitions are added.
    std::deque<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(const std::string& parameterName, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(const std::string& layerName);
    // On the first layer (made when there is none).
    AnimatorState& AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip = nullptr);
    AnimatorStateTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorStateTransition& AddAnyStateTransition(const std::string& to);

    int FindParameter(std::string_view parameterName) const;

    // The Add functions mark the controller changed; after editing the lists directly, call this.
    // Animators playing the controller start over from the default states on their next update.
    void MarkChanged() { ++version_; }
    unsigned version() const { return version_; }
    // Resolves state and parameter names once per change, logging what doesn't resolve.
    void Resolve();

    // Reads a controller file's text (assets/README.md, "Animator controllers"). Clips named by
    // path load through the AssetDatabase. Problems are logged naming `source`; null when the text
    // isn't a controller.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, const std::string& source);

private:
    unsigned version_ = 1;
    unsigned resolvedVersion_ = 0;
};
