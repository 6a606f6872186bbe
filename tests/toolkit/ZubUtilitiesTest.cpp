/*
 * Checks the frame-timed routines, the MyRoutine callbacks and the number helpers. Routines are
 * started on one owner behaviour; the first step runs inside the start call and world.Step then
 * drives them frame by frame. Callbacks record frame numbers, ratios or words in the order they
 * happen, and the tests compare these records afterwards. The number tests are tables of inputs
 * and results and need no world.
 */
#include "toolkit/ZubUtilities.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "support/World.h"

using engine::Time;
using TovariUtilities::MyEvent;
using TovariUtilities::MyRoutine;
using TovariUtilities::ZubUtilities;

namespace {

// Adds nothing to Behaviour; it is there to have routines started and stopped on it.
class Owner : public engine::Behaviour {};

class TimedRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        owner = &engine::CreateObject("Owner").AddComponent<Owner>();
        // A routine's starting frame already counts its own delta time. Without this step that
        // first delta would not be the 1/60 s the frame numbers below are based on.
        world.Step();  // a steady 1/60 s frame before anything starts
        start = Time::frameCount();
    }
    // The time scale is static, and some tests leave it changed; later tests need it back at 1.
    void TearDown() override { Time::SetTimeScale(1); }
    // Frames since the starting one (which is 0).
    std::int64_t Now() const { return Time::frameCount() - start; }

    engine::testing::World world;
    Owner* owner = nullptr;
    std::int64_t start = 0;
};

// One recorded callback: the frame relative to the start, and the ratio passed in.
struct Call {
    std::int64_t frame;
    float ratio;
};

TEST_F(TimedRoutines, FloatLerpOverPointThreeSecondsEndsInItsEighteenthFrame) {
    std::vector<Call> calls;
    std::vector<std::string> order;
    MyRoutine routine = ZubUtilities::FloatLerp(0.3f, [&](float ratio) {
        calls.push_back({Now(), ratio});
        order.push_back("ratio");
    });
    routine.OnCompleted([&] { order.push_back("completed@" + std::to_string(Now())); });
    owner->StartRoutine(routine);
    // More frames than the lerp needs, so a call after its end would show up in the count.
    world.Step(25);

    // Frames 0..17 each add 1/60 s; in float, 18 of them sum to just over 0.3 s.
    ASSERT_EQ(calls.size(), 19u);
    EXPECT_EQ(calls.front().frame, 0) << "the first call is in the starting frame";
    // The ratio is elapsed time over duration, and the starting frame is already counted: (1/60) /
    // 0.3 = 1/18.
    EXPECT_NEAR(calls.front().ratio, 1.0f / 18.0f, 1e-5f);
    for (std::size_t i = 1; i < 18; ++i) {
        EXPECT_EQ(calls[i].frame, static_cast<std::int64_t>(i));
        EXPECT_GT(calls[i].ratio, calls[i - 1].ratio);
    }
    EXPECT_EQ(calls[17].frame, 17);
    EXPECT_GT(calls[17].ratio, 1.0f) << "the last regular ratio is just above 1";
    EXPECT_LT(calls[17].ratio, 1.0f + 1e-5f);
    EXPECT_EQ(calls[18].frame, 17) << "the call with exactly 1 follows in the same frame";
    EXPECT_EQ(calls[18].ratio, 1.0f);
    EXPECT_EQ(order.back(), "completed@17") << "completion runs right after the call with 1";
}

TEST_F(TimedRoutines, FloatLerpReachingItsDurationExactlyRunsOneMoreFrame) {
    std::vector<Call> calls;
    // The duration is one frame. After the first step elapsed equals it, which does not end the
    // lerp; the second step gives 2/60 over 1/60 = 2. Callbacks must therefore cope with ratios
    // well above 1 before the closing 1.
    owner->StartRoutine(ZubUtilities::FloatLerp(1.0f / 60.0f, [&](float ratio) {
        calls.push_back({Now(), ratio});
    }));
    world.Step(3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].ratio, 1.0f);  // elapsed equals the duration: not yet over
    EXPECT_EQ(calls[1].frame, 1);
    EXPECT_EQ(calls[1].ratio, 2.0f);
    EXPECT_EQ(calls[2].frame, 1);
    EXPECT_EQ(calls[2].ratio, 1.0f);
}

