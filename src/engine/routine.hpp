// Cooperative per-frame routines as C++20 coroutines. A routine is started by a component
// (Component::startRoutine); its first step runs at once, later steps once per frame after the
// per-frame hooks, and it ends with its owner. The engine resumes routines only through
// Routine::resume.
//
//   Routine fade(OpacityGroup& group) {
//       for (float a = 0; a < 1; a += 0.04f) { group.setAlpha(a); co_await nextFrame(); }
//       co_await seconds(0.5f);
//       co_await otherRoutine();   // runs another routine to its end
//   }
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/coroutine.hpp"

namespace gloam::engine {

class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // What the outermost routine waits for; shared by the routines it awaits.
    struct Wait {
        enum class Kind { None, Frame, Seconds, Until };
        Kind kind = Kind::None;
        std::int64_t frame = 0;  // the earliest frame to go on in
        double time = 0;         // Seconds: the game time to reach
        std::function<bool()> until;
        coro::coroutine_handle<> leaf;  // the innermost suspended routine
        // A routine to run at once, handed over by the one that just suspended: the child it
        // awaits, or the parent of one that ended.
        coro::coroutine_handle<> next;
    };

    // Resumes a suspended routine and runs on through the routines it hands over to, until one
    // waits for a later frame or the outermost ends. Hand-overs go through this loop rather than
    // through a coroutine returned from await_suspend, which needs tail calls that not every
    // WebAssembly engine has.
    static void resume(coro::coroutine_handle<> routine, Wait& wait) {
        while (routine) {
            wait.next = {};
            routine.resume();
            routine = std::exchange(wait.next, {});
        }
    }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept {
            auto& promise = h.promise();
            if (promise.continuation && promise.wait) promise.wait->next = promise.continuation;
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        Wait* wait = nullptr;
        coro::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    auto operator co_await() && {
        struct Awaiter {
            Handle child;
            bool await_ready() { return !child || child.done(); }
            void await_suspend(Handle parent) {
                child.promise().wait = parent.promise().wait;
                child.promise().continuation = parent;
                parent.promise().wait->next = child;
            }
            void await_resume() {}
        };
        return Awaiter{handle_};
    }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
std::int64_t routineFrame();
double routineTime();
}  // namespace detail

// Goes on in the next frame.
inline auto nextFrame() {
    struct Awaiter {
        bool await_ready() { return false; }
        void await_suspend(Routine::Handle h) {
            auto& w = *h.promise().wait;
            w.kind = Routine::Wait::Kind::Frame;
            w.frame = detail::routineFrame() + 1;
            w.leaf = h;
        }
        void await_resume() {}
    };
    return Awaiter{};
}

// Goes on in the first later frame in which the game time has advanced by at least s seconds.
inline auto seconds(float s) {
    struct Awaiter {
        float s;
        bool await_ready() { return false; }
        void await_suspend(Routine::Handle h) {
            auto& w = *h.promise().wait;
            w.kind = Routine::Wait::Kind::Seconds;
            w.frame = detail::routineFrame() + 1;
            w.time = detail::routineTime() + static_cast<double>(s);
            w.leaf = h;
        }
        void await_resume() {}
    };
    return Awaiter{s};
}

// Goes on in the first later frame in which the condition holds (checked once per frame).
inline auto until(std::function<bool()> condition) {
    struct Awaiter {
        std::function<bool()> condition;
        bool await_ready() { return false; }
        void await_suspend(Routine::Handle h) {
            auto& w = *h.promise().wait;
            w.kind = Routine::Wait::Kind::Until;
            w.frame = detail::routineFrame() + 1;
            w.until = std::move(condition);
            w.leaf = h;
        }
        void await_resume() {}
    };
    return Awaiter{std::move(condition)};
}

}  // namespace gloam::engine
