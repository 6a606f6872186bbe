/*
 * Runs delegates later or repeatedly by wrapping them in coroutines started on a host component.
 * The public methods first settle the cases that need no waiting, such as an empty delegate, a
 * duration that is not positive or a flag that is already true, and otherwise move the delegates
 * into a routine. The coroutines therefore call their required delegates unchecked, and test only
 * the optional finish. Counts and deadlines live in each coroutine's own frame, so separate calls
 * share no state.
 */
#include "framework/ComponentExtensions.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace VirovIvevez {
namespace {

using engine::Routine;
using Action = ComponentExtensions::Action;
using CountAction = ComponentExtensions::CountAction;
using ElapsedAction = ComponentExtensions::ElapsedAction;

// Routines take their delegates by value: they live in the coroutine frame.

Routine NextFrameThen(Action action) {
    co_await engine::NextFrame();
    action();
}

Routine EndOfFrameThen(Action action) {
    co_await engine::EndOfFrame();
    action();
}

Routine PhysicsStepThen(Action action) {
    co_await engine::NextPhysicsStep();
    action();
}

Routine FramesThen(int frames, Action action) {
    co_await engine::Frames(frames);
    action();
}

Routine SecondsThen(float seconds, Action action) {
    co_await engine::Seconds(seconds);
    action();
}

// The order of the waits matters: the time runs out first, then the action is held until the end
// of that frame. Swapped, it would run wherever the timed wait resumes.
Routine SecondsThenEndOfFrame(float seconds, Action action) {
    co_await engine::Seconds(seconds);
    co_await engine::EndOfFrame();
    action();
}

Routine SecondsThenPhysicsStep(float seconds, Action action) {
    co_await engine::Seconds(seconds);
    co_await engine::NextPhysicsStep();
    action();
}

Routine RealSecondsThen(float seconds, Action action) {
    co_await engine::RealSeconds(seconds);
    action();
}

// Expects times to be positive or -1. The count only grows from 0, so it does not meet -1 and the
// loop goes on. A times of 0 with immediate set would be passed over in the same way, which is why
// DoRepeatedly filters it out.
Routine Repeatedly(float interval, bool immediate, int times, CountAction action) {
    int count = 0;
    if (immediate) {
        count = 1;
        action(1);
    }
    // The immediate call counts towards times: with times 3 it leaves two intervals to wait, and
    // with times 1 the routine ends without waiting.
    while (count != times) {
        co_await engine::Seconds(interval);
        count += 1;
        action(count);
    }
}

// The three frame points an every-frame routine can run at, and the clock each reads.
enum class Point { Update, EndOfFrame, PhysicsStep };

// Start times and deadlines must be read from the same clock as later comparisons, so the loops
// below pass the same point throughout.
float Now(Point point) {
    return point == Point::PhysicsStep ? engine::Time::fixedTime() : engine::Time::time();
}

Routine Wait(Point point) {
    switch (point) {
        case Point::Update: co_await engine::NextFrame(); break;
        case Point::EndOfFrame: co_await engine::EndOfFrame(); break;
        case Point::PhysicsStep: co_await engine::NextPhysicsStep(); break;
    }
}

Routine Forever(Point point, ElapsedAction update) {
    // Taken before the first wait, so elapsed time counts from the start of the routine and not
    // from the first call of update.
    const float start = Now(point);
    // Update calls back straight away; the other two points first have to be reached, or the first
    // call would run in the caller's phase of the frame.
    if (point != Point::Update) co_await Wait(point);
    for (;;) {
        update(Now(point) - start);
        co_await Wait(point);
    }
}

// Each pass calls either update or finish, not both. With 1 second started at time 10, a frame at
// 10.4 gets update(0.4) and a frame at 11.2 gets finish alone, so update may not see the full
// duration.
Routine ForSeconds(Point point, float seconds, ElapsedAction update, Action finish) {
    const float until = Now(point) + seconds;
    if (point != Point::Update) co_await Wait(point);
    for (;;) {
        const float now = Now(point);
        // Strictly greater: a frame landing exactly on the deadline still gets update with the
        // full duration, and finish follows on a later pass.
        if (now > until) {
            if (finish) finish();
            co_return;
        }
        update(seconds - std::max(0.0f, until - now));
        co_await Wait(point);
    }
}

Routine Cycles(float seconds, ComponentExtensions::CountElapsedAction update, CountAction finish) {
    int count = 0;
    float until = engine::Time::time() + seconds;
    for (;;) {
        const float now = engine::Time::time();
        // The new deadline is set from now, so the body runs at most once per frame. With 1-second
        // cycles started at 0, a late frame at 2.5 calls finish(1) once, moves the deadline to 3.5
        // and then calls update(1, 0).
        while (now > until) {
            count += 1;
            if (finish) finish(count);
            until = now + seconds;  // a new cycle starts in this frame; no time carries over
        }
        update(count, seconds - std::max(0.0f, until - now));
        co_await engine::NextFrame();
    }
}

Routine UntilFlag(ComponentExtensions::Predicate flag, Action activated) {
    co_await engine::WaitUntil(flag);
    activated();
}

// A negative timeout makes the first pass report false unless the flag is already true. A timeout
// of 0 still waits for the clock to move past the start.
Routine UntilFlagOrTimeout(ComponentExtensions::Predicate flag, ComponentExtensions::FlagAction activated,
                           float timeout) {
    const float until = engine::Time::time() + timeout;
    for (;;) {
        // Tested before the deadline, so a flag that turns true in the very frame the timeout
        // expires still reports true.
        if (flag()) {
            activated(true);
            co_return;
        }
        if (engine::Time::time() > until) {
            activated(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace

using Handle = ComponentExtensions::Handle;

Handle ComponentExtensions::DoOnNextFrame(engine::Behaviour& host, Action action) {
    if (!action) return {};
    return host.StartRoutine(NextFrameThen(std::move(action)));
}

Handle ComponentExtensions::DoOnEndOfFrame(engine::Behaviour& host, Action action) {
    if (!action) return {};
    return host.StartRoutine(EndOfFrameThen(std::move(action)));
}

Handle ComponentExtensions::DoOnNextFixedUpdate(engine::Behaviour& host, Action action) {
    if (!action) return {};
    return host.StartRoutine(PhysicsStepThen(std::move(action)));
}

// When nothing has to be waited for, the action finishes before this returns, so it cannot rely on
// a handle the caller is about to store. The same holds for the methods below that take seconds.
Handle ComponentExtensions::DoAfterFrames(engine::Behaviour& host, int frames, Action action) {
    if (!action) return {};
    if (frames <= 0) {
        action();
        return {};
    }
    return host.StartRoutine(FramesThen(frames, std::move(action)));
}

Handle ComponentExtensions::DoAfterSeconds(engine::Behaviour& host, float seconds, Action action) {
    if (!action) return {};
    if (seconds <= 0) {
        action();
        return {};
    }
    return host.StartRoutine(SecondsThen(seconds, std::move(action)));
}

// With seconds at or below 0 the action runs in the caller's place in the frame, not at its end.
Handle ComponentExtensions::DoAfterSecondsOnEndOfFrame(engine::Behaviour& host, float seconds,
                                                       Action action) {
    if (!action) return {};
    if (seconds <= 0) {
        action();
        return {};
    }
    return host.StartRoutine(SecondsThenEndOfFrame(seconds, std::move(action)));
}

Handle ComponentExtensions::DoAfterSecondsOnFixedUpdate(engine::Behaviour& host, float seconds,
                                                        Action action) {
    if (!action) return {};
    if (seconds <= 0) {
        action();
        return {};
    }
    return host.StartRoutine(SecondsThenPhysicsStep(seconds, std::move(action)));
}

Handle ComponentExtensions::DoAfterSecondsRealtime(engine::Behaviour& host, float seconds, Action action) {
    if (!action) return {};
    if (seconds <= 0) {
        action();
        return {};
    }
    return host.StartRoutine(RealSecondsThen(seconds, std::move(action)));
}

Handle ComponentExtensions::DoRepeatedly(engine::Behaviour& host, float interval, CountAction action) {
    return DoRepeatedly(host, interval, true, -1, std::move(action));
}

Handle ComponentExtensions::DoRepeatedly(engine::Behaviour& host, float interval, bool immediate,
                                         CountAction action) {
    return DoRepeatedly(host, interval, immediate, -1, std::move(action));
}

Handle ComponentExtensions::DoRepeatedly(engine::Behaviour& host, float interval, bool immediate, int times,
                                         CountAction action) {
    // The negated comparison also refuses a NaN interval. An interval of 0 is refused as well,
    // although other methods here treat zero seconds as run at once.
    if (times == 0 || !action || !(interval > 0)) return {};
    // Any negative count repeats for ever, as -1 does.
    return host.StartRoutine(Repeatedly(interval, immediate, times < 0 ? -1 : times, std::move(action)));
}

Handle ComponentExtensions::DoOnEveryUpdate(engine::Behaviour& host, ElapsedAction update) {
    if (!update) return {};
    return host.StartRoutine(Forever(Point::Update, std::move(update)));
}

Handle ComponentExtensions::DoOnEveryUpdate(engine::Behaviour& host, float seconds, ElapsedAction update,
                                            Action finish) {
    if (seconds <= 0) {
        if (finish) finish();
        return {};
    }
    // With no update to call, only the delay before finish is left, so a one-shot timer replaces
    // the per-frame loop. If finish is empty too, that method returns an empty handle and starts
    // nothing.
    if (!update) return DoAfterSeconds(host, seconds, std::move(finish));
    return host.StartRoutine(ForSeconds(Point::Update, seconds, std::move(update), std::move(finish)));
}

Handle ComponentExtensions::DoOnEveryEndOfFrame(engine::Behaviour& host, ElapsedAction update) {
    if (!update) return {};
    return host.StartRoutine(Forever(Point::EndOfFrame, std::move(update)));
}

Handle ComponentExtensions::DoOnEveryEndOfFrame(engine::Behaviour& host, float seconds, ElapsedAction update,
                                                Action finish) {
    if (seconds <= 0) {
        if (finish) finish();
        return {};
    }
    // Keeps finish at the end of a frame, where the full loop would have called it.
    if (!update) return DoAfterSecondsOnEndOfFrame(host, seconds, std::move(finish));
    return host.StartRoutine(ForSeconds(Point::EndOfFrame, seconds, std::move(update), std::move(finish)));
}

Handle ComponentExtensions::DoOnEveryFixedUpdate(engine::Behaviour& host, ElapsedAction update) {
    if (!update) return {};
    return host.StartRoutine(Forever(Point::PhysicsStep, std::move(update)));
}

Handle ComponentExtensions::DoOnEveryFixedUpdate(engine::Behaviour& host, float seconds, ElapsedAction update,
                                                 Action finish) {
    if (seconds <= 0) {
        if (finish) finish();
        return {};
    }
    if (!update) return DoAfterSecondsOnFixedUpdate(host, seconds, std::move(finish));
    return host.StartRoutine(ForSeconds(Point::PhysicsStep, seconds, std::move(update), std::move(finish)));
}

Handle ComponentExtensions::DoRepeatedlyOnUpdateInSeconds(engine::Behaviour& host, float seconds,
                                                          CountElapsedAction update, CountAction finish) {
    if (!(seconds > 0)) return {};
    // Without update, finish is simply a repeated action. It is not immediate because the first
    // cycle has to pass first, so the counts still start at 1 after one full interval.
    if (!update) return DoRepeatedly(host, seconds, false, -1, std::move(finish));
    return host.StartRoutine(Cycles(seconds, std::move(update), std::move(finish)));
}

Handle ComponentExtensions::DoAfterFlagActivated(engine::Behaviour& host, Predicate flag, Action activated) {
    if (!flag || !activated) return {};
    // Spares a routine when the flag is already set; activated then runs before this returns.
    if (flag()) {
        activated();
        return {};
    }
    return host.StartRoutine(UntilFlag(std::move(flag), std::move(activated)));
}

// The flag is checked here and again on the routine's first pass, so the predicate should not
// depend on being called once per frame. A flag already true reports true whatever the timeout is.
Handle ComponentExtensions::DoAfterFlagActivated(engine::Behaviour& host, Predicate flag,
                                                 FlagAction activated, float timeout) {
    if (!flag || !activated) return {};
    if (flag()) {
        activated(true);
        return {};
    }
    return host.StartRoutine(UntilFlagOrTimeout(std::move(flag), std::move(activated), timeout));
}

}  // namespace VirovIvevez
