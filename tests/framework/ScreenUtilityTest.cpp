/*
 * Sets the global screen size, safe area and editor flag, then checks what the utility makes of
 * them: format, device model and usable rectangles. The utility's static functions answer from
 * that global state, so a test must set it before asking, and the fixture restores it afterwards.
 * Rectangles are x, y, width, height in pixels with y counted from the bottom.
 */
#include "framework/ScreenUtility.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"

namespace {

using engine::Application;
using engine::Rect;
using engine::Screen;
using VirovIvevez::Model;
using VirovIvevez::ScreenFormat;
using VirovIvevez::ScreenUtility;

// Puts the desktop window, its safe area and the editor flag back after each test.
class ScreenTest : public ::testing::Test {
protected:
    ~ScreenTest() override {
        Screen::SetSize(414, 736);
        Screen::SetSafeArea({});
        Application::SetEditor(false);
    }
};

// Allows a thousandth of a pixel per field for float arithmetic; the label names the failing
// check.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(ScreenTest, FormatAndModelFollowTheScreenSize) {
    struct Case {
        int width, height;
        ScreenFormat format;
        Model model;
    } cases[] = {
        {1080, 1920, ScreenFormat::Portrait, Model::Others},
        {414, 736, ScreenFormat::Portrait, Model::Others},
        {1125, 2436, ScreenFormat::Portrait, Model::iPhoneX_XS_11Pro_12mini},
        {2436, 1125, ScreenFormat::Landscape, Model::iPhoneX_XS_11Pro_12mini},  // held sideways
        {828, 1792, ScreenFormat::Portrait, Model::iPhoneXR_11},
        {2688, 1242, ScreenFormat::Landscape, Model::iPhoneXSMax_11ProMax},
        {1170, 2532, ScreenFormat::Portrait, Model::iPhone12_12Pro},
        {1284, 2778, ScreenFormat::Portrait, Model::iPhone12ProMax},
        {1668, 2388, ScreenFormat::Portrait, Model::iPadPro11},
        {2732, 2048, ScreenFormat::Landscape, Model::iPadPro12_9_3rd},
        {2048, 2048, ScreenFormat::Square, Model::Others},
        {0, 0, ScreenFormat::Square, Model::Others},  // a minimised window
    };
    // The expected format fixes all three yes-or-no answers, so just one of them holds per row.
    // 2436x1125 gives the same model as 1125x2436, so a model must be recognised held either way.
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        const auto label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(ScreenUtility::GetScreenFormat(), c.format) << label;
        EXPECT_EQ(ScreenUtility::IsPortrait(), c.format == ScreenFormat::Portrait) << label;
        EXPECT_EQ(ScreenUtility::IsLandscape(), c.format == ScreenFormat::Landscape) << label;
        EXPECT_EQ(ScreenUtility::IsSquare(), c.format == ScreenFormat::Square) << label;
        EXPECT_EQ(ScreenUtility::GetModels(), c.model) << label;
        // Holds for the iPads in the table as well, despite the name: 1668x2388 counts, 1080x1920
        // does not.
        EXPECT_EQ(ScreenUtility::IsHigherIPhoneXResolution(), c.model != Model::Others) << label;
    }
}

