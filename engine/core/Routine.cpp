/*
 * Runs coroutines that can await each other and engine waits, one resume per Step. A RoutineState
 * shared by a chain of nested routines records the innermost suspended frame, its wait and how the
 * chain ended. Awaiting a child moves that record down to the child, and a normal finish moves it
 * back up to the awaiting frame. Engine waits need the state to be set already, so Step attaches
 * it before the first resume.
 */
#include "engine/core/Routine.h"

#include <cassert>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutineState::~RoutineState() { DestroyFrames(); }

// With ownsRoot false the frame belongs to a Routine, which destroys it itself. Clearing the
// handles makes a second call do nothing.
void RoutineState::DestroyFrames() {
    // Destroying the outermost frame destroys the routines it awaits inline: they live in its frame.
    if (root && ownsRoot) root.destroy();
    root = nullptr;
    current = nullptr;
}

// After an error, or at the outermost frame, control goes back to the caller of resume(), so an
// exception in a child ends the whole chain without resuming its parents.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation && promise.state && !promise.state->error) {
        promise.state->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.state && !promise.continuation) promise.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (state) {
        state->error = std::current_exception();
        state->done = true;
    }
}

Routine::Routine(Routine&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), ownState(std::move(other.ownState)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, nullptr);
        ownState = std::move(other.ownState);
    }
    return *this;
}

Routine::~Routine() {
    // The state made by Step has ownsRoot false, so dropping it leaves the frame for the single
    // destroy below.
    ownState.reset();
    if (handle) handle.destroy();
}

bool Routine::IsDone() const {
    if (!handle) return true;
    if (ownState) return ownState->done;
    return handle.done();
}

bool Routine::Step() {
    if (!handle) return false;
    if (!ownState) {
        ownState = std::make_unique<RoutineState>();
        ownState->root = handle;
        ownState->current = handle;
        ownState->ownsRoot = false;  // this Routine keeps the frame
        handle.promise().state = ownState.get();
    }
    auto& state = *ownState;
    if (state.done) return false;
    // Cleared first, so that after the resume it holds only a wait begun in this step. The old
    // wait is not checked: Step resumes even if its time has not come.
    state.wait = {};
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.error) {
        try {
            std::rethrow_exception(state.error);
        } catch (const std::exception& e) {
            Log::Error("A routine ended by an exception: {}", e.what());
        } catch (...) {
            Log::Error("A routine ended by an exception of unknown type");
        }
        state.error = nullptr;
        state.done = true;
    }
    return !state.done;
}

// The child starts within the same step, because its handle is returned as the next one to resume.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    auto& child = handle.promise();
    child.state = awaiting.promise().state;
    child.continuation = awaiting;
    if (child.state) child.state->current = handle;
    return handle;
}

namespace detail {

RoutineWait MakeWait(RoutineWaitKind kind) {
    RoutineWait wait;
    wait.kind = kind;
    auto* host = Host::CurrentOrNull();
    wait.targetFrame = Time::frameCount() + 1;
    wait.pass = host ? host->routines().CurrentPass() : 0;
    return wait;
}

void BeginWait(Routine::Handle awaiting, RoutineWait wait) {
    auto* state = awaiting.promise().state;
    assert(state &&
           "await engine waits only inside a routine started with StartRoutine or stepped by Step()");
    state->current = awaiting;
    state->wait = std::move(wait);
}

}  // namespace detail

void SecondsWait::await_suspend(Routine::Handle awaiting) const {
    auto wait = detail::MakeWait(scaled ? RoutineWaitKind::ScaledSeconds : RoutineWaitKind::RealSeconds);
    // An absolute time on the chosen clock: 2 seconds begun at 12.5 end at 14.5.
    wait.targetTime = (scaled ? Time::time() : Time::unscaledTime()) + seconds;
    detail::BeginWait(awaiting, std::move(wait));
}

void FramesWait::await_suspend(Routine::Handle awaiting) const {
    auto wait = detail::MakeWait(RoutineWaitKind::Frames);
    // Replaces the next-frame default from MakeWait: 3 frames awaited at frame 10 give frame 13.
    wait.targetFrame = Time::frameCount() + frames;
    detail::BeginWait(awaiting, std::move(wait));
}

void ConditionWait::await_suspend(Routine::Handle awaiting) const {
    auto wait = detail::MakeWait(RoutineWaitKind::Condition);
    wait.resumeWhen = resumeWhen;
    detail::BeginWait(awaiting, std::move(wait));
}

void RoutineEndWait::await_suspend(Routine::Handle awaiting) const {
    auto wait = detail::MakeWait(RoutineWaitKind::Routine);
    wait.awaited = routine.Lock();
    detail::BeginWait(awaiting, std::move(wait));
}

}  // namespace engine
