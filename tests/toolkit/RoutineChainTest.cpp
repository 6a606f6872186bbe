/*
 * Plays routine chains frame by frame and checks in which frame their steps run, when a finished
 * chain goes back to its pool, and how the shared dispatcher starts and stops chains of its own.
 * The fixture takes its zero frame after one warm-up step. Callbacks made by Mark add a label and
 * the current frame to one journal, which the tests compare with an exact list. The expected
 * numbers rest on a world step of a sixtieth of a second, so 1.01 s lasts 61 frames.
 */
#include "toolkit/RoutineChain.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace TovariUtilities;
using engine::Routine;
using engine::Time;

namespace {

class Player : public engine::Behaviour {};

class RoutineChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = &engine::CreateObject("Player").AddComponent<Player>();
        world.Step();
        start = Time::frameCount();
    }
    std::int64_t Now() const { return Time::frameCount() - start; }
    // The frame is read when the callback runs, not when Mark is called, so the stamp tells when
    // the step played.
    std::function<void()> Mark(std::string label) {
        return [this, label] { journal.push_back(label + "@" + std::to_string(Now())); };
    }

    // Declared before world and so destroyed after it: callbacks the world still holds point to a
    // live journal while it goes down.
    std::vector<std::string> journal;
    engine::testing::World world;
    Player* player = nullptr;
    std::int64_t start = 0;
};

// Both parameters are by value and so live in the coroutine's own frame; a reference to the
// temporary made by Mark would dangle after the first suspension.
Routine SecondsThenMark(float seconds, std::function<void()> mark) {
    co_await engine::Seconds(seconds);
    mark();
}

TEST_F(RoutineChainTest, StepsPlayInOrderFromTheFrameAfterTheStart) {
    engine::LogCapture capture;
    ComponentExtend::StartChain(*player)
        .Call(Mark("a"))
        .Wait(1.01f)
        .Call(Mark("b"))
        .Sequential([&] {
            std::vector<Routine> both;
            both.push_back(SecondsThenMark(0.11f, Mark("s1")));
            both.push_back(SecondsThenMark(0.11f, Mark("s2")));
            return both;
        }())
        .Log("chain done", ELogType::WARRNING)
        .Call(Mark("c"));
    EXPECT_TRUE(journal.empty()) << "nothing plays in the starting frame";
    world.Step(120);
    // a in frame 1; b 1.01 s (61 frames) later; each 0.11 s routine (7 frames) starts in the frame the
    // step before it ended; calls that follow one another run in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@62", "s1@69", "s2@76", "c@76"}));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "chain done"), 1);
}

TEST_F(RoutineChainTest, ParallelEndsWithItsLongestRoutine) {
    std::vector<Routine> routines;
    routines.push_back(SecondsThenMark(1.01f, Mark("short")));
    routines.push_back(SecondsThenMark(2.01f, Mark("long")));
    ComponentExtend::StartChain(*player).Parallel(std::move(routines)).Call(Mark("after"));
    world.Step(200);
    // The inner chains start their routines in frame 2 (61 and 121 frames long); "after" waits for the
    // parallel step's next per-frame check.
    EXPECT_EQ(journal, (std::vector<std::string>{"short@63", "long@123", "after@124"}));
}

TEST_F(RoutineChainTest, ChainsAreRecycledAndCanBeAwaited) {
    auto& empty = ComponentExtend::StartChain(*player);
    EXPECT_TRUE(empty.IsPlaying());
    // Counted while the chain is in use, so its return raises the figure by exactly one.
    const int idleBefore = ChainBase::BasePool.IdleCount();
    world.Step();
    EXPECT_FALSE(empty.IsPlaying()) << "an empty chain ends after one frame";
    EXPECT_EQ(ChainBase::BasePool.IdleCount(), idleBefore + 1);
    auto& reused = ComponentExtend::StartChain(*player);
    EXPECT_EQ(&reused, &empty) << "the next chain is the same object, from the pool";

    // The lambda captures nothing, because captures would live in the lambda object and not in the
    // coroutine's frame; what it needs comes in as parameters.
    auto waiter = [](ChainBase& chain, std::function<void()> mark) -> Routine {
        co_await chain;
        mark();
    };
    // Started in frame 1, the chain first plays in frame 2; 0.51 s is 31 frames, which gives 33,
    // and the awaiting routine goes on one frame later.
    reused.Wait(0.51f).Call(Mark("chain"));
    player->StartRoutine(waiter(reused, Mark("waiter")));
    world.Step(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"chain@33", "waiter@34"}));
}

TEST_F(RoutineChainTest, DispatcherRunsChainsAcrossScenesAndStopAllEndsThem) {
    engine::Scenes::Register("ChainSceneEmpty", [] {});
    RoutineChain::Start().Call(Mark("first")).Wait(0.5f).Call(Mark("never"));
    auto& dispatcher = RoutineChain::Instance();
    EXPECT_EQ(dispatcher.gameObject().name(), "RoutineChain");
    EXPECT_EQ(&RoutineChain::Instance(), &dispatcher);
    world.host().LoadScene("ChainSceneEmpty");
    world.Step(5);
    EXPECT_EQ(&RoutineChain::Instance(), &dispatcher) << "kept across the scene load";
    // Only five frames have passed, so the 0.5 s wait is still pending; the 60 steps below would
    // reach the last call if the chain were alive.
    RoutineChain::StopAll();
    world.Step(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@1"}));
    engine::Scenes::Unregister("ChainSceneEmpty");
}

}  // namespace
