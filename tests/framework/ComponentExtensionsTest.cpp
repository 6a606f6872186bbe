/*
 * Checks helpers that run an action later, repeatedly or until a condition holds, as routines on a
 * host component. The tests start a helper, look at what it did within the starting call, then
 * step a simulated world in frames of 1/60 s and look at the recorded calls. The returned handle
 * tests true only if a routine was started, so it is empty when the work was finished at once or
 * there was none. The time scale is shared state, so a test that sets it to 0 sets it back to 1.
 */
#include "framework/ComponentExtensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace VirovIvevez;
using engine::Time;
using CE = ComponentExtensions;

namespace {

// The host component; notes its LateUpdate so tests can see where in the frame an action ran.
class HostComponent : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void LateUpdate() override {
        if (journal) journal->push_back("LateUpdate");
    }
};

// Gives each test a host that has already started, and the records that its callbacks fill.
class ComponentExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &engine::CreateObject("Host").AddComponent<HostComponent>();
        host->journal = &journal;
        world.Step();  // past Start
        // The set-up frame has already logged a LateUpdate; left in, it would come first in the
        // order that the frame test compares.
        journal.clear();
    }
    // Declared before the world: routines still waiting when the world goes refer to them.
    std::vector<std::string> journal;
    std::vector<int> counts;
    std::vector<float> elapsed;
    int calls = 0;
    engine::testing::World world;
    HostComponent* host = nullptr;
};

TEST_F(ComponentExtensionsTest, NoWaitRunsTheActionBeforeReturning) {
    struct Case {
        const char* operation;
        float seconds;
    } cases[] = {{"DoAfterSeconds", 0},
                 {"DoAfterSeconds", -1},
                 {"DoAfterSecondsRealtime", 0},
                 {"DoAfterSecondsOnEndOfFrame", -1},
                 {"DoAfterSecondsOnFixedUpdate", 0}};
    for (auto c : cases) {
        calls = 0;
        const std::string op = c.operation;
        auto action = [this] { ++calls; };
        // Picks the helper by name, so that one table covers all four; the last branch takes any
        // other name as the fixed update form.
        CE::Handle handle =
            op == "DoAfterSeconds"               ? CE::DoAfterSeconds(*host, c.seconds, action)
            : op == "DoAfterSecondsRealtime"     ? CE::DoAfterSecondsRealtime(*host, c.seconds, action)
            : op == "DoAfterSecondsOnEndOfFrame" ? CE::DoAfterSecondsOnEndOfFrame(*host, c.seconds, action)
                                                 : CE::DoAfterSecondsOnFixedUpdate(*host, c.seconds, action);
        // No frame has been stepped, so a count of 1 means that the action ran inside the call.
        EXPECT_EQ(calls, 1) << op << " " << c.seconds;
        EXPECT_FALSE(handle) << op;
    }
    calls = 0;
    EXPECT_FALSE(CE::DoAfterFrames(*host, 0, [this] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CE::DoAfterSeconds(*host, 1, {})) << "an empty action starts nothing";
}

TEST_F(ComponentExtensionsTest, FramePointsFollowTheEngineFrame) {
    const auto start = Time::frameCount();
    std::vector<std::int64_t> frames;
    CE::DoAfterFrames(*host, 1, [&] { frames.push_back(Time::frameCount()); });
    CE::DoOnNextFrame(*host, [&] { frames.push_back(Time::frameCount()); });
    CE::DoOnEndOfFrame(*host, [&] { journal.push_back("end of frame"); });
    // During a physics step deltaTime reads as the fixed step, so "physics" is noted only if the
    // action really ran inside one; anywhere else it would note "?".
    CE::DoOnNextFixedUpdate(
        *host, [&] { journal.push_back(Time::deltaTime() == Time::fixedDeltaTime() ? "physics" : "?"); });
    // One frame of 1/60 s is shorter than a physics step, but two make 0.033 s, which holds
    // exactly one step of 0.02 s.
    world.Step();  // the set-up's frame and this one hold the first physics step of 0.02 s
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start + 1, start + 1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "LateUpdate", "end of frame"}))
        << "the physics step comes before the updates, the end of frame after drawing";
}

