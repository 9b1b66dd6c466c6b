// Clip time, event passes, event delivery and the animation phase of the frame.
#include "engine/anim/detail/Playback.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/detail/AnimJson.h"
#include "engine/core/Core.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/FileRead.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace anim_detail {

// Maps an unbounded play time into 0..length. A length that isn't above zero, NaN included, gives
// 0, so the divisions below never see a zero length.
float ClipTime(PlayWrap wrap, double time, float length) {
    if (!(length > 0)) return 0;
    const double L = length;
    switch (wrap) {
    case PlayWrap::Clamp:
        return static_cast<float>(std::clamp(time, 0.0, L));
    case PlayWrap::Loop: {
        // Floor, not truncation, keeps negative times in range: with a length of 2, time 5 gives 1
        // and time -0.5 gives 1.5. A time exactly on the length gives 0, not 2. The clamp then
        // only absorbs rounding error.
        double r = time - std::floor(time / L) * L;
        return static_cast<float>(std::clamp(r, 0.0, L));
    }
    case PlayWrap::PingPong: {
        // One period is there and back, so twice the length. With a length of 2, time 3 leaves r =
        // 3, past the turn, and folds back to 4 - 3 = 1.
        double r = time - std::floor(time / (2 * L)) * (2 * L);
        r = r > L ? 2 * L - r : r;
        return static_cast<float>(std::clamp(r, 0.0, L));
    }
    }
    return 0;
}

namespace {

// One event waiting to be fired. The shared clip pointer keeps the event list alive until then,
// and the receiver is a reference that can be tested for destruction, since earlier events may
// destroy it.
struct PendingEvent {
    RefBase receiver;
    std::shared_ptr<AnimationClip> clip;
    int index;
};

// The state shared by all players: who is updated, and which events wait. `animators` and
// `animations` are the live lists, and the pass vectors are the copies that RunPass iterates.
struct System {
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animation>> animations;
    // Reused every frame, so the phase allocates nothing once warm.
    std::vector<Ref<Animator>> animatorPass;
    std::vector<Ref<Animation>> animationPass;
    std::vector<PendingEvent> queue, firing;
};

// A function-local static is built on first use, so the state exists whenever a player or hook
// first asks for it.
System& S() {
    static System s;
    return s;
}

// Events of the clip between two clip times, walking from `a` to `b`: (a, b], or [a, b] when the
// start counts too; downward when b < a.
void QueueRange(const std::shared_ptr<AnimationClip>& clip, float a, float b, bool includeA, const Object* receiver) {
    // The open start keeps an event on a frame boundary from firing twice: with an event at 0.5,
    // the step 0.4 to 0.5 takes it and 0.5 to 0.6 doesn't. Events are queued in index order, which
    // is the order of passing as long as the list is sorted by time.
    const auto& ev = clip->events();
    auto& q = S().queue;
    if (a <= b) {
        for (size_t i = 0; i < ev.size(); ++i) {
            const float t = ev[i].time;
            if ((t > a || (includeA && t == a)) && t <= b) q.push_back({RefBase(receiver), clip, static_cast<int>(i)});
        }
    } else {
        for (size_t i = ev.size(); i-- > 0;) {
            const float t = ev[i].time;
            if ((t < a || (includeA && t == a)) && t >= b) q.push_back({RefBase(receiver), clip, static_cast<int>(i)});
        }
    }
}

} // namespace

