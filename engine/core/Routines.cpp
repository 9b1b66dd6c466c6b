// The routine scheduler and delayed calls.
#include "engine/core/Log.h"
#include "engine/core/internal/World.h"

#include <algorithm>

using core_detail::WaitKind;

// ---------------------------------------------------------------- Routine objects

Routine& Routine::operator=(Routine&& o) noexcept {
    // Self-assignment would destroy the frame and then keep a handle to it, hence the check.
    // Otherwise the frame held so far goes first, since a Routine owns the one it holds.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // The exception is logged and not rethrown, so the coroutine moves on to its final suspend
    // point. Resume then finishes it like one that returned, and its waiters go on. A child
    // awaited directly is started with an empty name, so its message carries none.
    Log::Error("A routine", state && !state->name.empty() ? " '" + state->name + "'" : std::string(),
               " ended with an exception.");
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* ps = parent.promise().state;
    if (ps && ps->stopRequested) return true; // stopped: it ends here, the child never starts
    if (!ps || !ps->host) return false;
    // The child runs inside this call up to its first wait, so it can be over before the parent
    // has recorded any wait.
    Coroutine c = World::Get().StartRoutine(ps->host, std::move(child), {});
    if (!c.isRunning()) return false; // ended (or was refused) at once: go on without waiting
    ps->wait = WaitKind::Routine;
    ps->awaited = c.state();
    // awaited tells what ends the wait; child tells Kill what to stop along with the parent.
    // Coroutine::await_suspend sets only awaited, so stopping a routine that waits on a started
    // Coroutine leaves that one running.
    ps->child = c.state();
    c.state()->waiters.push_back(ps->self);
    return true;
}

// An empty Coroutine counts as not running, so awaiting a refused start goes on at once.
bool Coroutine::isRunning() const { return state_ && !state_->done; }

void Coroutine::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->wait = WaitKind::Routine;
    s->awaited = state_;
    state_->waiters.push_back(s->self);
}

// Only records what the suspending routine waits for; ProcessRoutines compares these values later
// and does the resuming.
void core_detail::SetWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> cond) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    World& w = World::Get();
    s->wait = kind;
    s->condition = {};
    switch (kind) {
    case WaitKind::Frames:
        s->resumeFrame = w.frame + static_cast<int64_t>(amount);
        break;
    case WaitKind::Seconds:
        // Both limits must be met. At frame 100 and time 2.0, a wait of 0.5 sets frame 101 and
        // time 2.5; a wait of 0 sets time 2.0 and is held back by the frame alone.
        s->resumeFrame = w.frame + 1;
        s->resumeTime = (w.inFixedStep ? w.fixedTime : w.time) + amount;
        break;
    case WaitKind::RealSeconds:
        s->resumeFrame = w.frame + 1;
        s->resumeTime = w.realtime + amount;
        break;
    case WaitKind::FixedStep:
        s->resumeFixedStep = w.fixedSteps + 1;
        break;
    case WaitKind::EndOfFrame:
        // A wait begun inside the end-of-frame phase goes to the next frame; with the current one
        // it could come due again within the same phase.
        s->resumeFrame = w.inEndOfFrame ? w.frame + 1 : w.frame;
        break;
    case WaitKind::Condition:
        s->resumeFrame = w.frame + 1;
        s->condition = std::move(cond);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- scheduler

Coroutine World::StartRoutine(Behaviour* host, Routine routine, const std::string& name) {
    if (!routine.valid()) return {};
    GameObject* go = host->gameObject();
    if (!go || !go->activeInHierarchy() || go->destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '", go ? go->name : std::string("?"),
                   "' is inactive!");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    // Has to be set before the first resume, because SetWait and the awaiters reach the state
    // through the promise.
    s->handle.promise().state = s.get();
    s->host = host;
    s->name = name;
    s->self = s;
    routines.push_back(s);
    ++host->routineCount_;
    Resume(s);
    return Coroutine(s);
}

// A coroutine frame must not be destroyed while its body executes. The running flag makes Stop
// leave just a request, which is honoured here once the body has suspended. The final suspend
// point keeps an ended frame in existence, so done() can still be asked.
void World::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    s->wait = WaitKind::None;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) {
        Finish(s);
    } else if (s->stopRequested) {
        Kill(s);
    }
}