TEST_F(ComponentExtensionsTest, AfterSecondsRunsInTheFirstFrameAtOrPastTheTime) {
    const float start = Time::time();
    float ranAt = -1;
    ASSERT_TRUE(CE::DoAfterSeconds(*host, 0.5f, [&] { ranAt = Time::time(); }));
    world.StepUntil([&] { return ranAt >= 0; });
    EXPECT_GE(ranAt, start + 0.5f);
    // ranAt less one frame is the time of the frame before, which must still be short of the
    // target; together with the check above this pins the action to the first possible frame.
    EXPECT_LT(ranAt - Time::deltaTime(), start + 0.5f);

    // Scaled time now stands still, so only a wait measured in unscaled time can end.
    Time::SetTimeScale(0);
    float realAt = -1;
    const float realStart = Time::unscaledTime();
    CE::DoAfterSecondsRealtime(*host, 0.25f, [&] { realAt = Time::unscaledTime(); });
    ASSERT_TRUE(world.StepUntil([&] { return realAt >= 0; }, 30)) << "real time goes on at time scale 0";
    EXPECT_GE(realAt, realStart + 0.25f);
    Time::SetTimeScale(1);
}

TEST_F(ComponentExtensionsTest, RepeatedlyTable) {
    // atOnce is what was counted before any frame was stepped and afterTwoSeconds the whole record
    // later. The immediate call counts towards times, so with times 1 nothing is left for a
    // routine and started is false.
    struct Case {
        float interval;
        bool immediate;
        int times;
        std::vector<int> atOnce;
        std::vector<int> afterTwoSeconds;
        bool started;
    } cases[] = {
        {0.5f, true, 0, {}, {}, false},  // no times: nothing
        {0, true, 3, {}, {}, false},     // no interval: nothing, not even the immediate call
        {-1, true, -1, {}, {}, false},
        {0.5f, true, 3, {1}, {1, 2, 3}, true},  // 1 at once, then 2 and 3, then it ends
        {0.5f, false, 3, {}, {1, 2, 3}, true},
        {0.5f, true, 1, {1}, {1}, false},              // once at once and never again
        {0.5f, false, 1, {}, {1}, true},               // once after one interval
        {0.5f, true, -1, {1}, {1, 2, 3, 4, 5}, true},  // for ever
        {0.5f, true, -7, {1}, {1, 2, 3, 4, 5}, true},  // any negative count is for ever
    };
    for (const auto& c : cases) {
        counts.clear();
        auto handle =
            CE::DoRepeatedly(*host, c.interval, c.immediate, c.times, [this](int n) { counts.push_back(n); });
        EXPECT_EQ(counts, c.atOnce) << c.interval << " " << c.immediate << " " << c.times;
        EXPECT_EQ(static_cast<bool>(handle), c.started);
        // 125 frames are 2.08 s. At an interval of 0.5 s four calls fall due, at 0.5, 1, 1.5 and 2
        // s, so an endless immediate run has counted to 5 and the next call is not due before 2.5
        // s. The five extra frames absorb rounding.
        world.Step(125);  // 2 s and a little
        EXPECT_EQ(counts, c.afterTwoSeconds) << c.interval << " " << c.immediate << " " << c.times;
        // The endless cases would otherwise go on adding to the counts of the cases after them.
        host->StopAllRoutines();
    }
    counts.clear();
    CE::DoRepeatedly(*host, 0.5f, [this](int n) { counts.push_back(n); });
    EXPECT_EQ(counts, (std::vector<int>{1})) << "the short form is immediate";
}

TEST_F(ComponentExtensionsTest, EveryUpdateForSecondsEndsWithFinishOnce) {
    float finishedAt = -1;
    int finishes = 0;
    const float start = Time::time();
    CE::DoOnEveryUpdate(
        *host, 1.0f, [this](float e) { elapsed.push_back(e); },
        [&] {
            ++finishes;
            finishedAt = Time::time();
        });
    ASSERT_EQ(elapsed.size(), 1u) << "the first update runs at once";
    EXPECT_NEAR(elapsed[0], 0, 1e-6);
    // 80 frames are 1.33 s, enough to pass the end and to show that finish is not called a second
    // time.
    world.Step(80);
    EXPECT_EQ(finishes, 1);
    EXPECT_GT(finishedAt, start + 1.0f);
    EXPECT_LE(finishedAt - 1.0f / 60.0f, start + 1.0f) << "in the first frame past the end";
    for (std::size_t i = 1; i < elapsed.size(); ++i) EXPECT_GT(elapsed[i], elapsed[i - 1]);
    // The frame that finds the time past the end calls finish instead of the update, so no update
    // sees more than the full second.
    EXPECT_LE(elapsed.back(), 1.0f);
    EXPECT_NEAR(elapsed.back(), 1.0f, 1.0f / 60.0f + 1e-5);
}

