/*
 * Drives the input helpers through a simulated world: a test queues presses and releases, steps
 * one frame and reads what the helpers report for it. Down and up are edges that hold for a single
 * frame, so nearly every check is tied to the step just before it. The remaining tests cover
 * touches on UI elements, the creation of the event system and a world without an input system.
 */
#include "framework/InputUtility.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/World.h"

namespace {

using VirovIvevez::InputUtility;

class InputUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(414, 736); }

    engine::testing::World world;
    // Taken from the host of world, so it must be declared after it.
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
    // Press and release reach the same step, so the helper has to look at the press edge and not
    // at whether the pointer is still held.
    input.Release();
    world.Step();
    EXPECT_TRUE(InputUtility::GetTouchDown());
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown());
}

TEST_F(InputUtilityTest, BackButtonIsEscape) {
    // Backspace is never released in this test, so the later checks also show that a second held
    // key does not disturb the Escape edges.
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

TEST_F(InputUtilityTest, TouchDownOverAButtonDoesNotCount) {
    auto& canvasObject = engine::CreateUiObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& buttonObject = engine::CreateUiObject("Button", &engine::RectOf(canvasObject));
    auto& rect = engine::RectOf(buttonObject);
    // Anchors and pivot at the lower left corner make the strip grow up and to the right from
    // there. At a third of the reference size, 1242 by 300 becomes 414 by 100, so a touch at y 20
    // hits it and one at y 600 does not.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({1242, 300});  // the bottom strip of the reference screen
    buttonObject.AddComponent<engine::Image>();
    buttonObject.AddComponent<engine::Button>();
    auto& events = engine::EventSystem::Of(world.host());
    // Comes after the canvas and button are built, so that the event system knows them when the
    // pointer arrives.
    events.RefreshCanvases();

    input.Press({200, 20});
    // The input system supplies the press edge and the event system tells what lies under the
    // pointer, so both need the same position before the step.
    events.SetPointer({200, 20}, true);
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown()) << "the touch began on the button";
    input.Release();
    events.SetPointer({200, 20}, false);
    world.Step();
    // Forgets the first touch, so the second press is judged by its own position alone.
    events.ClearPointer();

    input.Press({200, 600});
    events.SetPointer({200, 600}, true);
    world.Step();
    EXPECT_TRUE(InputUtility::GetTouchDown()) << "above the button";
}

TEST(InputUtilityEventSystem, CreatedWhenMissingAndThresholdSetUnlessNegative) {
    engine::testing::World world;
    ASSERT_EQ(world.host().GetSystem<engine::EventSystem>(), nullptr);
    InputUtility::CreateEventSystem(-1);
    auto* events = world.host().GetSystem<engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    const int before = events->pixelDragThreshold;
    InputUtility::CreateEventSystem(-1);
    EXPECT_EQ(events->pixelDragThreshold, before) << "a negative threshold leaves it alone";
    // Zero or more replaces the threshold, even on an event system that already existed.
    InputUtility::CreateEventSystem(8);
    EXPECT_EQ(world.host().GetSystem<engine::EventSystem>(), events) << "the current one is kept";
    EXPECT_EQ(events->pixelDragThreshold, 8);
}

// Has a world of its own because the fixture would attach an input system to the host; without one
// the helpers must report false.
TEST(InputUtilityWithoutInput, NothingIsDown) {
    engine::testing::World world;
    world.Step();
    EXPECT_FALSE(InputUtility::GetTouchDown());
    EXPECT_FALSE(InputUtility::GetBackButtonDown());
}

}  // namespace
