/*
 * Runs coroutines step by step on behalf of behaviours. Start runs the first step at once; later
 * the passes after physics, after update and at the end of the frame resume the routines whose
 * wait is over, while Finish resumes those waiting for another routine. A state is listed both
 * here and on its host until Compact drops it. A routine in the middle of a step is never
 * destroyed: a stop is noted and carried out when Resume gets control back.
 */
#include "engine/core/detail/RoutineScheduler.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine.IsValid()) return {};
    auto handle = routine.Release();
    auto state = std::make_shared<RoutineState>();
    state->root = handle;
    state->current = handle;
    state->host = &host;
    state->hostAnchor = host.GetAnchor();
    handle.promise().state = state.get();
    states.push_back(state);
    host.routines.push_back(state);
    // Both lists must hold the state before this, since the first step may already stop its host's
    // routines or start others. A routine that ends within it yields an empty handle.
    Resume(*state);
    if (state->done) return {};
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state || state->done) return;
    if (state->running) {
        state->stopRequested = true;  // takes effect when its current step ends
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
    // The host's own list, in start order. By index: stopping one may resume routines that wait for
    // it, and they may start new ones on this host.
    for (std::size_t i = 0; i < host.routines.size(); ++i) {
        // The copy keeps the state alive if the list grows or changes during Finish. The size is
        // read anew each round, so routines started meanwhile are stopped too.
        auto state = host.routines[i];
        if (state->done) continue;
        if (state->running) {
            state->stopRequested = true;
        } else {
            Finish(*state);
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto state = states[i];
        if (!state->done && !state->running) Finish(*state);
    }
    states.clear();
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(states.begin(), states.end(), [](const auto& s) { return !s->done; }));
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (!state.hostAnchor || !state.hostAnchor->alive) {
        Finish(state);
        return;
    }
    // Cleared before the step so that the wait just answered can't be taken for a new one.
    state.wait = {};
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.error) {
        std::string where =
            state.hostAnchor->alive ? state.host->gameObject().name() : std::string("(destroyed)");
        try {
            std::rethrow_exception(state.error);
        } catch (const std::exception& e) {
            Log::Error("Routine on '{}' ended by an exception: {}", where, e.what());
        } catch (...) {
            Log::Error("Routine on '{}' ended by an exception of unknown type", where);
        }
        state.error = nullptr;
    }
    if (state.done || state.stopRequested) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.root == nullptr && state.done) return;
    // Set before the frames go: destructors of the routine's locals may call Stop, which then
    // returns at once.
    state.done = true;
    state.DestroyFrames();
    // Routines waiting for this one go on now, in the same frame.
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto waiter = states[i];
        if (waiter->done || waiter->running || waiter->wait.kind != RoutineWaitKind::Routine) continue;
        auto awaited = waiter->wait.awaited.lock();
        // An awaited state that no longer exists counts as ended; otherwise its waiter would never
        // go on.
        if (!awaited || awaited.get() == &state) Resume(*waiter);
    }
}

template <typename Ready>
void RoutineScheduler::RunPass(Ready ready) {
    // Kept locally because a step may start a nested pass, which raises the shared counter.
    const std::uint64_t thisPass = ++pass;
    ++passDepth;
    const std::size_t count = states.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < count && i < states.size(); ++i) {
        RoutineState* state = states[i].get();  // the list keeps it: it drops ended ones only after the pass
        // A wait stamped with this pass or a later one is left for the next pass, so a routine
        // can't run through several waits in one.
        if (state->done || state->running || state->wait.pass >= thisPass) continue;
        bool isReady = false;
        try {
            isReady = ready(state->wait);
        } catch (const std::exception& e) {
            Log::Error("A routine's wait condition failed: {}", e.what());
            Finish(*state);
            continue;
        }
        if (isReady) Resume(*state);
    }
    --passDepth;
    // Only the outermost pass may compact: an outer one still holds indexes and a raw pointer into
    // the list.
    if (passDepth == 0) Compact();
}

void RoutineScheduler::AfterPhysicsStep(const Clock&) {
    RunPass([](const RoutineWait& wait) { return wait.kind == RoutineWaitKind::PhysicsStep; });
}

void RoutineScheduler::AfterUpdate(const Clock& clock) {
    RunPass([&clock](const RoutineWait& wait) {
        switch (wait.kind) {
            case RoutineWaitKind::NextFrame: return clock.frameCount >= wait.targetFrame;
            case RoutineWaitKind::Frames: return clock.frameCount >= wait.targetFrame;
            case RoutineWaitKind::ScaledSeconds:
                // Both must hold, so even a wait of 0 seconds lasts until its target frame.
                return clock.frameCount >= wait.targetFrame && clock.time >= wait.targetTime;
            case RoutineWaitKind::RealSeconds:
                return clock.frameCount >= wait.targetFrame && clock.unscaledTime >= wait.targetTime;
            // The condition is not called before the target frame.
            case RoutineWaitKind::Condition: return clock.frameCount >= wait.targetFrame && wait.resumeWhen();
            // Waits for physics, the end of the frame or another routine are answered elsewhere.
            default: return false;
        }
    });
}

void RoutineScheduler::AtEndOfFrame(const Clock&) {
    RunPass([](const RoutineWait& wait) { return wait.kind == RoutineWaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    std::erase_if(states, [](const auto& state) {
        // An ended routine whose step is still on the stack stays, as Resume goes on using its
        // state.
        if (!state->done || state->running) return false;
        // A destroyed host took its list with it, so only a living one is updated.
        if (state->hostAnchor && state->hostAnchor->alive) std::erase(state->host->routines, state);
        return true;
    });
}

}  // namespace engine