TEST_F(ComponentExtensionsTest, EveryUpdateNeverFinishesWhileTimeStandsStill) {
    int finishes = 0;
    Time::SetTimeScale(0);
    CE::DoOnEveryUpdate(
        *host, 1.0f, [this](float e) { elapsed.push_back(e); }, [&] { ++finishes; });
    world.Step(200);
    EXPECT_EQ(finishes, 0);
    // One update in the starting call and one in each of the 200 frames: updates follow frames,
    // while the end depends on scaled time.
    EXPECT_EQ(elapsed.size(), 201u);
    Time::SetTimeScale(1);
}

TEST_F(ComponentExtensionsTest, EveryUpdateWithoutUpdateOrSeconds) {
    int finishes = 0;
    // With no seconds to fill, the update is skipped altogether and only finish runs.
    EXPECT_FALSE(CE::DoOnEveryUpdate(
        *host, 0, [this](float e) { elapsed.push_back(e); }, [&] { ++finishes; }));
    EXPECT_EQ(finishes, 1) << "no time: finish at once";
    EXPECT_TRUE(elapsed.empty());

    EXPECT_TRUE(CE::DoOnEveryUpdate(*host, 0.5f, {}, [&] { ++finishes; })) << "as DoAfterSeconds";
    // 29 frames are 0.483 s, short of 0.5 s, so the count is still the 1 left by the call above.
    // Three more make 0.533 s and bring the second finish.
    world.Step(29);
    EXPECT_EQ(finishes, 1);
    world.Step(3);
    EXPECT_EQ(finishes, 2);
    // With neither an update nor a finish there is nothing to call, so no routine starts; the same
    // holds for the endless form below.
    EXPECT_FALSE(CE::DoOnEveryUpdate(*host, 0.5f, {}, {}));
    EXPECT_FALSE(CE::DoOnEveryUpdate(*host, {}));
}

TEST_F(ComponentExtensionsTest, EveryFixedUpdateCountsPhysicsTime) {
    int finishes = 0;
    CE::DoOnEveryFixedUpdate(
        *host, 0.1f, [this](float e) { elapsed.push_back(e); }, [&] { ++finishes; });
    EXPECT_TRUE(elapsed.empty()) << "the first call follows the next physics step";
    // 30 frames are 0.5 s, far more than the 0.1 s asked for, so a second finish would show.
    world.Step(30);
    EXPECT_EQ(finishes, 1);
    // Steps of 0.02 s: elapsed 0.02, 0.04, 0.06, 0.08 and, if it lands, 0.1; finish after.
    ASSERT_GE(elapsed.size(), 4u);
    // Elapsed grows by the physics step and not by the frame: the first call gets 0.02 and the
    // fourth 0.08.
    EXPECT_NEAR(elapsed[0], 0.02f, 1e-5);
    EXPECT_NEAR(elapsed[3], 0.08f, 1e-5);
}

TEST_F(ComponentExtensionsTest, EveryEndOfFrameForeverGetsTimeSinceStart) {
    const float start = Time::time();
    CE::DoOnEveryEndOfFrame(*host, [this](float e) { elapsed.push_back(e); });
    EXPECT_TRUE(elapsed.empty());
    world.Step(3);
    ASSERT_EQ(elapsed.size(), 3u);
    // The third call came at the end of the frame just stepped, so its value is the current time
    // less the start.
    EXPECT_FLOAT_EQ(elapsed[2], Time::time() - start);
}

TEST_F(ComponentExtensionsTest, CyclesCountCompletedCyclesAndNeverEnd) {
    std::vector<int> finished;
    std::vector<int> cycleOfUpdate;
    CE::DoRepeatedlyOnUpdateInSeconds(
        *host, 0.09f, [&](int count, float) { cycleOfUpdate.push_back(count); },
        [&](int count) { finished.push_back(count); });
    // At six frames a cycle, cycles end in frames 6, 12, 18, 24, 30 and 36. Frames 37 to 40 belong
    // to the seventh cycle, whose updates are given 6, the number of cycles completed.
    world.Step(40);
    // Each cycle is found complete in its sixth frame (0.1 s > 0.09 s) and the next starts there.
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(cycleOfUpdate.front(), 0);
    EXPECT_EQ(cycleOfUpdate.back(), 6);
    EXPECT_EQ(cycleOfUpdate.size(), 41u) << "one update at once and one per frame, for ever";
    // The routine has no end and its callbacks write to the vectors cleared below, so it must stop
    // before the second half.
    host->StopAllRoutines();

    finished.clear();
    cycleOfUpdate.clear();
    EXPECT_FALSE(CE::DoRepeatedlyOnUpdateInSeconds(
        *host, 0, [&](int c, float) { cycleOfUpdate.push_back(c); }, [&](int c) { finished.push_back(c); }));
    world.Step(10);
    EXPECT_TRUE(finished.empty()) << "no time: nothing, not even finish";
    EXPECT_TRUE(cycleOfUpdate.empty());
}

