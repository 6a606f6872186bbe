#include "framework/SafeAreaBounds.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApplicationStatusDetector.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::DeviceOrientation;
using engine::Screen;
using engine::Vector2;
using VirovIvevez::ApplicationStatusDetector;
using VirovIvevez::SafeAreaBounds;

// An iPhone X held upright: 102 px kept free at the bottom, 132 at the top.
class SafeAreaBoundsTest : public engine::testing::UiFixture {
protected:
    // The host's end forgets the status detector and puts the screen back as a new process finds it.
    SafeAreaBoundsTest() {
        Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
        Screen::SetSize(1125, 2436);
        Screen::SetSafeArea({0, 102, 1125, 2202});
    }
    // A container with the given anchors and the safe-area component, after its first frame.
    engine::RectTransform& Container(Vector2 anchorMin, Vector2 anchorMax) {
        auto& rect = Place("Container", nullptr, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0});
        rect.gameObject().AddComponent<SafeAreaBounds>();
        world.Step();
        return rect;
    }
};

void ExpectAnchors(const engine::RectTransform& rect, Vector2 min, Vector2 max) {
    EXPECT_NEAR(rect.anchorMin().x, min.x, 1e-5f);
    EXPECT_NEAR(rect.anchorMin().y, min.y, 1e-5f);
    EXPECT_NEAR(rect.anchorMax().x, max.x, 1e-5f);
    EXPECT_NEAR(rect.anchorMax().y, max.y, 1e-5f);
}

TEST_F(SafeAreaBoundsTest, AFullScreenContainerEndsOnTheSafeAreaAndOneInsideItStays) {
    auto& full = Container({0, 0}, {1, 1});
    ExpectAnchors(full, {0, 102.0f / 2436}, {1, 2304.0f / 2436});
    auto& inside = Container({0.2f, 0.3f}, {0.8f, 0.7f});
    ExpectAnchors(inside, {0.2f, 0.3f}, {0.8f, 0.7f});
    auto& bottomBar = Container({0, 0}, {1, 0});  // a bar along the bottom edge moves up onto the safe edge
    ExpectAnchors(bottomBar, {0, 102.0f / 2436}, {1, 102.0f / 2436});
}

TEST_F(SafeAreaBoundsTest, ADesktopWindowIsSafeEverywhere) {
    Screen::SetSize(414, 736);
    Screen::SetSafeArea({});
    auto& full = Container({0, 0}, {1, 1});
    ExpectAnchors(full, {0, 0}, {1, 1});
}

TEST_F(SafeAreaBoundsTest, ARotationRecomputesFromTheFirstAnchorsNotThePreviousResult) {
    Screen::SetAutorotation(true, false, true, true);
    auto& full = Container({0, 0}, {1, 1});
    ExpectAnchors(full, {0, 102.0f / 2436}, {1, 2304.0f / 2436});

    // Turned on its side: the notch is on the left now.
    Screen::SetSize(2436, 1125);
    Screen::SetSafeArea({132, 63, 2172, 1062});
    Screen::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    world.Step(8);  // the detector looks every 0.1 s
    ExpectAnchors(full, {132.0f / 2436, 63.0f / 1125}, {2304.0f / 2436, 1});

    // And back: the portrait result again, not the landscape one clamped a second time.
    Screen::SetSize(1125, 2436);
    Screen::SetSafeArea({0, 102, 1125, 2202});
    Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
    world.Step(8);
    ExpectAnchors(full, {0, 102.0f / 2436}, {1, 2304.0f / 2436});

    // Called again by hand with nothing changed, it stays put.
    full.gameObject().GetComponent<SafeAreaBounds>()->ApplySafeArea();
    ExpectAnchors(full, {0, 102.0f / 2436}, {1, 2304.0f / 2436});
}

TEST_F(SafeAreaBoundsTest, ListensForTurnsOnlyWhenTheScreenMayRotateAndStopsWhenDestroyed) {
    Container({0, 0}, {1, 1});
    EXPECT_FALSE(ApplicationStatusDetector::IsInstantiated()) << "portrait only: no detector is needed";

    Screen::SetAutorotation(true, false, true, true);
    auto& full = Container({0, 0}, {1, 1});
    auto* detector = ApplicationStatusDetector::Instance();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->OnChangeOrientation.ListenerCount(), 1);
    engine::Destroy(full.gameObject());
    world.Step();
    EXPECT_EQ(detector->OnChangeOrientation.ListenerCount(), 0);
    Screen::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    world.Step(8);  // a turn after the container is gone touches nothing
}

TEST_F(SafeAreaBoundsTest, AMinimisedWindowKeepsTheFirstAnchors) {
    auto& full = Container({0, 0}, {1, 1});
    Screen::SetSize(0, 0);
    full.gameObject().GetComponent<SafeAreaBounds>()->ApplySafeArea();
    ExpectAnchors(full, {0, 0}, {1, 1});
}

}  // namespace