// Splits the step from `from` to `to` into laps and hands each one to QueueRange in clip time.
// Nothing is called here; FireQueuedEvents does that later.
void QueueEvents(const std::shared_ptr<AnimationClip>& clip, PlayWrap wrap, double from, double to, bool includeStart,
                 const Object* receiver) {
    if (!clip || clip->events().empty()) return;
    if (from == to && !includeStart) return;
    const float length = clip->length;
    // A clip without length has no range to walk, so only the first update of a play queues
    // anything, namely the events at time 0.
    if (!(length > 0)) {
        if (includeStart) QueueRange(clip, 0, 0, true, receiver);
        return;
    }
    const double L = length;
    const bool forward = to >= from;
    // Time within the lap that starts at `base`. The clamp turns a `to` beyond this lap into the
    // lap's end, and one before it into the lap's start.
    auto local = [&](double t, double base) { return static_cast<float>(std::clamp(t - base, 0.0, L)); };

    if (wrap == PlayWrap::Clamp) {
        // Past the end both times pin to the length, so the range is empty and the last event
        // doesn't repeat: with length 1, 0.9 to 1.2 walks (0.9, 1] and 1.2 to 1.5 walks (1, 1].
        QueueRange(clip, ClipTime(wrap, from, length), ClipTime(wrap, to, length), includeStart, receiver);
        return;
    }
    // A time's lap counts forward (a lap's end belongs to the next lap) or backward (its start
    // belongs to the previous one); one rule for both frames that share a boundary.
    auto lapUp = [&](double t) { return std::floor(t / L); };
    auto lapDown = [&](double t) { return std::ceil(t / L) - 1; };
    if (wrap == PlayWrap::Loop) {
        // Entering a lap passes its start: the clip jumps from its end back to 0.
        if (forward) {
            // With length 1, a step from 0.8 to 2.3 walks (0.8, 1], [0, 1] and [0, 0.3]. A step
            // ending exactly on 1 also walks [0, 0], so events at 0 are taken there, and the next
            // step starts after them.
            double k = lapUp(from);
            float start = local(from, k * L);
            bool inclusive = includeStart;
            for (int pass = 0; pass < kMaxPasses; ++pass) {
                QueueRange(clip, start, local(to, k * L), inclusive, receiver);
                if (lapUp(to) <= k) break;
                k += 1;
                start = 0;
                inclusive = true;
            }
        } else {
            // The mirror case: each earlier lap is entered at its end. With length 1, a step from
            // 0.3 to -0.2 walks 0.3 down to 0, then 1 down to 0.8, both ends of the second range
            // included.
            double k = lapDown(from);
            float start = local(from, k * L);
            bool inclusive = includeStart;
            for (int pass = 0; pass < kMaxPasses; ++pass) {
                QueueRange(clip, start, local(to, k * L), inclusive, receiver);
                if (lapDown(to) >= k) break;
                k -= 1;
                start = length;
                inclusive = true;
            }
        }
        return;
    }
    // Ping-pong: half laps alternate direction; a turn is passed once, at the end of a half lap.
    auto pos = [&](double h, double t) {
        // Even half laps run up and odd ones run down; fabs makes this hold for negative half laps
        // too. With length 2, time 3 lies in half lap 1 with u = 1, so the position is 2 - 1 = 1.
        float u = local(t, h * L);
        return std::fmod(std::fabs(h), 2.0) == 0 ? u : length - u;
    };
    if (forward) {
        double h = lapUp(from);
        double lo = from;
        bool inclusive = includeStart;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const double hi = std::min(to, (h + 1) * L);
            QueueRange(clip, pos(h, lo), pos(h, hi), inclusive, receiver);
            if (lapUp(to) <= h) break;
            h += 1;
            lo = h * L;
            // The turn was already taken as the end of the previous half lap, so the next one
            // leaves it out. With length 1, 0.8 to 1.3 walks (0.8, 1] up, then from 1 down to 0.7
            // without the 1.
            inclusive = false;
        }
    } else {
        double h = lapDown(from);
        double hi = from;
        bool inclusive = includeStart;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const double lo = std::max(to, h * L);
            QueueRange(clip, pos(h, hi), pos(h, lo), inclusive, receiver);
            if (lapDown(to) >= h) break;
            hi = h * L;
            h -= 1;
            inclusive = false;
        }
    }
}

namespace {

// Delivers one event to each component of the receiver whose class has an operation of that name.
// An object that is gone or inactive by now drops the event silently.
void Fire(const PendingEvent& p) {
    auto* go = dynamic_cast<GameObject*>(p.receiver.GetObject());
    if (!go || !go->activeInHierarchy()) return;
    const AnimationEvent& e = p.clip->events()[static_cast<size_t>(p.index)];
    // References are collected first because a called operation may add or destroy components
    // while the loop runs; each one is checked again before use.
    std::vector<RefBase> comps;
    for (Component* c : go->GetComponents()) comps.emplace_back(c);
    int received = 0;
    for (const RefBase& r : comps) {
        auto* c = static_cast<Component*>(r.GetObject());
        if (!c || c->IsBeingDestroyed()) continue;
        const OpInfo* op = c->GetClass().FindOp(e.functionName);
        if (!op) continue;
        // Counted before the argument is checked, so a receiver with an unsupported argument type
        // logs that error alone and not "no receiver" as well.
        ++received;
        Value arg;
        switch (op->arg) {
        case ValueKind::None:
            break;
        case ValueKind::Int:
            arg = Value(e.intParameter);
            break;
        case ValueKind::Float:
            arg = Value(e.floatParameter);
            break;
        case ValueKind::String:
            arg = Value(e.stringParameter);
            break;
        case ValueKind::Bool:
            arg = Value(e.intParameter != 0);
            break;
        default:
            Log::Error("AnimationEvent '", e.functionName, "' of clip '", p.clip->name, "' can't call ",
                       c->GetClass().name, ".", e.functionName, ": it takes a ", ValueKindName(op->arg),
                       ", which animation events don't carry (object '", go->name, "')");
            continue;
        }
        if (op->isRoutine) {
            // A routine needs a Behaviour to run on; for another kind of component nothing is
            // started.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartCoroutine(op->routine(c, arg), e.functionName);
        } else {
            op->call(c, arg);
        }
        // `go` is a raw pointer and dangles once the object is destroyed, so neither the loop nor
        // the message below may go on using it.
        if (p.receiver.IsNull()) return; // the call destroyed the object outright
    }
    if (received == 0)
        Log::Error("AnimationEvent '", e.functionName, "' of clip '", p.clip->name, "' has no receiver on object '",
                   go->name, "'");
}

} // namespace

