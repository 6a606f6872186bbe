/*
 * Starts coroutines on a behaviour and checks when their steps run, how long their waits hold them
 * back and what ends them early. The fixture steps a test world frame by frame, and routines
 * report through references passed as coroutine parameters or through the global journal. The
 * behaviour's own hooks write to that journal too, so the order of its entries shows where in a
 * frame a routine resumed. StartRoutine runs the first step before it returns, so a counting
 * routine stands at one before the world has stepped at all.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "support/World.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Notes its Update and LateUpdate so tests can see where in the frame a routine resumed.
class Runner : public Behaviour {
public:
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void FixedUpdate() override { journal.push_back("FixedUpdate"); }
};

// Has no wait, so it ends inside StartRoutine; the co_return is what makes the function a
// coroutine.
Routine Mark(std::string label) {
    journal.push_back(label);
    co_return;
}

class RoutineTest : public ::testing::Test {
protected:
    // The first clear drops entries left by an earlier test, the second those the hooks wrote
    // during the settling step.
    void SetUp() override {
        journal.clear();
        runner = &CreateObject("Runner").AddComponent<Runner>();
        world.Step();  // past Start, so frames below are steady
        journal.clear();
    }
    // Declared before the world: routines still running when the world goes write to them.
    int steps = 0;
    bool destroyed = false;
    engine::testing::World world;
    // The world's object holds the behaviour, so this pointer must not be used after a destroyed
    // object's last frame.
    Runner* runner = nullptr;
};

// Records the frame in which each step of the routine ran.
Routine Steps(std::vector<std::int64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(Time::frameCount());
        co_await NextFrame();
    }
    // Reached after the last wait, so count waits give count + 1 entries: with count 3 and a start
    // in frame 1, the list is 1, 2, 3, 4.
    frames.push_back(Time::frameCount());
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsOncePerFrame) {
    std::vector<std::int64_t> frames;
    const auto start = Time::frameCount();
    auto handle = runner->StartRoutine(Steps(frames, 3));
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start})) << "first step is synchronous";
    EXPECT_TRUE(handle.IsRunning());
    world.Step(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start, start + 1, start + 2, start + 3}));
    EXPECT_FALSE(handle.IsRunning());

    EXPECT_FALSE(runner->StartRoutine(Mark("done at once")).IsRunning())
        << "ended in its first step: empty handle";
}

// Started between frames, it needs two of them: in the first it resumes after Update and again
// after LateUpdate. That frame's fixed step is already past by then, so the physics wait lasts
// until after the next frame's FixedUpdate, ahead of its Update.
Routine NextFrameThenMark() {
    co_await NextFrame();
    journal.push_back("next frame");
    co_await EndOfFrame();
    journal.push_back("end of frame");
    co_await NextPhysicsStep();
    journal.push_back("physics step");
}

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
    runner->StartRoutine(NextFrameThenMark());
    world.Step();  // frames 2 and 3 of the run each hold one fixed step of 0.02 s
    world.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"FixedUpdate", "Update", "next frame", "LateUpdate", "end of frame",
                                        "FixedUpdate", "physics step", "Update", "LateUpdate"}));
}

Routine TimedMarks(float seconds, bool scaled, std::vector<float>& resumedAt) {
    if (scaled) {
        co_await Seconds(seconds);
    } else {
        co_await RealSeconds(seconds);
    }
    resumedAt.push_back(scaled ? Time::time() : Time::unscaledTime());
}

TEST_F(RoutineTest, SecondsWaitsFollowTheirClock) {
    struct Case {
        bool scaled;
        float timeScale;
        bool resumesWithinOneSecond;
    } cases[] = {
        {true, 1.0f, true},
        {true, 0.0f, false},  // scaled time stands still
        {false, 0.0f, true},  // real time goes on
        {true, 0.5f, false},  // 0.6 s of scaled time takes 1.2 s
    };
    for (const auto& c : cases) {
        std::vector<float> resumedAt;
        Time::SetTimeScale(c.timeScale);
        const float startScaled = Time::time(), startReal = Time::unscaledTime();
        runner->StartRoutine(TimedMarks(0.6f, c.scaled, resumedAt));
        // Sixty frames of 1/60 s make one real second; at scale 0.5 only 0.5 s of scaled time
        // pass, short of the 0.6 s awaited.
        world.Step(60);
        ASSERT_EQ(resumedAt.size(), c.resumesWithinOneSecond ? 1u : 0u) << c.scaled << " at " << c.timeScale;
        if (!resumedAt.empty()) {
            const float start = c.scaled ? startScaled : startReal;
            EXPECT_GE(resumedAt[0], start + 0.6f);
            EXPECT_LT(resumedAt[0], start + 0.6f + 1.0f / 60.0f + 1e-5f)
                << "resumes in the first frame past the time";
        }
        // A routine that has not resumed still refers to this pass's resumedAt, so it is stopped
        // before the vector goes out of scope.
        runner->StopAllRoutines();
        Time::SetTimeScale(1);
    }
}

Routine WaitFor(std::function<bool()> condition, std::int64_t& resumedFrame) {
    co_await WaitUntil(std::move(condition));
    resumedFrame = Time::frameCount();
}

TEST_F(RoutineTest, ConditionAndFrameCountWaits) {
    std::int64_t resumed = -1;
    runner->StartRoutine(WaitFor([] { return true; }, resumed));
    EXPECT_EQ(resumed, Time::frameCount()) << "a condition that holds goes on at once";

    bool flag = false;
    resumed = -1;
    // The lambda reads flag by reference, so setting it below is seen when the condition is next
    // checked, in the following step.
    runner->StartRoutine(WaitFor([&] { return flag; }, resumed));
    world.Step(3);
    EXPECT_EQ(resumed, -1);
    flag = true;
    world.Step();
    EXPECT_EQ(resumed, Time::frameCount());

    std::vector<std::int64_t> frames;
    const auto start = Time::frameCount();
    // The vector comes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // frame, while captures stay in the lambda object, a temporary that is gone once this
    // statement ends. Frames(0) adds no delay, hence two equal entries.
    runner->StartRoutine([](std::vector<std::int64_t>& out) -> Routine {
        co_await Frames(3);
        out.push_back(Time::frameCount());
        co_await Frames(0);
        out.push_back(Time::frameCount());
    }(frames));
    world.Step(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start + 3, start + 3}));
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child starts");
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("child ends");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent starts");
    // Awaiting a Routine directly runs the child's first step inline, then holds the parent until
    // the child ends. The child waits two frames, so the parent goes on in frame start + 2.
    co_await Child(log);
    log.push_back("parent goes on at frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutinesRunInlineOrAsAwaitedHandles) {
    std::vector<std::string> log;
    const auto start = Time::frameCount();
    runner->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}));
    world.Step(2);
    EXPECT_EQ(log.back(), "parent goes on at frame " + std::to_string(start + 2))
        << "the same frame the child ends";

    log.clear();
    auto child = runner->StartRoutine(Child(log));
    // Here the child is a routine of its own, started separately, and only its handle is awaited;
    // the awaiter still goes on within the two steps the child takes.
    runner->StartRoutine([](RoutineHandle awaited, std::vector<std::string>& out) -> Routine {
        co_await awaited;
        out.push_back("awaiter goes on");
    }(child, log));
    world.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child starts", "child ends", "awaiter goes on"}));
}

// Lives inside a coroutine's frame, so its destructor shows when that frame is freed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// The loop has no exit, so guard is destroyed only when the suspended frame is. Both references
// must outlive the routine: one still running at the end of a test sets the flag while the world
// is torn down.
Routine Forever(int& steps, bool& frameDestroyed) {
    Guard guard{&frameDestroyed};
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, RoutinesStopWithDeactivationAndDestructionButNotWithDisable) {
    runner->StartRoutine(Forever(steps, destroyed));
    runner->SetEnabled(false);
    world.Step(2);
    // One step inside StartRoutine plus one in each of the two frames.
    EXPECT_EQ(steps, 3) << "disabling the behaviour leaves its routines running";
    runner->SetEnabled(true);

    runner->gameObject().SetActive(false);
    EXPECT_TRUE(destroyed) << "deactivating the object stops the routine and frees its frame";
    runner->gameObject().SetActive(true);
    world.Step(2);
    // Reactivating the object does not bring the stopped routine back, so the count stays at 3.
    EXPECT_EQ(steps, 3);

    destroyed = false;
    steps = 0;
    runner->StartRoutine(Forever(steps, destroyed));
    Destroy(runner->gameObject());
    world.Step(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(steps, 2) << "it still steps in the frame of the Destroy call, then never again";
    EXPECT_EQ(world.host().routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAfterTheStep) {
    std::vector<std::string> log;
    RoutineHandle self;
    auto body = [](RoutineHandle& me, Runner& owner, std::vector<std::string>& out) -> Routine {
        // This wait lets StartRoutine return and self be assigned before the handle is used; me is
        // a reference, so the routine then sees the assigned value. The stop takes hold at the
        // next wait, which is never resumed.
        co_await NextFrame();
        owner.StopRoutine(me);
        out.push_back("rest of the step runs");
        co_await NextFrame();
        out.push_back("never");
    };
    self = runner->StartRoutine(body(self, *runner, log));
    world.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"rest of the step runs"}));
    EXPECT_FALSE(self.IsRunning());
}

// With nested set, the child throws one frame after the parent's own wait, and the failure ends
// the parent at its co_await instead of letting it go on.
Routine Throws(bool nested) {
    co_await NextFrame();
    if (nested) {
        co_await Throws(false);
        journal.push_back("never after a failed child");
    }
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutine) {
    runner->StartRoutine(Forever(steps, destroyed));
    LogCapture capture;
    auto failing = runner->StartRoutine(Throws(false));
    auto failingNested = runner->StartRoutine(Throws(true));
    world.Step(3);
    // Two in total for the two routines: the nested failure is not logged once for the child and
    // again for the parent.
    EXPECT_EQ(capture.Count(LogLevel::Error, "routine failed"), 2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(failingNested.IsRunning());
    EXPECT_EQ(steps, 4) << "other routines go on";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never after a failed child"), 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    runner->gameObject().SetActive(false);
    LogCapture capture;
    bool ran = false;
    auto handle = runner->StartRoutine([](bool& out) -> Routine {
        out = true;
        co_return;
    }(ran));
    // Calling a coroutine only creates it, suspended before its body; as StartRoutine refuses it,
    // not even the first step runs.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "inactive"), 1);
}

TEST_F(RoutineTest, StepAdvancesARoutineIgnoringItsWaits) {
    std::vector<std::int64_t> frames;
    // Never handed to a behaviour, so the test drives it by hand and no frame passes between
    // steps. Two waits make three steps: the first two stop at a wait and return true, the third
    // runs to the end. Stepping a finished routine is allowed and returns false.
    Routine routine = Steps(frames, 2);
    EXPECT_TRUE(routine.Step());
    EXPECT_TRUE(routine.Step());
    EXPECT_FALSE(routine.Step()) << "third step ends it";
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_FALSE(routine.Step());
}

}  // namespace
