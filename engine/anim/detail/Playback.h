// Clip time, event passes and the per-frame update of every player (internal to engine/anim).
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

#include <memory>

class Animator;
class Animation;

namespace anim_detail {

enum class PlayWrap { Clamp, Loop, PingPong };

// Where in the clip a play time (seconds, unbounded) falls.
float ClipTime(PlayWrap wrap, double time, float length);

// Queues the clip's events passed between two play times, in the order they are passed: each
// event once per pass over its time, on loops and ping-pong turns too. `includeStart` also takes
// the events at the first time (the first update of a fresh play). A long jump is cut to
// kMaxPasses laps.
void QueueEvents(const std::shared_ptr<AnimationClip>& clip, PlayWrap wrap, double from, double to, bool includeStart,
                 const Object* receiver);
inline constexpr int kMaxPasses = 64;

// Calls the queued events' operations on their receivers, then forgets them.
void FireQueuedEvents();

// The players the animation phase updates, in the order they were enabled.
void Register(Animator* a);
void Unregister(Animator* a);
void Register(Animation* a);
void Unregister(Animation* a);

} // namespace anim_detail
