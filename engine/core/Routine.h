// Routines: timed behaviour written as C++20 coroutines, stepped by the frame loop.
//
//   Routine Blink(Ref<SpriteRenderer> sprite) {
//       for (int i = 0; i < 3; ++i) {
//           co_await Seconds(0.1f);          // scaled time: stands still at time scale 0
//           if (auto* s = sprite.Get()) s->SetEnabled(!s->enabled());
//       }
//   }
//   behaviour.StartRoutine(Blink(sprite));   // first step runs here, synchronously
//
// Pass what a routine needs as parameters (by value or as Ref): a coroutine lambda's captures
// do not live in the coroutine frame and dangle after the lambda is gone.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Routine;
struct RoutineState;

enum class RoutineWaitKind {
    None,
    NextFrame,
    EndOfFrame,
    PhysicsStep,
    ScaledSeconds,
    RealSeconds,
    Frames,
    Condition,
    Routine
};

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    float targetTime = 0;          // scaled or unscaled time to reach
    std::int64_t targetFrame = 0;  // first frame in which the wait may end
    std::uint64_t pass = 0;        // scheduler pass in which the wait began: never ends in that same pass
    std::function<bool()> resumeWhen;
    std::weak_ptr<RoutineState> awaited;
};

// One running routine: the outermost coroutine frame and the innermost one that is suspended.
struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;
    bool ownsRoot = true;
    RoutineWait wait;
    Behaviour* host = nullptr;
    std::shared_ptr<detail::Anchor> hostAnchor;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    std::exception_ptr error;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    void DestroyFrames();
};

// A weak handle to a started routine; empty when it ended in its first step.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}
    bool IsRunning() const {
        auto s = state.lock();
        return s && !s->done;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> Lock() const { return state.lock(); }
    bool operator==(const RoutineHandle& other) const { return Lock() == other.Lock(); }

private:
    std::weak_ptr<RoutineState> state;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one inline

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const;

    // Advances the routine by one step on its own, ignoring what its waits ask for: for wrappers that
    // pace a routine themselves. Returns true while the routine goes on. An exception ends it and is logged.
    bool Step();

    // Awaiting a routine runs it inline: its first step now, and the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class Behaviour;
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle(handle) {}
    Handle Release() { return std::exchange(handle, nullptr); }

    Handle handle;
    std::unique_ptr<RoutineState> ownState;  // only for Step()
};

namespace detail {
// Registers a wait on the routine that is being stepped; the scheduler resumes it when the wait is over.
void BeginWait(Routine::Handle awaiting, RoutineWait wait);
RoutineWait MakeWait(RoutineWaitKind kind);

template <RoutineWaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const { BeginWait(awaiting, MakeWait(Kind)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after the updates of the next frame.
inline detail::SimpleWait<RoutineWaitKind::NextFrame> NextFrame() { return {}; }
// Resumes at the end of this frame, after it has been drawn.
inline detail::SimpleWait<RoutineWaitKind::EndOfFrame> EndOfFrame() { return {}; }
// Resumes after the next physics step (never while the time scale is 0).
inline detail::SimpleWait<RoutineWaitKind::PhysicsStep> NextPhysicsStep() { return {}; }

struct SecondsWait {
    float seconds;
    bool scaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};
// Resumes in the first later frame at which this many seconds of scaled time have passed.
inline SecondsWait Seconds(float seconds) { return {seconds, true}; }
// The same in unscaled time: goes on while the game is slowed or paused.
inline SecondsWait RealSeconds(float seconds) { return {seconds, false}; }

struct FramesWait {
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};
// Resumes after this many frames (at once for 0 or less).
inline FramesWait Frames(int frames) { return {frames}; }

struct ConditionWait {
    std::function<bool()> resumeWhen;
    bool await_ready() const { return resumeWhen(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};
// Goes on at once if the condition holds, else in the first frame (after the updates) in which it does.
inline ConditionWait WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }
inline ConditionWait WaitWhile(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

struct RoutineEndWait {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};
// Waits for a routine started on its own to end (finished, stopped or failed).
inline RoutineEndWait operator co_await(const RoutineHandle& routine) { return {routine}; }

}  // namespace engine
