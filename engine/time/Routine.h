#pragma once
// Timed sequences as C++20 coroutines: `co_await Wait(0.2f)`, `co_await NextFrame()`,
// `co_await WaitUntil(pred)` and `co_await otherRoutine()`; the scheduler resumes them once per frame.
#include "engine/scene/Ref.h"
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace mk {

class RoutineScheduler;
struct RoutineTask;

// When a suspended routine may go on.
struct WaitCondition {
    enum class Kind { None, Frames, Seconds, Until } kind = Kind::None;
    std::uint64_t afterFrame = 0; // eligible only on frames after this one
    double untilTime = 0;         // game time to reach (Seconds)
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once and resumes the awaiter when it has ended.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

  private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A running top-level routine: owned by the scheduler, bound to an owner's life.
struct RoutineTask {
    std::uint64_t id = 0;
    Routine::Handle top;
    Routine::Handle leaf; // the innermost routine now suspended
    AnchorPtr owner;      // ends with its owner
    const void* ownerKey = nullptr;
    WaitCondition wait;
    bool finished = false;
    bool running = false;       // being resumed right now
    bool stopRequested = false; // stopped while running: ends at its next suspension
    std::exception_ptr exception;
};

// What startRoutine returns; stopRoutine takes it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables. Each suspends at least until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Wait {
    explicit Wait(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace mk