void World::Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // Set before the frame is destroyed: destructors of the routine's locals run then and may call
    // back into the scheduler, where done turns them away.
    s->done = true;
    if (s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
    if (s->host) --s->host->routineCount_;
    s->host = nullptr;
    s->awaited.reset();
    s->child.reset();
    // Whoever waits on it goes on at once, in this same phase.
    auto waiters = std::move(s->waiters);
    for (auto& wk : waiters) {
        auto w = wk.lock();
        // The entry may be out of date: the waiter can have been stopped, or be waiting for
        // something else by now.
        if (w && !w->done && w->wait == WaitKind::Routine && w->awaited == s) {
            w->awaited.reset();
            w->child.reset();
            Resume(w);
        }
    }
}

void World::Kill(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // Finish clears s->child, so it is copied first. The parent is done before the child stops,
    // which keeps the child's own Finish from resuming it.
    std::shared_ptr<RoutineState> child = s->child;
    Finish(s);
    if (child) Stop(child);
}

void World::Stop(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    if (s->running) {
        s->stopRequested = true; // ends when it next waits
        return;
    }
    Kill(s);
}

void World::StopRoutinesOf(Behaviour* host) {
    if (host->routineCount_ <= 0) return;
    // Collected before stopping, because Stop can resume waiters, and those can start routines and
    // grow the list being walked.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& s : routines)
        if (!s->done && s->host == host) mine.push_back(s);
    for (auto& s : mine) Stop(s);
    // Routines that asked to stop while running still belong to the host until they wait; they must
    // not outlive it.
    for (auto& s : mine)
        if (!s->done && s->stopRequested && s->host == host) s->host = nullptr;
}

void World::ProcessRoutines(WaitKind phase) {
    // Routines started during the pass lie beyond count and are left for a later pass; they have
    // already run up to their first wait.
    size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        RoutineState* s = routines[i].get(); // a shared copy only for those that resume
        if (s->done || s->running) continue;
        bool due = false;
        switch (phase) {
        case WaitKind::FixedStep:
            due = s->wait == WaitKind::FixedStep && fixedSteps >= s->resumeFixedStep;
            break;
        case WaitKind::EndOfFrame:
            due = s->wait == WaitKind::EndOfFrame && frame >= s->resumeFrame;
            break;
        default:
            switch (s->wait) {
            case WaitKind::Frames:
                due = frame >= s->resumeFrame;
                break;
            case WaitKind::Seconds:
                due = frame >= s->resumeFrame && time >= s->resumeTime;
                break;
            case WaitKind::RealSeconds:
                due = frame >= s->resumeFrame && realtime >= s->resumeTime;
                break;
            case WaitKind::Condition:
                // The frame is tested first, so the condition isn't called in the frame the wait
                // began. An empty condition counts as met.
                due = frame >= s->resumeFrame && (!s->condition || s->condition());
                break;
            // Waits on another routine are not polled; Finish resumes those.
            default:
                break;
            }
        }
        // The condition just called can itself have stopped this routine, so done is read again.
        if (due && !s->done) {
            // The resumed body can start routines and so move the elements of the list. Resume
            // works on a reference, which must not point into it.
            std::shared_ptr<RoutineState> keep = routines[i];
            Resume(keep);
        }
    }
}

// ---------------------------------------------------------------- delayed calls

void World::ProcessInvokes() {
    if (invokes.empty()) return;
    // Works on copies, since the calls can add and cancel entries. Calls scheduled meanwhile, even
    // with no delay, wait for a later pass.
    std::vector<Invocation> due;
    for (auto& inv : invokes)
        if (inv.due <= time) due.push_back(inv);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(),
              [](const Invocation& a, const Invocation& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& d : due) {
        // Gone when an earlier call of this batch cancelled it.
        auto it = std::find_if(invokes.begin(), invokes.end(), [&](const Invocation& x) { return x.seq == d.seq; });
        if (it == invokes.end()) continue;
        if (it->rate > 0) {
            // With due 1.0 and rate 0.1, a pass at time 1.05 gives 1.1. At time 1.35 the sum 1.1
            // is already past, so the next call is set to 1.45 and the missed ones are dropped.
            it->due += it->rate;
            if (it->due <= time) it->due = time + it->rate; // at most one call a frame
        } else {
            // Removed before the call is made, so the operation can schedule itself again and
            // IsInvoking no longer counts this entry.
            invokes.erase(it);
        }
        auto* target = static_cast<Behaviour*>(d.target.GetObject());
        if (!target || target->IsBeingDestroyed()) continue;
        const OpInfo* op = target->GetClass().FindOp(d.op);
        if (!op) continue; // reported when scheduled
        if (op->isRoutine)
            target->StartCoroutine(op->routine(target, Value{}), d.op);
        else
            op->call(target, Value{});
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const Invocation& x) { return x.target.IsNull(); }),
                  invokes.end());
}

