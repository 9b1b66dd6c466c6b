// Animation: legacy clip states with weights, fades and wrap modes.
#include "engine/anim/Animation.h"

#include "engine/anim/detail/Playback.h"
#include "engine/anim/detail/PoseBinder.h"
#include "engine/core/Core.h"

#include <algorithm>
#include <cmath>

// Keeps one state per named clip and blends the enabled ones into a single pose each frame. Play,
// CrossFade and Stop only change flags, weights and fade targets on the states; Tick later moves
// time and weights on, queues clip events, samples the pose and stops what has ended. States are
// built lazily from the clip fields by EnsureStates, so methods that look a state up by name go
// through it first. The component is registered for ticking while it is enabled.
Animation::Animation() : pose_(std::make_unique<anim_detail::PoseBinder>()) {}
Animation::~Animation() = default;

void Animation::Reflect(ClassBuilder<Animation>& c) {
    c.Field("clip", &Animation::clip);
    c.Field("clips", &Animation::clips);
    c.Field("playAutomatically", &Animation::playAutomatically);
    c.Field("wrapMode", &Animation::wrapMode);
}

void Animation::AddClip(const std::shared_ptr<AnimationClip>& newClip, const std::string& stateName) {
    if (!newClip) {
        Log::Error("Animation on '", gameObject()->name, "': AddClip '", stateName, "' without a clip");
        return;
    }
    // A replaced clip keeps the state's time, weight and enabled flag. Tick sees that boundClip
    // differs and binds the new clip.
    for (auto& s : states_)
        if (s->name == stateName) {
            // A new clip under a known name replaces the old one.
            s->clip = newClip;
            return;
        }
    auto s = std::make_unique<AnimationState>();
    s->name = stateName;
    s->clip = newClip;
    states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view stateName) {
    // Building the states first records the fields as seen; otherwise the next lookup would build
    // the removed state again from the clip fields.
    EnsureStates();
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name == stateName; }),
                  states_.end());
}

int Animation::GetClipCount() {
    EnsureStates();
    return static_cast<int>(states_.size());
}

void Animation::EnsureStates() {
    // The clip fields may change after the states were made (a scene patch, game code).
    if (clips.size() == clipsSeen_ && clip.get() == defaultSeen_) return;
    // The seen values are the count of clips and the default clip's address, so this costs two
    // comparisons per call while nothing changes.
    clipsSeen_ = clips.size();
    defaultSeen_ = clip.get();
    // A state already known by name wins, so one added by AddClip is kept over a field clip of
    // that name, and of two field clips with one name the first is used.
    auto known = [&](const std::string& n) {
        for (auto& s : states_)
            if (s->name == n) return true;
        return false;
    };
    for (const auto& c : clips)
        if (c && !known(c->name)) AddClip(c, c->name);
    if (clip && !known(clip->name)) AddClip(clip, clip->name);
}

AnimationState* Animation::GetState(std::string_view stateName) {
    EnsureStates();
    // The pointer stays good while states are added, since each state has its own allocation;
    // RemoveClip destroys it.
    for (auto& s : states_)
        if (s->name == stateName) return s.get();
    return nullptr;
}

AnimationClip* Animation::GetClip(std::string_view stateName) {
    AnimationState* s = GetState(stateName);
    return s ? s->clip.get() : nullptr;
}

AnimationState* Animation::Find(std::string_view stateName, const char* call) {
    AnimationState* s = GetState(stateName);
    if (!s) Log::Error("Animation on '", gameObject()->name, "': ", call, ": no clip named '", stateName, "'");
    return s;
}

// The first setting that isn't Default wins: the state's, then the component's, then the clip's,
// then Once.
AnimationWrapMode Animation::WrapOf(const AnimationState& s) const {
    AnimationWrapMode m = s.wrapMode;
    if (m == AnimationWrapMode::Default) m = wrapMode;
    if (m == AnimationWrapMode::Default && s.clip) m = s.clip->wrapMode;
    return m == AnimationWrapMode::Default ? AnimationWrapMode::Once : m;
}

namespace {} // namespace

void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.ending = false;
    s.fading = false;
}

namespace {

anim_detail::PlayWrap PlayWrapOf(AnimationWrapMode m) {
    switch (m) {
    case AnimationWrapMode::Loop:
        return anim_detail::PlayWrap::Loop;
    case AnimationWrapMode::PingPong:
        return anim_detail::PlayWrap::PingPong;
    // Once and ClampForever are sampled alike, held at the ends; they differ only in Tick, which
    // stops a Once state there.
    default:
        return anim_detail::PlayWrap::Clamp;
    }
}

} // namespace

bool Animation::Play() {
    EnsureStates();
    if (!clip) {
        Log::Error("Animation on '", gameObject()->name, "': Play with no default clip");
        return false;
    }
    return Play(clip->name);
}

