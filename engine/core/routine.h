#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { co_await Wait(2.0f); hide(); co_await NextFrame(); ... }
//   handle_ = startRoutine(Blink());
//
// A routine runs at once up to its first wait. Waits use game time (scaled, so time
// scale 0 holds them) unless stated; every wait lasts at least one frame. A routine
// ends with its component's destruction or its object's deactivation. Write routines
// as member functions, never as capturing lambdas (the lambda would die first).
#include <cstdint>
#include <functional>

#include "engine/core/std_compat.h"

namespace engine {

class Scheduler;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        Routine get_return_object() {
            return Routine(compat::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler.
    compat::coroutine_handle<promise_type> release() {
        auto h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(compat::coroutine_handle<promise_type> h) : h_(h) {}
    compat::coroutine_handle<promise_type> h_;
};

/// Identifies a started routine. Stopping an ended routine, or an empty handle, is harmless.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
};

/// Waits `seconds` of game time.
struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(compat::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled (real) time; runs while the game is paused.
struct WaitRealtime {
    double seconds;
    explicit WaitRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(compat::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(compat::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

/// Waits until `condition` holds; tested once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(compat::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

/// A delayed or repeating call scheduled on a component.
struct InvokeHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
};

} // namespace engine
