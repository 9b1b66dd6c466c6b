// AnimationCurve: a value over time from keyframes joined by cubic Hermite segments.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

    constexpr bool operator==(const Keyframe&) const = default;
};

// What the curve does before its first key and after its last.
enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // Sorted by time.
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int i) const { return keys_[static_cast<std::size_t>(i)]; }

    // Returns the new key's index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces key index (which may move to keep the order); returns its new index, or -1 when
    // the index is out of range or another key already sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    // No keys give 0, one key its value; outside the keys the wrap modes apply.
    float Evaluate(float time) const;

    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    bool operator==(const AnimationCurve& o) const {
        return keys_ == o.keys_ && preWrapMode == o.preWrapMode && postWrapMode == o.postWrapMode;
    }

private:
    std::vector<Keyframe> keys_;
};
