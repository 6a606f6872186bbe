// The long-press button, the invisible touch panel it is usually hit through, and display metrics.
#include "framework/LongPressButton.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/DisplayMetricsUtil.h"
#include "framework/UI/Panel.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using VirovIvevez::DisplayMetricsUtil;
using VirovIvevez::LongPressButton;

class LongPressButtonTest : public engine::testing::UiFixture {
protected:
    LongPressButtonTest() {
        auto& rect = Box("Button", {100, 100, 300, 120});
        rect.gameObject().AddComponent<VirovIvevez::UI::Panel>();
        button = &rect.gameObject().AddComponent<LongPressButton>();
        button->onLongPress.AddListener([this] { ++longPresses; });
        world.Step();
    }
    ~LongPressButtonTest() override { engine::Time::SetTimeScale(1); }
    // Holds the pointer on the button for the frames, then lets go.
    void Hold(int frames, engine::Vector2 at = {250, 160}) {
        events().SetPointer(at, true);
        world.Step(frames);
        events().SetPointer(at, false);
        world.Step();
    }

    LongPressButton* button = nullptr;
    int longPresses = 0;
};

TEST_F(LongPressButtonTest, ASecondHeldReportsOnceAndAShorterPressNothing) {
    Hold(54);  // 0.9 s
    EXPECT_EQ(longPresses, 0);
    EXPECT_FALSE(button->isPressed());
    Hold(72);  // 1.2 s
    EXPECT_EQ(longPresses, 1);
    Hold(180);  // held on for 3 s: still one report for one press
    EXPECT_EQ(longPresses, 2);
    Hold(72, {700, 700});  // pressed beside the button
    EXPECT_EQ(longPresses, 2);
}

TEST_F(LongPressButtonTest, HeldTimeIsScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    Hold(72);  // 1.2 s of the clock, 0.6 s of game time
    EXPECT_EQ(longPresses, 0);
    Hold(150);
    EXPECT_EQ(longPresses, 1);
}

TEST_F(LongPressButtonTest, TheInvisiblePanelDrawsNothingButTakesTheTouch) {
    EXPECT_TRUE(Commands(engine::UiDrawCommand::Kind::Quad).empty());
    events().SetPointer({250, 160}, true);
    world.Step();
    EXPECT_TRUE(events().IsPointerOverGameObject());
    EXPECT_TRUE(button->isPressed());
    events().SetPointer({250, 160}, false);
    world.Step();
}

TEST(DisplayMetrics, DensityComesFromTheDpiAndIsReadOnce) {
    struct Case {
        float dpi, density, pxFor50Dp;
    } cases[] = {
        {480, 3, 150.5f},  // a density-3 phone
        {160, 1, 50.5f},   // the baseline density
        {0, 1, 50.5f},     // a display that reports no dpi
        {240, 1.5f, 75.5f},
    };
    for (const auto& c : cases) {
        engine::testing::World run;  // its end forgets the metrics read and the screen
        engine::Screen::SetDpi(c.dpi);
        EXPECT_FLOAT_EQ(DisplayMetricsUtil::Density(), c.density) << c.dpi;
        EXPECT_FLOAT_EQ(DisplayMetricsUtil::DpToPx(50), c.pxFor50Dp) << c.dpi;
        EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(DisplayMetricsUtil::DpToPx(10.4f))),
                        std::round(10.4f * c.density))
            << "truncating gives the nearest pixel";
        EXPECT_FLOAT_EQ(DisplayMetricsUtil::PxToDp(DisplayMetricsUtil::DpToPx(12.0f)), 12) << c.dpi;
    }
    engine::testing::World run;
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(480);
    EXPECT_EQ(DisplayMetricsUtil::WidthPixels(), 1080);
    EXPECT_EQ(DisplayMetricsUtil::HeightPixel(), 1920);
    engine::Screen::SetDpi(160);
    engine::Screen::SetSize(414, 736);
    EXPECT_FLOAT_EQ(DisplayMetricsUtil::Density(), 3) << "read once, on first use";
    EXPECT_EQ(DisplayMetricsUtil::WidthPixels(), 1080);
}

}  // namespace