bool Animation::Play(std::string_view stateName) {
    AnimationState* s = Find(stateName, "Play");
    if (!s) return false;
    for (auto& o : states_)
        if (o.get() != s) StopState(*o);
    // Only a state that was off becomes fresh. One already playing keeps its time, and its start
    // events aren't due again.
    if (!s->enabled) {
        s->enabled = true;
        s->fresh = true;
    }
    s->weight = 1;
    s->fading = false;
    return true;
}

void Animation::CrossFade(std::string_view stateName, float fadeLength) {
    if (fadeLength <= 0) {
        Play(stateName);
        return;
    }
    AnimationState* s = Find(stateName, "CrossFade");
    if (!s) return;
    // Weight per second: a fadeLength of 0.25 gives a rate of 4, so a frame of 0.1 s moves the
    // weight by 0.4.
    const float rate = 1.0f / fadeLength;
    for (auto& o : states_) {
        if (o.get() == s || !o->enabled) continue;
        o->fading = true;
        o->fadeTarget = 0;
        o->fadeRate = rate;
    }
    // A state still fading out keeps its present weight and turns back up from there, so the pose
    // doesn't jump.
    if (!s->enabled) {
        s->enabled = true;
        s->fresh = true;
        s->weight = 0;
    }
    s->fading = true;
    s->fadeTarget = 1;
    s->fadeRate = rate;
}

void Animation::Stop() {
    EnsureStates();
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view stateName) {
    if (AnimationState* s = Find(stateName, "Stop")) StopState(*s);
}

void Animation::Rewind() {
    EnsureStates();
    for (auto& s : states_) {
        s->time = 0;
        s->fresh = true;
    }
}

void Animation::Rewind(std::string_view stateName) {
    if (AnimationState* s = Find(stateName, "Rewind")) {
        s->time = 0;
        s->fresh = true;
    }
}

// No EnsureStates is needed here: a state that hasn't been built can't be playing.
bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view stateName) const {
    for (const auto& s : states_)
        if (s->name == stateName) return s->enabled;
    return false;
}

void Animation::OnEnable() {
    anim_detail::Register(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    anim_detail::Unregister(this);
    // Switching the object off (not just the component) ends what played; the next activation starts over.
    if (!gameObject()->activeInHierarchy()) Stop();
}

void Animation::Tick() {
    EnsureStates();
    const float dt = Time::deltaTime();
    bool any = false;
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        // Game code can clear enabled directly, so a fade left over from before is dropped here.
        s.fading = s.fading && s.enabled;
        if (!s.enabled) continue;
        any = true;
        if (s.fading) {
            const float step = s.fadeRate * std::fabs(dt);
            s.weight = s.weight < s.fadeTarget ? std::min(s.fadeTarget, s.weight + step)
                                               : std::max(s.fadeTarget, s.weight - step);
            // The exact comparison works because min and max return the target itself once the
            // step reaches it.
            if (s.weight == s.fadeTarget) {
                s.fading = false;
                s.ending = s.fadeTarget <= 0;
            }
        }
        if (!s.clip) continue;
        const AnimationWrapMode mode = WrapOf(s);
        const double t0 = s.time;
        const double t1 = t0 + static_cast<double>(dt) * s.speed;
        // Events are queued for the span from t0 to t1 before fresh is cleared, so an event right
        // at the start still counts on the first frame.
        anim_detail::QueueEvents(s.clip, PlayWrapOf(mode), t0, t1, s.fresh, gameObject());
        s.time = static_cast<float>(t1);
        s.fresh = false;
    }
    if (!any) return;

    float total = 0;
    for (const auto& s : states_)
        if (s->enabled && s->clip) total += s->weight;
    // Weights adding up to more than 1 are scaled down: 1 and 0.5 become about 0.67 and 0.33. A
    // smaller sum is left as it is.
    const float norm = total > 1 ? 1 / total : 1;
    pose_->BeginFrame();
    pose_->BeginLayer();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled || !s.clip) continue;
        // Binding waits until a state first plays, and is done again when its clip was exchanged.
        if (s.boundClip != s.clip || s.binding < 0) {
            if (!poseRooted_) {
                pose_->Reset(gameObject());
                poseRooted_ = true;
            }
            s.binding = pose_->Bind(s.clip, "Animation");
            s.boundClip = s.clip;
        }
        pose_->Accumulate(s.binding, anim_detail::ClipTime(PlayWrapOf(WrapOf(s)), s.time, s.clip->length),
                          s.weight * norm);
    }
    pose_->CommitLayer(1);
    if (!pose_->Apply(false, this)) return;

    // Played to the end (once), or faded out: stopped and rewound, the last pose left in place.
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        // Checked after the pose is applied, so the last frame is still written. Played backward,
        // a Once state ends at time 0, so it needs a later start time to show anything.
        bool ended = s.ending;
        if (s.clip && WrapOf(s) == AnimationWrapMode::Once)
            ended = ended || (s.speed >= 0 ? s.time >= s.clip->length : s.time <= 0);
        if (ended) StopState(s);
    }
}
