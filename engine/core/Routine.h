// Routines: behaviours' resumable procedures on C++20 coroutines, and the waits they can make.
//
//   Routine Door::OpenSlowly() {
//       co_await WaitForSeconds(0.5f);
//       while (angle < 90) { angle += 1; co_await nullptr; } // one frame
//   }
//   StartCoroutine(OpenSlowly(), "OpenSlowly");
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // co_await nullptr waits one frame; everything else is awaited as it is.
        struct NextFrame;
        NextFrame await_transform(std::nullptr_t) noexcept;
        template <typename A> A&& await_transform(A&& a) noexcept { return static_cast<A&&>(a); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine(); // a routine never started is simply dropped

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await OtherRoutine(): runs it as a routine of the same behaviour and waits until it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// A started routine; empty when the start was refused. co_await it to wait until it ends.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool isRunning() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return !isRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

namespace core_detail {
enum class WaitKind { None, Frames, Seconds, RealSeconds, FixedStep, EndOfFrame, Condition, Routine };
void SetWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> cond = {});
} // namespace core_detail

// co_await nullptr and co_await WaitForNextFrame() wait one frame.
struct WaitForFrames {
    int frames = 1;
    explicit WaitForFrames(int n) : frames(n < 1 ? 1 : n) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { core_detail::SetWait(h, core_detail::WaitKind::Frames, frames); }
    void await_resume() const noexcept {}
};
struct WaitForNextFrame : WaitForFrames {
    WaitForNextFrame() : WaitForFrames(1) {}
};

// Game seconds (scaled by the time scale). A wait of 0 still yields one frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { core_detail::SetWait(h, core_detail::WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Real seconds: runs on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        core_detail::SetWait(h, core_detail::WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// The next fixed step, after FixedUpdate.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { core_detail::SetWait(h, core_detail::WaitKind::FixedStep, 0); }
    void await_resume() const noexcept {}
};

// The end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { core_detail::SetWait(h, core_detail::WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        core_detail::SetWait(h, core_detail::WaitKind::Condition, 0, condition);
    }
    void await_resume() const noexcept {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

struct Routine::promise_type::NextFrame : WaitForNextFrame {};
inline Routine::promise_type::NextFrame Routine::promise_type::await_transform(std::nullptr_t) noexcept { return {}; }
