// AnimationCurve key editing and evaluation.
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps keys sorted by time and evaluates the curve between them. Both constructors go through
// SetKeys, which sorts, and AddKey and MoveKey insert in place; Evaluate depends on that order for
// its binary search. It first wraps a time outside the keys, then finds the two neighbours and
// blends them in Segment. This comparison looks at time alone, so sorting and searching ignore
// values and tangents.
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Hermite segment from a to b, with tangents in value per second scaled by the key spacing.
float Segment(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    // Guards the division below against keys that share a time.
    if (span <= 0.0f) return b.value;
    // An infinite tangent marks a stepped key: hold the left value until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // The tangents are slopes per unit of time, so span scales them to the 0..1 range of s. With
    // zero tangents and values 0 and 10, s = 0.5 gives 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Maps time outside [start, end] back inside by the wrap mode.
float Wrap(WrapMode mode, float time, float start, float end) {
    const float span = end - start;
    if (span <= 0.0f) return Mathf::Clamp(time, start, end);
    switch (mode) {
    case WrapMode::Loop:
        // With keys from 1 to 3, time 3.5 loops to 1.5, while PingPong runs back from the end to
        // 2.5.
        return start + Mathf::Repeat(time - start, span);
    case WrapMode::PingPong:
        return start + Mathf::PingPong(time - start, span);
    case WrapMode::Clamp:
        break;
    }
    return Mathf::Clamp(time, start, end);
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Stable, because keys with equal times are accepted here and must keep their given order.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    // The index before inserting: the insert may move the storage.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Checked before the erase, so a refused move leaves the curve unchanged. With keys at 0, 1
    // and 2, moving index 0 to time 1.5 returns 1.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time;
    // A time exactly on the last key is not wrapped, so even a Loop curve gives its last value
    // there.
    if (time < start)
        time = Wrap(preWrapMode, time, start, end);
    else if (time > end)
        time = Wrap(postWrapMode, time, start, end);
    // Finds the first key strictly later than time, so a time on a key uses the segment that
    // starts there and a stepped key switches exactly at its own time.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0), EarlierThan);
    if (right == keys_.end()) return keys_.back().value;
    if (right == keys_.begin()) return keys_.front().value;
    return Segment(*(right - 1), *right, time);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // A single key gives valueEnd at every time; in Linear the same test also avoids dividing by
    // zero.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueEnd)};
    return AnimationCurve{Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueEnd)};
    // Equal tangents at both ends reduce the cubic to a straight line: from (0, 0) to (2, 10) the
    // slope is 5 and time 0.5 gives 2.5.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value, 0, 0), Keyframe(timeEnd, value, 0, 0)};
}
