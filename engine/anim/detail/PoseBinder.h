// Binds clip curves to the properties they drive and blends sampled values onto them (internal to
// engine/anim).
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class Transform;

namespace anim_detail {

// One animated property: a transform axis, an object's active flag or a component field (or one
// float of it). Curves of several clips that drive the same property share it.
struct Channel {
    enum class Kind : uint8_t { Position, Euler, Rotation, Scale, Active, Float, Int, Bool };
    Kind kind = Kind::Float;
    uint8_t axis = 0;
    int group = -1;          // transform channels: their TransformGroup
    RefBase owner;           // the Transform, the GameObject or the component
    void* address = nullptr; // Float/Int/Bool: the value inside the component
    float rest = 0;          // the value when the player bound it

    // This layer's blend.
    float sum = 0, weight = 0, best = 0, bestWeight = 0;
    // All layers so far.
    float value = 0;
    bool touched = false;

    bool Discrete() const { return kind == Kind::Active || kind == Kind::Int || kind == Kind::Bool; }
};

struct TransformGroup {
    Ref<Transform> transform;
    int position[3] = {-1, -1, -1};
    int euler[3] = {-1, -1, -1};
    int rotation[4] = {-1, -1, -1, -1};
    int scale[3] = {-1, -1, -1};
};

class PoseBinder {
public:
    // Forgets every binding; later binds resolve paths from `root`'s transform.
    void Reset(GameObject* root);

    // The binding of a clip (bound on first use, again when its curves changed). Curves whose
    // target can't be found are reported once and left out. `owner` names the player in reports.
    int Bind(const std::shared_ptr<AnimationClip>& clip, const char* owner);

    // Per frame: BeginFrame, then per layer BeginLayer, Accumulate the playing clips, CommitLayer;
    // then Apply. A blend short of full weight mixes with the property's rest value (its value
    // when it was bound). `writeRest` also gives every bound property its rest value where
    // nothing plays (the state machine's way); otherwise such properties are left alone.
    void BeginFrame();
    void BeginLayer();
    void Accumulate(int binding, float clipTime, float weight);
    void CommitLayer(float layerWeight);
    // False when applying destroyed the player's own object (an animated active flag can).
    bool Apply(bool writeRest, const Object* player);

    bool empty() const { return channels_.empty(); }

private:
    struct ClipBinding {
        std::shared_ptr<AnimationClip> clip;
        size_t curveCount = 0;
        std::vector<int> channelOfCurve; // -1: not bound
    };

    int ChannelFor(const AnimationCurveBinding& curve, const char* owner, const AnimationClip& clip);
    float Current(const Channel& c) const;

    Ref<GameObject> root_;
    std::vector<Channel> channels_;
    std::vector<TransformGroup> groups_;
    std::vector<ClipBinding> clips_;
};

} // namespace anim_detail
