#include "framework/InputUtility.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "support/World.h"

namespace {

using VirovIvevez::InputUtility;

class InputUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(414, 736); }

    engine::testing::World world;
    engine::InputSystem& input = engine::InputSystem::Of(world.host());
};

TEST_F(InputUtilityTest, TouchDownOnlyInTheFrameThePointerWentDown) {
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown());
    input.Press({100, 200});
    world.Step();
    EXPECT_TRUE(InputUtility::GetTouchDown());
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown()) << "held, not pressed again";
    input.Release();
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown());
    // A tap between two frames still counts once.
    input.Press({10, 10});
    input.Release();
    world.Step();
    EXPECT_TRUE(InputUtility::GetTouchDown());
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown());
}

TEST_F(InputUtilityTest, BackButtonIsEscape) {
    input.PressKey(engine::KeyCode::Backspace);
    world.Step();
    EXPECT_FALSE(InputUtility::GetBackButtonDown()) << "another key";
    input.PressKey(engine::KeyCode::Escape);
    world.Step();
    EXPECT_TRUE(InputUtility::GetBackButtonDown());
    EXPECT_FALSE(InputUtility::GetBackButtonUp());
    input.ReleaseKey(engine::KeyCode::Escape);
    world.Step();
    EXPECT_FALSE(InputUtility::GetBackButtonDown());
    EXPECT_TRUE(InputUtility::GetBackButtonUp());
    world.Step();
    EXPECT_FALSE(InputUtility::GetBackButtonUp());
}

TEST(InputUtilityWithoutInput, NothingIsDownAndNoEventSystemIsMade) {
    engine::testing::World world;
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown());
    EXPECT_FALSE(InputUtility::GetBackButtonDown());
    EXPECT_FALSE(InputUtility::CreateEventSystem(-1));
    EXPECT_FALSE(InputUtility::CreateEventSystem(8));
}

}  // namespace
