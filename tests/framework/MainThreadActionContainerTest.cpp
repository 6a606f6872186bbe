/*
 * Checks the queue that takes callables from several threads and runs them on the main thread
 * inside world.Step(), at the update, late update or physics point. The fixture creates the
 * container and steps the world once, so a test starts after a finished frame, then queues work,
 * steps again and reads what ran from a vector. Nothing is expected to run between steps, so the
 * state can be checked just before and just after a pass.
 */
#include "framework/MainThreadActionContainer.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace VirovIvevez;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class MainThreadActionContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        container = MainThreadActionContainer::CreateInstance();  // on the main thread, as start-up does
        ASSERT_NE(container, nullptr);
        // This frame's time counts towards the first physics step, which
        // EachQueueRunsAtItsPointOfTheFrame expects in the step after it.
        world.Step();
    }

    std::vector<std::string> journal;  // before the world: queued work may outlive the test body
    engine::testing::World world;
    MainThreadActionContainer* container = nullptr;
};

TEST_F(MainThreadActionContainerTest, ActionsFromManyThreadsRunOnceOnTheMainThreadInTheNextUpdate) {
    struct Ran {
        int producer;
        int sequence;
        std::thread::id thread;
    };
    // Needs no lock: the producers only pass on a reference, and push_back happens in the actions,
    // which must run on the main thread.
    std::vector<Ran> ran;
    constexpr int producers = 4;
    constexpr int perProducer = 250;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([this, p, &ran] {
            for (int i = 0; i < perProducer; ++i) {
                MainThreadActionContainer::Instance()->AddActionOnUpdate([p, i, &ran] {
                    ran.push_back({p, i, std::this_thread::get_id()});
                });
            }
        });
    }
    // After the joins all 4 * 250 = 1000 actions are queued, so the single step below has to run
    // every one of them.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the main thread's next pass";

    world.Step();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(producers * perProducer));
    // next[p] is the sequence number due from producer p; the order between producers is left
    // open. After {2, 0} next[2] is 1, so {2, 2} arriving before {2, 1} fails.
    std::vector<int> next(producers, 0);
    for (const auto& entry : ran) {
        EXPECT_EQ(entry.thread, std::this_thread::get_id());
        EXPECT_EQ(entry.sequence, next[entry.producer]) << "producer " << entry.producer << " kept its order";
        next[entry.producer] = entry.sequence + 1;
    }
    world.Step();
    EXPECT_EQ(ran.size(), static_cast<std::size_t>(producers * perProducer)) << "each ran once";
}

TEST_F(MainThreadActionContainerTest, ThrowingActionIsLoggedAndTheRestOfItsBatchRuns) {
    LogCapture capture;
    container->AddActionOnUpdate([this] { journal.push_back("first"); });
    container->AddActionOnUpdate([] { throw std::runtime_error("callback broke"); });
    container->AddActionOnUpdate([this] { journal.push_back("third"); });
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "callback broke"), 1);

    container->AddActionOnUpdate([this] { journal.push_back("later"); });
    world.Step();
    EXPECT_EQ(journal.back(), "later");
}

TEST_F(MainThreadActionContainerTest, ActionQueuedByAnActionWaitsForTheNextPass) {
    container->AddActionOnUpdate([this] {
        journal.push_back("outer");
        container->AddActionOnUpdate([this] { journal.push_back("inner"); });
    });
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer"}));
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner"}));
}

// Tells a physics step from a frame by comparing the two delta times. The coroutine keeps the
// journal as a reference across co_await, so the vector must outlive the routine; the fixture's
// member does.
engine::Routine NoteStep(std::vector<std::string>& journal) {
    journal.push_back(engine::Time::deltaTime() == engine::Time::fixedDeltaTime() ? "physics step" : "frame");
    co_await engine::NextFrame();
    journal.push_back("next frame");
}

TEST_F(MainThreadActionContainerTest, EachQueueRunsAtItsPointOfTheFrame) {
    // Queued in the reverse of the expected order, so the journal comes out right only if the
    // frame, not the order of these calls, decides.
    container->AddActionOnLateUpdate([this] { journal.push_back("late"); });
    container->AddActionOnUpdate([this] { journal.push_back("update"); });
    container->AddActionOnFixedUpdate(NoteStep(journal));
    world.Step();  // with the set-up's frame, this one holds the first physics step of 0.02 s
    EXPECT_EQ(journal, (std::vector<std::string>{"physics step", "update", "late"}));
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"physics step", "update", "late", "next frame"}))
        << "the routine started in the physics step and went on with ordinary scheduling";
}

TEST_F(MainThreadActionContainerTest, SurvivesASceneLoadWithItsQueuedActions) {
    engine::Scenes::Register("Next", [] { engine::CreateObject("Floor"); });
    container->AddActionOnUpdate([this] { journal.push_back("queued before the load"); });
    world.host().LoadScene("Next");
    // The load must keep the same object: a new container would not hold the action queued above.
    EXPECT_EQ(MainThreadActionContainer::Instance(), container);
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"queued before the load"}));
    engine::Scenes::Unregister("Next");
}

}  // namespace
