// ZubUtilities: routine makers for the game's timed effects, and a few number helpers.
// Each maker either returns the routine (to start, or to await from another routine) or, given a
// component, starts it there at once. A routine's first step runs inside the call that starts it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "toolkit/MyEvent.h"
#include "toolkit/MyRoutine.h"

namespace TovariUtilities {

class ZubUtilities {
public:
    using Action = std::function<void()>;
    using RatioAction = std::function<void(float ratio)>;

    // Thousands, millions, billions, trillions, quadrillions.
    static constexpr std::array<std::string_view, 5> UnitTexts = {"k", "m", "b", "t", "q"};

    // Waits `duration` seconds of scaled (isScalable) or unscaled time, then calls the action once;
    // never in the starting frame.
    static engine::Routine Delay(float duration, Action action, bool isScalable = true);
    static engine::RoutineHandle Delay(float duration, Action action, engine::Behaviour& component,
                                       bool isScalable = true);

    // Waits `frameCount` frames, then calls the action; 0 or less calls it in the starting step.
    static engine::Routine DelayFrame(int frameCount, Action action);
    static engine::RoutineHandle DelayFrame(int frameCount, Action action, engine::Behaviour& component);

    // Calls the action each frame with elapsed / duration, from the starting frame on; after the first
    // ratio above 1 it calls it once more with exactly 1, in that same frame, and ends.
    static MyRoutine FloatLerp(float duration, RatioAction action, bool isScalable = true);
    static engine::RoutineHandle FloatLerp(float duration, RatioAction action, engine::Behaviour& component,
                                           bool isScalable = true);
    static engine::Routine ScalableFloatLerp(float duration, RatioAction action);
    static engine::Routine UnscalableFloatLerp(float duration, RatioAction action);

    // Calls the function once a step, the first in the starting frame, until it returns false.
    static engine::Routine While(std::function<bool()> function);
    static engine::RoutineHandle While(std::function<bool()> function, engine::Behaviour& component);

    // The engine's wait for the predicate (checked once a frame), then the action.
    static engine::Routine WaitUntil(std::function<bool()> predicate, Action action);
    static engine::RoutineHandle WaitUntil(std::function<bool()> predicate, Action action,
                                           engine::Behaviour& component);

    // Waits until the event has fired once after the routine began, removes its own listener, then calls
    // the callback (if any). Firing several times before the check calls the callback once. Should the
    // event go away before it fires, the routine waits on until its owner stops it.
    // The event must still exist when the routine is started: the listener is added by its first step.
    static engine::Routine WaitAction(MyEvent<>& event, Action callback) {
        return WaitFor(event, std::move(callback));
    }
    template <typename T>
    static engine::Routine WaitAction(MyEvent<T>& event, Action callback) {
        return WaitFor(event, std::move(callback));
    }
    template <typename T1, typename T2>
    static engine::Routine WaitAction(MyEvent<T1, T2>& event, Action callback) {
        return WaitFor(event, std::move(callback));
    }

    // Decimal digits of the number: 99 has 2, 100 has 3; 0 and every negative number count 1.
    static int GetDigitNum(std::int64_t number);
    // Plain digits up to three, else abbreviated with a unit letter: 1234 "1.23k", 12345 "12.3k",
    // 123456 "123k"; past the quadrillions, "infinite".
    static std::string GetDigitText(std::int64_t number);
    // Degrees wrapped into 0..360: 360 gives 0, -30 gives 330, -360 gives 360.
    static float ClampRotation(float degrees);
    // x to the power y; y = 0 gives 1, a negative y gives x. Wraps on overflow.
    static std::int64_t LongPow(std::int64_t x, std::int64_t y);

private:
    template <typename... Args>
    static engine::Routine WaitFor(MyEvent<Args...>& event, Action callback) {
        auto fired = std::make_shared<bool>(false);
        auto listener = event.Weak(event.AddListener([fired](Args...) { *fired = true; }));
        // Named, not a temporary in the co_await: GCC 12 destroys such a temporary's captures twice.
        auto wait = engine::WaitUntil([fired] { return *fired; });
        co_await wait;
        listener.Remove();
        if (callback) callback();
    }
};

}  // namespace TovariUtilities