TEST_F(ComponentExtensionsTest, FlagWithTimeout) {
    std::vector<bool> results;
    auto record = [&](bool activated) { results.push_back(activated); };

    // Never true: false once, in the first frame more than 2 s later.
    const float start = Time::time();
    float endedAt = -1;
    CE::DoAfterFlagActivated(
        *host, [] { return false; },
        [&](bool a) {
            record(a);
            endedAt = Time::time();
        },
        2.0f);
    // 150 frames are 2.5 s, half a second past the time-out, so a repeated call would show in the
    // results.
    world.Step(150);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_GT(endedAt, start + 2.0f);
    EXPECT_LE(endedAt - 1.0f / 60.0f, start + 2.0f);

    // Already true: true before returning, no routine.
    results.clear();
    EXPECT_FALSE(CE::DoAfterFlagActivated(
        *host, [] { return true; }, record, 2.0f));
    EXPECT_EQ(results, (std::vector<bool>{true}));

    // Turns true later: true in that frame.
    results.clear();
    bool flag = false;
    CE::DoAfterFlagActivated(
        *host, [&] { return flag; }, record, 2.0f);
    world.Step(5);
    // Set between two frames, so the next one is the first that can see it; the time-out of 2 s is
    // still far off.
    flag = true;
    world.Step();
    EXPECT_EQ(results, (std::vector<bool>{true}));

    // A negative time-out ends in the starting call; 0 in the next frame.
    results.clear();
    EXPECT_FALSE(CE::DoAfterFlagActivated(
        *host, [] { return false; }, record, -1.0f));
    EXPECT_EQ(results, (std::vector<bool>{false}));
    results.clear();
    // The wait ends once the elapsed time is greater than the time-out. At the start 0 > -1 holds,
    // which ended the call above at once, but 0 > 0 does not, so this one lasts until the next
    // frame.
    EXPECT_TRUE(CE::DoAfterFlagActivated(
        *host, [] { return false; }, record, 0.0f));
    EXPECT_TRUE(results.empty());
    world.Step();
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(ComponentExtensionsTest, FlagWithoutTimeoutWaitsAsLongAsItTakes) {
    bool flag = false;
    CE::DoAfterFlagActivated(
        *host, [&] { return flag; }, [this] { ++calls; });
    // 300 frames are 5 s, well past the time-outs used above, and the action still has to wait.
    // This form passes it no result, as the flag turning true is the only way to end.
    world.Step(300);
    EXPECT_EQ(calls, 0);
    flag = true;
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CE::DoAfterFlagActivated(
        *host, [] { return true; }, [this] { ++calls; }));
    EXPECT_EQ(calls, 2);
}

TEST_F(ComponentExtensionsTest, DestroyedHostCallsNothingMore) {
    int finishes = 0;
    std::vector<bool> results;
    // Four kinds of wait are left pending on one host, each due within 0.2 s or repeating, so a
    // routine that outlived the host would show up in its own record.
    CE::DoAfterSeconds(*host, 0.1f, [this] { ++calls; });
    CE::DoRepeatedly(*host, 0.1f, false, -1, [this](int n) { counts.push_back(n); });
    CE::DoOnEveryUpdate(
        *host, 0.2f, [this](float e) { elapsed.push_back(e); }, [&] { ++finishes; });
    CE::DoAfterFlagActivated(
        *host, [] { return false; }, [&](bool a) { results.push_back(a); }, 0.1f);
    // The every-update form has already made its first call while starting; that entry is removed
    // so that only later calls are counted.
    elapsed.clear();
    engine::Destroy(host->gameObject());
    // 60 frames are 1 s, longer than all the waits started above.
    world.Step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(finishes, 0) << "a stopped routine calls no finish";
    EXPECT_TRUE(results.empty()) << "nor activated(false)";
    EXPECT_LE(elapsed.size(), 1u) << "at most the update of the frame in which it was destroyed";
}

}  // namespace
