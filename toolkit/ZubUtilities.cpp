/*
 * Runs callbacks later or over several frames by means of coroutines, and formats or reduces
 * numbers. The overloads that take a component build the routine with their plain counterpart and
 * hand it to StartRoutine. Callbacks are taken by value and moved along, so the suspended routine
 * owns them and a caller's lambda may go out of scope; whatever it captured by reference must
 * still outlive the routine.
 */
#include "toolkit/ZubUtilities.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "framework/NumberFormat.h"

namespace TovariUtilities {

using engine::Behaviour;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;

Routine ZubUtilities::Delay(float duration, Action action, bool isScalable) {
    // Checked before the wait, because an empty std::function would otherwise throw only when
    // called after it.
    assert(action && "Delay needs an action to call");
    if (isScalable) {
        co_await engine::Seconds(duration);
    } else {
        co_await engine::RealSeconds(duration);
    }
    action();
}

RoutineHandle ZubUtilities::Delay(float duration, Action action, Behaviour& component, bool isScalable) {
    return component.StartRoutine(Delay(duration, std::move(action), isScalable));
}

Routine ZubUtilities::DelayFrame(int frameCount, Action action) {
    co_await engine::Frames(frameCount);
    // An empty action is allowed here, unlike in Delay: the routine then just waits and ends.
    if (action) action();
}

RoutineHandle ZubUtilities::DelayFrame(int frameCount, Action action, Behaviour& component) {
    return component.StartRoutine(DelayFrame(frameCount, std::move(action)));
}

namespace {
// Float time on purpose: 18 frames of 1/60 s add up to just over 0.3 s, and callers see that.
Routine Lerp(float duration, ZubUtilities::RatioAction action, bool scaled) {
    float t = 0;
    while (true) {
        // Time is added before the first call, so the first ratio is already one frame's share and
        // not 0.
        t += scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
        action(t / duration);
        // The comparison is strict, so a ratio of exactly 1 does not end the loop. With a duration
        // of 1 and frames of 0.25 the action gets 0.25, 0.5, 0.75, 1, 1.25 and then the closing 1;
        // it must cope with a ratio above 1.
        if (t > duration) {
            action(1.0f);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
}  // namespace

Routine ZubUtilities::ScalableFloatLerp(float duration, RatioAction action) {
    return Lerp(duration, std::move(action), true);
}

Routine ZubUtilities::UnscalableFloatLerp(float duration, RatioAction action) {
    return Lerp(duration, std::move(action), false);
}

MyRoutine ZubUtilities::FloatLerp(float duration, RatioAction action, bool isScalable) {
    return MyRoutine(isScalable ? ScalableFloatLerp(duration, std::move(action))
                                : UnscalableFloatLerp(duration, std::move(action)));
}

RoutineHandle ZubUtilities::FloatLerp(float duration, RatioAction action, Behaviour& component,
                                      bool isScalable) {
    // Only the chosen branch is evaluated, so the action is moved from once.
    return component.StartRoutine(isScalable ? ScalableFloatLerp(duration, std::move(action))
                                             : UnscalableFloatLerp(duration, std::move(action)));
}

Routine ZubUtilities::While(std::function<bool()> function) {
    while (function()) co_await engine::NextFrame();
}

RoutineHandle ZubUtilities::While(std::function<bool()> function, Behaviour& component) {
    return component.StartRoutine(While(std::move(function)));
}

Routine ZubUtilities::WaitUntil(std::function<bool()> predicate, Action action) {
    assert(action && "WaitUntil needs an action to call");
    co_await engine::WaitUntil(std::move(predicate));
    action();
}

RoutineHandle ZubUtilities::WaitUntil(std::function<bool()> predicate, Action action, Behaviour& component) {
    return component.StartRoutine(WaitUntil(std::move(predicate), std::move(action)));
}

int ZubUtilities::GetDigitNum(std::int64_t number) {
    // Starting at 1 covers 0 and negative numbers, which skip the loop.
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

std::string ZubUtilities::GetDigitText(std::int64_t number) {
    const int digits = GetDigitNum(number);
    // Negative numbers count as one digit and leave here unabbreviated: -1234 gives "-1234".
    if (digits <= 3) return std::to_string(number);
    // Thousands steps below the leading digits: 12345 has 5 digits, so group 1, value 12.345 and
    // pattern index 4 % 3 = 1, giving "12.3k".
    const int group = (digits - 1) / 3;
    // Groups 1 to 5 match the entries of UnitTexts; a 19-digit number makes group 6 and would
    // index past its end.
    if (group > 5) return "infinite";
    const float value = static_cast<float>(number) / static_cast<float>(LongPow(10, 3 * group));
    // A float is formatted as its 7 significant digits, not its exact binary value: 1005 is 1.00499999k
    // in float and shows as "1.01k".
    static constexpr std::string_view patterns[] = {"0.00", "00.0", "000"};
    return VirovIvevez::NumberFormat::Format(value, patterns[(digits - 1) % 3]) +
           std::string(UnitTexts[group - 1]);
}

float ZubUtilities::ClampRotation(float degrees) {
    // NaN and infinity go back unchanged before the integer cast below, which is undefined for
    // them.
    if (degrees == 0 || !std::isfinite(degrees)) return degrees == 0 ? 0.0f : degrees;
    const auto turns = static_cast<std::int64_t>(std::fabs(degrees) / 360.0f);
    if (degrees > 0) return degrees - 360.0f * static_cast<float>(turns);
    // One turn more than the whole ones lifts the result above zero: -390 has 1 whole turn, so 720
    // is added and 330 comes out.
    return degrees + 360.0f * static_cast<float>(turns + 1);
}

std::int64_t ZubUtilities::LongPow(std::int64_t x, std::int64_t y) {
    if (y == 0) return 1;
    if (y < 0) return x;
    // Unsigned, so an overflow wraps instead of being undefined.
    std::uint64_t result = 1;
    auto base = static_cast<std::uint64_t>(x);
    // Squares the base per exponent bit and multiplies it in where the bit is set: 10 to the 6
    // (binary 110) skips 10, then takes 100 and 10000.
    for (auto exponent = static_cast<std::uint64_t>(y); exponent > 0; exponent >>= 1) {
        if (exponent & 1) result *= base;
        base *= base;
    }
    return static_cast<std::int64_t>(result);
}

}  // namespace TovariUtilities