TEST_F(TimedRoutines, WaitsFireInTheFrameTheirRuleNames) {
    struct Case {
        const char* what;
        std::function<void(std::function<void()> act)> start;
        // At scale 1, 0.51 s is 30.6 frames, so frame 31 is the first one past it. At 0.5 each
        // frame adds 1/120 s, which makes 61.2 frames and so frame 62.
        float timeScale;
        std::int64_t expectedFrame;  // -1: never within 120 frames
    } cases[] = {
        {"DelayFrame 0 fires inside the start call",
         [&](auto act) { ZubUtilities::DelayFrame(0, act, *owner); }, 1, 0},
        {"DelayFrame 1 fires in the next frame", [&](auto act) { ZubUtilities::DelayFrame(1, act, *owner); },
         1, 1},
        {"DelayFrame 5", [&](auto act) { ZubUtilities::DelayFrame(5, act, *owner); }, 1, 5},
        {"Delay 0 still waits a frame", [&](auto act) { ZubUtilities::Delay(0, act, *owner); }, 1, 1},
        {"Delay 0.51 s scaled: the first frame past 30.6 frames",
         [&](auto act) { ZubUtilities::Delay(0.51f, act, *owner, true); }, 1, 31},
        {"Delay 0.51 s scaled at half speed",
         [&](auto act) { ZubUtilities::Delay(0.51f, act, *owner, true); }, 0.5f, 62},
        {"Delay scaled at time scale 0 never fires",
         [&](auto act) { ZubUtilities::Delay(0.51f, act, *owner, true); }, 0, -1},
        {"Delay unscaled at time scale 0 fires on schedule",
         [&](auto act) { ZubUtilities::Delay(0.51f, act, *owner, false); }, 0, 31},
        {"WaitUntil fires in the frame its predicate holds",
         [&](auto act) { ZubUtilities::WaitUntil([&] { return Now() >= 7; }, act, *owner); }, 1, 7},
    };
    for (const auto& c : cases) {
        // Set before the wait starts, so the whole wait runs at this scale.
        Time::SetTimeScale(c.timeScale);
        // Moves the origin, so that Now() is 0 again for this case. The WaitUntil predicate reads
        // it too.
        start = Time::frameCount();
        // A list rather than a flag, so that an action fired twice fails the comparison.
        std::vector<std::int64_t> fired;
        c.start([&] { fired.push_back(Now()); });
        world.Step(120);
        if (c.expectedFrame < 0) {
            EXPECT_TRUE(fired.empty()) << c.what;
        } else {
            EXPECT_EQ(fired, (std::vector<std::int64_t>{c.expectedFrame})) << c.what;
        }
        // The wait at time scale 0 is still pending here, and its action refers to this round's
        // list. Left running, it would fire in a later round, after the list is gone.
        owner->StopAllRoutines();
    }
}

TEST_F(TimedRoutines, WhileCallsOncePerFrameUntilFalse) {
    std::vector<std::int64_t> frames;
    // The predicate also does the recording. Its fourth call, in frame 3, finds four entries and
    // returns false, which ends the routine.
    auto handle = ZubUtilities::While(
        [&] {
            frames.push_back(Now());
            return frames.size() < 4;
        },
        *owner);
    EXPECT_TRUE(handle.IsRunning());
    world.Step(10);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TimedRoutines, FloatLerpAtTimeScaleZeroStandsStill) {
    Time::SetTimeScale(0);
    std::vector<float> ratios;
    // This overload takes the owner, starts the routine itself and returns its handle. The final
    // true selects scaled time.
    auto handle = ZubUtilities::FloatLerp(
        0.3f, [&](float ratio) { ratios.push_back(ratio); }, *owner, true);
    world.Step(60);
    EXPECT_TRUE(handle.IsRunning());
    // One call inside the start plus one for each of the 60 steps: the callback goes on running
    // although no scaled time passes.
    ASSERT_EQ(ratios.size(), 61u);
    // Compared with the second ratio, not the first: from there on no scaled time is added.
    EXPECT_EQ(ratios.back(), ratios[1]);
}