TEST_F(ScreenTest, ModelTablesHoldNamesResolutionsAndSafeAreas) {
    EXPECT_EQ(ScreenUtility::GetModelName(Model::Others), "Unknown");
    EXPECT_EQ(ScreenUtility::GetModelName(Model::iPhoneX_XS_11Pro_12mini),
              "iPhone X / iPhone XS / iPhone 11 Pro / iPhone 12 mini");
    EXPECT_EQ(ScreenUtility::GetModelName(Model::iPadPro12_9_3rd), "iPad Pro 12");
    EXPECT_EQ(ScreenUtility::GetResolution(Model::iPhoneXR_11), (VirovIvevez::ScreenResolution{828, 1792}));
    EXPECT_EQ(ScreenUtility::GetResolution(Model::Others), (VirovIvevez::ScreenResolution{0, 0}));
    const auto& safe = ScreenUtility::SafeAreaResolutions();
    // Slot 0 is the upright area and slot 1 the sideways one. Here 105 + 2536 = 2641 of 2778,
    // leaving 137 px at the top; sideways 136 + 2505 = 2641 leaves 137 px on the right, and 65 +
    // 1219 = 1284 reaches the top edge.
    EXPECT_EQ(safe[static_cast<int>(Model::iPhone12ProMax)][0], Rect(0, 105, 1284, 2536));
    EXPECT_EQ(safe[static_cast<int>(Model::iPhone12ProMax)][1], Rect(136, 65, 2505, 1219));
    EXPECT_EQ(safe[static_cast<int>(Model::iPadPro11)][1], Rect(0, 40, 2388, 1628));
    // Every known model's safe area lies inside its screen, held either way.
    for (int i = 1; i < ScreenUtility::ModelCount; ++i) {
        const auto resolution = ScreenUtility::GetResolution(static_cast<Model>(i));
        const Rect portrait = safe[i][0], landscape = safe[i][1];
        EXPECT_LE(portrait.xMax(), resolution.width) << ScreenUtility::ModelNames()[i];
        EXPECT_LE(portrait.yMax(), resolution.height) << ScreenUtility::ModelNames()[i];
        // Resolutions are stored upright, so sideways the stored height limits x and the stored
        // width limits y.
        EXPECT_LE(landscape.xMax(), resolution.height) << ScreenUtility::ModelNames()[i];
        EXPECT_LE(landscape.yMax(), resolution.width) << ScreenUtility::ModelNames()[i];
    }
}

TEST_F(ScreenTest, SafeAreaIsSimulatedOnlyInTheEditorOnAKnownModel) {
    Screen::SetSize(1125, 2436);
    const Rect whole{0, 0, 1125, 2436};
    ExpectRect(ScreenUtility::GetScreenArea(), whole, "screen area");
    ExpectRect(ScreenUtility::GetSafeArea(true), whole, "on a device the platform's area");

    Application::SetEditor(true);
    ExpectRect(ScreenUtility::GetSafeArea(false), whole, "editor, not simulating");
    ExpectRect(ScreenUtility::GetSafeArea(true), {0, 102, 1125, 2202}, "editor, portrait iPhone X");
    // Only the size changes, and the simulated area turns with it: 132 px are now kept free at the
    // left and, as 132 + 2172 = 2304, at the right too.
    Screen::SetSize(2436, 1125);
    ExpectRect(ScreenUtility::GetSafeArea(true), {132, 63, 2172, 1062}, "editor, landscape iPhone X");
    Screen::SetSize(1080, 1920);
    ExpectRect(ScreenUtility::GetSafeArea(true), {0, 0, 1080, 1920}, "editor, unknown screen");
}

TEST_F(ScreenTest, PlatformInsetComesThroughAndTheSafestAreaIsCentred) {
    Screen::SetSize(1000, 2000);
    Screen::SetSafeArea({0, 100, 1000, 1700});  // 100 px off the bottom, 200 px off the top
    ExpectRect(ScreenUtility::GetSafeArea(false), {0, 100, 1000, 1700}, "platform inset");
    // Centre (500, 1000): 900 down to the safe bottom, 800 up to its top; the nearer edge wins.
    ExpectRect(ScreenUtility::GetSafestArea(false), {0, 200, 1000, 1600}, "safest");

    Screen::SetSafeArea({150, 0, 800, 2000});  // 150 off the left, 50 off the right
    // Centre x is 500: 350 to the safe left edge, 450 to the right one at 950. The smaller reach
    // counts on both sides, so the area runs from 150 to 850.
    ExpectRect(ScreenUtility::GetSafestArea(false), {150, 0, 700, 2000}, "safest, side insets");

    Screen::SetSafeArea({600, 0, 400, 2000});  // leaves out the centre: nothing centred fits
    // The centre at 500 lies left of the safe edge at 600, so the width must come out as zero and
    // not negative.
    EXPECT_EQ(ScreenUtility::GetSafestArea(false).width, 0);
}

}  // namespace
