// Timed sequences: eager C++20 coroutines that wait on game time (`co_await seconds(x)`) or one
// frame.
#pragma once

#include <exception>
#include <utility>

#include "platform/engine/coroutine.hpp"

namespace br {

// What a suspended sequence waits for; read by the scheduler right after each suspension.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame } kind = Kind::None;
    double seconds = 0.0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Eager: the first step runs inside the call that creates the sequence.
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    const RoutineWait& wait() const { return handle_.promise().wait; }
    void resume() {
        handle_.promise().wait = {};
        handle_.resume();
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// `co_await seconds(x)`: resume once x seconds of game time have passed (0: in the next frame).
struct seconds {
    double amount;
    explicit seconds(double s) : amount(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, amount};
    }
    void await_resume() const noexcept {}
};

// `co_await next_frame()`: resume in the next frame.
struct next_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0};
    }
    void await_resume() const noexcept {}
};

}  // namespace br