// ---------------------------------------------------------------- Behaviour's routine and delayed-call API

Coroutine Behaviour::StartCoroutine(Routine routine, const std::string& name) {
    return World::Get().StartRoutine(this, std::move(routine), name);
}

Coroutine Behaviour::StartCoroutine(const std::string& opName, const Value& arg) {
    const OpInfo* op = GetClass().FindOp(opName);
    if (!op || !op->isRoutine) {
        Log::Error("Coroutine '", opName, "' couldn't be started: ", GetClass().name, " has no such routine.");
        return {};
    }
    // An operation that takes no argument skips this check, whatever was passed.
    if (op->arg != ValueKind::None && !arg.ConvertsTo(op->arg)) {
        Log::Error("Coroutine '", opName, "' of ", GetClass().name, " needs a ", ValueKindName(op->arg), " argument.");
        return {};
    }
    return World::Get().StartRoutine(this, op->routine(this, arg), opName);
}

void Behaviour::StopCoroutine(const std::string& name) {
    World& w = World::Get();
    if (routineCount_ <= 0) return;
    std::vector<std::shared_ptr<RoutineState>> hits;
    for (auto& s : w.routines)
        if (!s->done && s->host == this && s->name == name) hits.push_back(s);
    for (auto& s : hits) w.Stop(s);
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    // Finish clears the host, so stopping a finished routine does nothing, as does stopping one of
    // another behaviour.
    if (routine.state() && routine.state()->host == this) World::Get().Stop(routine.state());
}

void Behaviour::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

void Behaviour::Invoke(const std::string& op, float delay) {
    const OpInfo* info = GetClass().FindOp(op);
    if (!info || info->arg != ValueKind::None) {
        Log::Error("Trying to Invoke method: ", GetClass().name, ".", op, " couldn't be called.");
        return;
    }
    World& w = World::Get();
    // A negative delay counts as 0. The rate of 0 marks a single call for ProcessInvokes.
    w.invokes.push_back({RefBase(this), op, w.time + std::max(0.0f, delay), 0.0f, w.nextSeq++});
}

void Behaviour::InvokeRepeating(const std::string& op, float delay, float repeatRate) {
    const OpInfo* info = GetClass().FindOp(op);
    if (!info || info->arg != ValueKind::None) {
        Log::Error("Trying to Invoke method: ", GetClass().name, ".", op, " couldn't be called.");
        return;
    }
    if (repeatRate <= 0) {
        Log::Error("InvokeRepeating ", GetClass().name, ".", op, ": the repeat rate must be above 0.");
        return;
    }
    World& w = World::Get();
    w.invokes.push_back({RefBase(this), op, w.time + std::max(0.0f, delay), repeatRate, w.nextSeq++});
}

void Behaviour::CancelInvoke() {
    auto& inv = World::Get().invokes;
    // This also cancels calls of the batch ProcessInvokes is working through, as it looks each one
    // up here before making it.
    inv.erase(std::remove_if(inv.begin(), inv.end(), [&](const auto& x) { return x.target.GetObject() == this; }),
              inv.end());
}

void Behaviour::CancelInvoke(const std::string& op) {
    auto& inv = World::Get().invokes;
    inv.erase(std::remove_if(inv.begin(), inv.end(),
                             [&](const auto& x) { return x.target.GetObject() == this && x.op == op; }),
              inv.end());
}

bool Behaviour::IsInvoking() const {
    auto& inv = World::Get().invokes;
    return std::any_of(inv.begin(), inv.end(), [&](const auto& x) { return x.target.GetObject() == this; });
}

bool Behaviour::IsInvoking(const std::string& op) const {
    auto& inv = World::Get().invokes;
    return std::any_of(inv.begin(), inv.end(),
                       [&](const auto& x) { return x.target.GetObject() == this && x.op == op; });
}