TEST_F(TimedRoutines, MyRoutineCallsStartOnceUpdateAfterEachGoingStepAndNothingWhenStopped) {
    int starts = 0, updates = 0, completions = 0;
    // 0.11 s is 6.6 frames, so the seventh step is the first one past the duration.
    MyRoutine routine = ZubUtilities::FloatLerp(0.11f, [](float) {});  // 7 steps, the last one ending it
    routine.OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnCompleted([&] { ++completions; });
    owner->StartRoutine(routine);
    EXPECT_EQ(starts, 1);
    world.Step(20);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    // The seventh step ends the lerp and brings the completion instead of an update.
    EXPECT_EQ(updates, 6) << "one per step that did not end the lerp";

    int stoppedCompletions = 0;
    MyRoutine stopped = ZubUtilities::FloatLerp(1.0f, [](float) {});
    stopped.OnCompleted([&] { ++stoppedCompletions; });
    auto handle = owner->StartRoutine(stopped);
    world.Step(5);
    owner->StopRoutine(handle);
    // Twice the lerp's full length, so a routine that was still alive would have completed by now.
    world.Step(120);
    EXPECT_EQ(stoppedCompletions, 0) << "a stopped routine completes nothing";
    // Runs the completion callback by hand, which works even though the routine was stopped.
    stopped.CallCompletedSelf();
    EXPECT_EQ(stoppedCompletions, 1);
}

TEST_F(TimedRoutines, MyRoutinePacesItsLogicOneStepPerFrame) {
    std::vector<std::int64_t> frames;
    // The coroutine takes its data as parameters, which its frame keeps, and not as captures,
    // which would stay in the lambda object. The list is held by reference and has to outlive the
    // routine.
    auto logic = [](std::vector<std::int64_t>& frames, std::int64_t start) -> engine::Routine {
        frames.push_back(Time::frameCount() - start);
        co_await engine::Seconds(10);  // not waited for: the wrapper steps it again next frame
        frames.push_back(Time::frameCount() - start);
    };
    owner->StartRoutine(MyRoutine(logic(frames, start)));
    world.Step(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1}));
}

TEST_F(TimedRoutines, AnotherRoutineAwaitsAMyRoutineToTheEnd) {
    auto outer = [](std::vector<std::string>& log) -> engine::Routine {
        MyRoutine fade = ZubUtilities::FloatLerp(0.05f, [&log](float ratio) {
            // The exact comparison picks out the closing call; the regular ratios here do not hit
            // 1, so the log holds the line once.
            if (ratio == 1.0f) log.push_back("ratio 1");
        });
        fade.OnCompleted([&log] { log.push_back("completed"); });
        co_await fade;
        log.push_back("after");
        // Awaits a temporary this time. It lives until the whole co_await expression is finished,
        // so its callback is still there when the lerp ends.
        co_await ZubUtilities::FloatLerp(0.05f, [](float) {}).OnCompleted([&log] {
            log.push_back("second");
        });
        log.push_back("end");
    };
    // Declared before the start, since the coroutine and its callbacks keep a reference to it.
    std::vector<std::string> log;
    owner->StartRoutine(outer(log));
    world.Step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"ratio 1", "completed", "after", "second", "end"}));
}

TEST_F(TimedRoutines, WaitActionCallsOnceAndLeavesNoListener) {
    MyEvent<> plain;
    MyEvent<int> withValue;
    MyEvent<int, float> withTwo;
    int calls = 0;
    owner->StartRoutine(ZubUtilities::WaitAction(plain, [&] { ++calls; }));
    owner->StartRoutine(ZubUtilities::WaitAction(withValue, [&] { ++calls; }));
    // A null callback is allowed; the routine still listens and still takes its listener away.
    owner->StartRoutine(ZubUtilities::WaitAction(withTwo, nullptr));
    // By the time StartRoutine returns the listeners are in place, so a firing in the same frame
    // is not missed.
    EXPECT_EQ(plain.ListenerCount() + withValue.ListenerCount() + withTwo.ListenerCount(), 3);
    world.Step(2);
    EXPECT_EQ(calls, 0);

    // A firing is only noted; the callback runs when the routine next checks, so three firings
    // lead to one call.
    for (int i = 0; i < 3; ++i) {  // several firings before the next check
        plain.Invoke();
        withValue.Invoke(i);
        withTwo.Invoke(i, 0.5f);
    }
    world.Step();
    // One call each for the first two events; the third has no callback.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(plain.ListenerCount() + withValue.ListenerCount() + withTwo.ListenerCount(), 0);
    // With the listener gone, a further firing has no effect.
    plain.Invoke();
    world.Step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimedRoutines, WaitActionOutlivesItsEvent) {
    int calls = 0;
    {
        MyEvent<> shortLived;
        owner->StartRoutine(ZubUtilities::WaitAction(shortLived, [&] { ++calls; }));
        // The firing must be noted somewhere that outlives the event, because the callback runs in
        // a later step, when the event no longer exists.
        shortLived.Invoke();
    }  // gone before the routine's check
    world.Step(2);
    EXPECT_EQ(calls, 1);
}

