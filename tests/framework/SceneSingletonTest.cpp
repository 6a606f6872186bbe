/*
 * Puts a scene singleton through its life: registering the first component, removing a duplicate,
 * finding or creating the instance, waiting for a scene batch, and being destroyed. A static
 * counter in the small test component records how often AwakeValidly ran. Instance and counter are
 * static and outlive a test, so the fixture clears them, and the test without a fixture clears the
 * instance itself.
 */
#include "framework/SceneSingleton.h"

#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "support/World.h"

using namespace VirovIvevez;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class Solo : public SceneSingleton<Solo> {
public:
    // Both the created object's name and the log texts below are expected to carry this string.
    static constexpr std::string_view typeName = "Solo";
    static inline int awakeValidly = 0;

protected:
    void AwakeValidly() override { ++awakeValidly; }
};

class Passenger : public engine::Behaviour {};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Solo::ResetForTests();
        Solo::awakeValidly = 0;
    }
    // Runs while the world member is still alive, so no pointer into a destroyed world is left for
    // the next test.
    void TearDown() override { Solo::ResetForTests(); }
    engine::testing::World world;
};

TEST_F(SceneSingletonTest, FirstComponentWinsAndTheSecondIsRemovedKeepingItsObject) {
    auto& first = engine::CreateObject("First").AddComponent<Solo>();
    auto& secondObject = engine::CreateObject("Second");
    secondObject.AddComponent<Passenger>();
    secondObject.AddComponent<Solo>();
    EXPECT_EQ(Solo::awakeValidly, 1) << "the duplicate's AwakeValidly never runs";
    EXPECT_EQ(Solo::Instance(), &first);

    engine::Ref<engine::SceneObject> second(&secondObject);
    // The duplicate is looked for only after a step; the Ref tells whether its object is still
    // there, and Passenger shows that other components stay.
    world.Step();
    ASSERT_TRUE(second) << "only the component goes";
    EXPECT_EQ(second->GetComponent<Solo>(), nullptr);
    EXPECT_NE(second->GetComponent<Passenger>(), nullptr);
    EXPECT_EQ(Solo::Instance(), &first);
}

TEST_F(SceneSingletonTest, InstanceCreatesAnObjectOnceWhenNoneIsInTheScene) {
    LogCapture capture;
    auto* created = Solo::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "Solo");
    EXPECT_EQ(Solo::awakeValidly, 1);
    EXPECT_EQ(Solo::Instance(), created);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Create singleton object: Solo"), 1);
}

TEST_F(SceneSingletonTest, InstanceFindsTheOneInTheScene) {
    auto& placed = engine::CreateObject("Placed").AddComponent<Solo>();
    Solo::ResetForTests();  // registered, then forgotten: only the scene knows it now
    LogCapture capture;
    EXPECT_EQ(Solo::Instance(), &placed);
    EXPECT_FALSE(capture.Contains("Create singleton object"));
}

TEST_F(SceneSingletonTest, InstanceReachedWhileASceneIsBuiltAwakesAsTheInstance) {
    world.host().BeginConstruction();
    auto* early = Solo::Instance();
    EXPECT_EQ(Solo::awakeValidly, 0) << "its Awake waits for the batch";
    world.host().EndConstruction();
    EXPECT_EQ(Solo::awakeValidly, 1);
    EXPECT_EQ(Solo::Instance(), early);
}

TEST_F(SceneSingletonTest, IsInstantiatedNeverCreatesAndForgetsADestroyedInstance) {
    EXPECT_FALSE(Solo::IsInstantiated());
    EXPECT_TRUE(world.host().Roots().empty()) << "asking created nothing";
    auto* first = Solo::Instance();
    EXPECT_TRUE(Solo::IsInstantiated());
    engine::Destroy(first->gameObject());
    world.Step();
    EXPECT_FALSE(Solo::IsInstantiated());
    ASSERT_NE(Solo::Instance(), nullptr);
    // One run came from the first instance and one from its replacement, as the counter is not
    // cleared in between.
    EXPECT_EQ(Solo::awakeValidly, 2) << "the new instance runs AwakeValidly again";
}

// No fixture means no world here, so looking in the scene logs a warning, creating logs an error,
// and the caller gets null.
TEST(SceneSingletonWithoutHost, CreationFailureIsReportedAndEmpty) {
    Solo::ResetForTests();
    LogCapture capture;
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Can't find singleton object: Solo"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Can't create singleton object: Solo"), 1);
}

}  // namespace
