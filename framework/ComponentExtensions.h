// ComponentExtensions: deferred and repeated actions on a host component's routines. Each operation
// either runs its action at once (nothing to wait for), does nothing (an empty delegate), or starts a
// routine on the host and returns its handle; the handle is empty when no routine was started.
// A routine stops with its host (destroyed or deactivated) and then calls nothing more.
//
//   ComponentExtensions::DoAfterSeconds(*this, 0.5f, [this] { Hide(); });
//
// Times are in scaled seconds unless the name says Realtime; the fixed-update variants count physics time.
// Main thread only.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace VirovIvevez {

class ComponentExtensions {
public:
    using Action = std::function<void()>;
    using CountAction = std::function<void(int)>;
    using ElapsedAction = std::function<void(float)>;
    using CountElapsedAction = std::function<void(int, float)>;
    using Predicate = std::function<bool()>;
    using FlagAction = std::function<void(bool)>;
    using Handle = engine::RoutineHandle;

    static Handle DoOnNextFrame(engine::Behaviour& host, Action action);
    static Handle DoOnEndOfFrame(engine::Behaviour& host, Action action);
    static Handle DoOnNextFixedUpdate(engine::Behaviour& host, Action action);
    // frames <= 0: the action runs at once.
    static Handle DoAfterFrames(engine::Behaviour& host, int frames, Action action);
    // seconds <= 0: the action runs at once.
    static Handle DoAfterSeconds(engine::Behaviour& host, float seconds, Action action);
    static Handle DoAfterSecondsOnEndOfFrame(engine::Behaviour& host, float seconds, Action action);
    static Handle DoAfterSecondsOnFixedUpdate(engine::Behaviour& host, float seconds, Action action);
    static Handle DoAfterSecondsRealtime(engine::Behaviour& host, float seconds, Action action);

    // action(count) with counts 1, 2, 3...: at once if immediate, then once per interval; times < 0
    // repeats while the host lives. Nothing at all for times 0, an empty action or interval <= 0.
    static Handle DoRepeatedly(engine::Behaviour& host, float interval, CountAction action);
    static Handle DoRepeatedly(engine::Behaviour& host, float interval, bool immediate, CountAction action);
    static Handle DoRepeatedly(engine::Behaviour& host, float interval, bool immediate, int times,
                               CountAction action);

    // update(elapsed) every frame, at once with 0, for ever.
    static Handle DoOnEveryUpdate(engine::Behaviour& host, ElapsedAction update);
    // update(elapsed) every frame, at once with 0, until more than seconds have passed; then finish.
    static Handle DoOnEveryUpdate(engine::Behaviour& host, float seconds, ElapsedAction update,
                                  Action finish = {});
    // The same at every end of frame, the first at the end of the starting frame.
    static Handle DoOnEveryEndOfFrame(engine::Behaviour& host, ElapsedAction update);
    static Handle DoOnEveryEndOfFrame(engine::Behaviour& host, float seconds, ElapsedAction update,
                                      Action finish = {});
    // The same after every physics step, in physics time, the first after the next step.
    static Handle DoOnEveryFixedUpdate(engine::Behaviour& host, ElapsedAction update);
    static Handle DoOnEveryFixedUpdate(engine::Behaviour& host, float seconds, ElapsedAction update,
                                       Action finish = {});

    // Endless cycles of at least seconds each: update(completed cycles, elapsed in this cycle) every
    // frame, finish(completed cycles) as each cycle is found complete. seconds <= 0: nothing.
    static Handle DoRepeatedlyOnUpdateInSeconds(engine::Behaviour& host, float seconds,
                                                CountElapsedAction update, CountAction finish = {});

    // activated once flag is true (checked once per frame); never if it stays false.
    static Handle DoAfterFlagActivated(engine::Behaviour& host, Predicate flag, Action activated);
    // activated(true) once flag is true, or activated(false) in the first frame more than timeout
    // seconds after the start.
    static Handle DoAfterFlagActivated(engine::Behaviour& host, Predicate flag, FlagAction activated,
                                       float timeout);
};

}  // namespace VirovIvevez