// The value is rounded as a float is formatted: first to 7 significant digits, then half away from
// zero at the pattern's decimals. 1005 / 1000 is 1.00499999 in float, 1.005000 at 7 digits.
TEST(ZubUtilitiesNumbers, DigitTextRoundsTheFloatAtSevenSignificantDigits) {
    // The unit is chosen before rounding: 999500 is 999.5 thousand and becomes 1000k, not 1.00m,
    // just as 9995 becomes 10.00k.
    struct Case {
        std::int64_t number;
        const char* text;
    } cases[] = {
        {1004, "1.00k"},   {1005, "1.01k"},    {1015, "1.02k"},       {1045, "1.05k"},  {9995, "10.00k"},
        {10150, "10.2k"},  {10450, "10.5k"},   {10550, "10.6k"},      {100500, "101k"}, {999499, "999k"},
        {999500, "1000k"}, {1005000, "1.01m"}, {1015000000, "1.02b"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZubUtilities::GetDigitText(c.number), c.text) << c.number;
}

TEST(ZubUtilitiesNumbers, DigitsTextsRotationsAndPowers) {
    constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
    // Zero and negative numbers count as one digit whatever their length.
    struct DigitCase {
        std::int64_t number;
        int digits;
    } digitCases[] = {{0, 1},        {-5, 1},  {-123456, 1},  {9, 1},
                      {99, 2},       {100, 3}, {99999999, 8}, {1000000000000000000, 19},
                      {int64Max, 19}};
    for (const auto& c : digitCases) EXPECT_EQ(ZubUtilities::GetDigitNum(c.number), c.digits) << c.number;

    // The digit count picks the unit and the decimals, for three significant digits in all: 1.23k,
    // 12.3k, 123k. Nineteen digits are beyond the last unit and print as a word.
    struct TextCase {
        std::int64_t number;
        const char* text;
    } textCases[] = {
        {0, "0"},
        {999, "999"},
        {-12345, "-12345"},  // negatives count one digit, so print in full
        {1234, "1.23k"},
        {12345, "12.3k"},
        {123456, "123k"},
        {1234567, "1.23m"},
        {1125, "1.13k"},  // an exact half rounds away from zero
        {9999, "10.00k"},
        {1234567890, "1.23b"},
        {1234567890123, "1.23t"},
        {12345678901234567, "12.3q"},
        {123456789012345678, "123q"},
        {1234567890123456789, "infinite"},
    };
    for (const auto& c : textCases) EXPECT_EQ(ZubUtilities::GetDigitText(c.number), c.text) << c.number;

    // Negative input comes out as 360 minus the remainder: -390 leaves 30 and gives 330, while
    // -360 leaves 0 and gives 360. Both ends of 0..360 are therefore possible results.
    struct RotationCase {
        float degrees;
        float wrapped;
    } rotationCases[] = {{0, 0}, {90, 90}, {360, 0}, {725, 5}, {-30, 330}, {-360, 360}, {-390, 330}};
    for (const auto& c : rotationCases)
        EXPECT_FLOAT_EQ(ZubUtilities::ClampRotation(c.degrees), c.wrapped) << c.degrees;

    // An exponent of 0 gives 1, even for base 0, and a negative exponent gives the base back
    // unchanged. The shift is done on a 64-bit one, as bit 62 does not fit a 32-bit int.
    struct PowCase {
        std::int64_t x, y, result;
    } powCases[] = {{10, 3, 1000}, {7, 0, 1}, {0, 0, 1}, {5, -2, 5}, {2, 62, std::int64_t{1} << 62},
                    {-3, 3, -27}};
    for (const auto& c : powCases) EXPECT_EQ(ZubUtilities::LongPow(c.x, c.y), c.result) << c.x << "^" << c.y;
}

}  // namespace