// The swap leaves `queue` empty and able to take new events while `firing` is iterated. Anything
// queued meanwhile waits for the next call. Clearing keeps the capacity of both vectors.
void FireQueuedEvents() {
    System& s = S();
    if (s.queue.empty()) return;
    // Firing may make an animator queue again (it can't evaluate from inside an op, but stay safe).
    s.firing.swap(s.queue);
    for (const PendingEvent& p : s.firing) Fire(p);
    s.firing.clear();
}

// Appends without looking for a duplicate, so a player must register once per Unregister; listed
// twice, it would tick twice a pass.
void Register(Animator* a) { S().animators.emplace_back(a); }
void Register(Animation* a) { S().animations.emplace_back(a); }

// Erasing keeps the order of the others, and a player that isn't listed is ignored. This may run
// during a pass, because RunPass iterates its own copy.
void Unregister(Animator* a) {
    auto& v = S().animators;
    auto it = std::find(v.begin(), v.end(), a);
    if (it != v.end()) v.erase(it);
}

void Unregister(Animation* a) {
    auto& v = S().animations;
    auto it = std::find(v.begin(), v.end(), a);
    if (it != v.end()) v.erase(it);
}

// Lets the RunPass template reach either player's Tick through one overloaded name.
struct PlayerAccess {
    static void Tick(Animator* a) { a->Tick(); }
    static void Tick(Animation* a) { a->Tick(); }
};

namespace {

template <typename T> void RunPass(std::vector<Ref<T>>& live, std::vector<Ref<T>>& pass) {
    // Destroyed players drop out; a player enabled during the pass waits for the next frame.
    live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<T>& r) { return r.IsNull(); }), live.end());
    // Ticks and events can register or unregister players, which changes `live` and could move its
    // storage; the copy stays put.
    pass.assign(live.begin(), live.end());
    for (const Ref<T>& r : pass) {
        T* p = r.get();
        // Checked at its turn, not when copied: an event fired for an earlier player may have
        // destroyed or disabled this one.
        if (!p || !p->isActiveAndEnabled()) continue;
        PlayerAccess::Tick(p);
        // Fired after each player's Tick has returned, so its events are delivered before the next
        // player ticks.
        FireQueuedEvents();
    }
    pass.clear();
}

// All Animators tick before the first Animation does.
void AnimationPhase() {
    System& s = S();
    RunPass(s.animators, s.animatorPass);
    RunPass(s.animations, s.animationPass);
}

// Drops players and undelivered events alike; a player has to register again to be updated.
void ResetAll() {
    System& s = S();
    s.animators.clear();
    s.animations.clear();
    s.animatorPass.clear();
    s.animationPass.clear();
    s.queue.clear();
    s.firing.clear();
}

// `ok` is the only sign of failure. An empty string may also be the content of an empty file, so
// callers must test the flag.
std::string ReadFile(const std::string& fullPath, bool& ok) {
    std::string text, why;
    ok = ReadWholeFile(fullPath, FileLimits::kAsset, text, why);
    if (!ok) Log::Error(fullPath, ": ", why);
    return text;
}

// One instance per asset type gives each a plain function pointer that RegisterLoader can take. A
// file that can't be read yields null, with the reason already logged by ReadFile.
template <typename A> std::shared_ptr<Asset> LoadFile(const std::string& fullPath) {
    bool ok = false;
    std::string text = ReadFile(fullPath, ok);
    if (!ok) return nullptr;
    return A::FromJson(text, fullPath);
}

// The module joins the frame and the asset loaders before any scene can name a controller.
[[maybe_unused]] const bool kInstalled = [] {
    // Runs as the initialiser of a constant that nothing reads, so loading the module is enough
    // and no start-up call is needed.
    AssetDatabase::RegisterLoader(AnimationClip::AssetTypeName(), &LoadFile<AnimationClip>);
    AssetDatabase::RegisterLoader(AnimatorController::AssetTypeName(), &LoadFile<AnimatorController>);
    EngineHooks::Add(EnginePhase::Animation, &AnimationPhase);
    EngineHooks::Add(EnginePhase::Reset, &ResetAll);
    return true;
}();

} // namespace

} // namespace anim_detail
