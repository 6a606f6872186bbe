/*
 * Checks the coloured strip behind a banner ad from its parts up to the drawn picture. The tests
 * instantiate the backdrop's template, set the screen, platform and ad manager, call Show, and
 * read back the two covers' colours, rectangles or pixels. The inner cover lies behind the banner
 * inside the safe area, and the outer one fills the space beyond the safe area's edge. Screen
 * metrics and the manager belong to a run, so a test that changes the screen density restarts
 * first and then fetches the manager again.
 */
#include "monetisation/ads/BannerBackground.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DisplayMetricsUtil.h"
#include "monetisation/ads/DummyAdMediation.h"
#include "tests/monetisation/ads/DummyAdsFixture.h"

namespace {

using engine::Color;
using engine::Rect;
using VirovIvevez::AdManager;
using VirovIvevez::AdMediationType;
using VirovIvevez::AdPosition;
using VirovIvevez::BannerBackground;
using VirovIvevez::DisplayMetricsUtil;

class BannerBackgroundTest : public ads_testing::AdsTest {
protected:
    // The copy lives in the current world, so the reference must not be kept across a Restart.
    BannerBackground& MakeBackdrop() {
        auto* copy = engine::Instantiate(VirovIvevez::BannerBackgroundTemplatePath);
        EXPECT_NE(copy, nullptr);
        return *copy->GetComponent<BannerBackground>();
    }
    // The path starts below the backdrop's root. Inactive children are found too, which the
    // centred case relies on when it reads the hidden outer cover.
    static engine::SceneObject& Part(BannerBackground& backdrop, const char* path) {
        return *backdrop.gameObject().Find(path);
    }
    static Color ColorOf(BannerBackground& backdrop, const char* path) {
        return Part(backdrop, path).GetComponent<engine::Image>()->color();
    }
    // Where the part lies on screen, in pixels from the bottom left, once the canvas is laid out.
    Rect ScreenRect(BannerBackground& backdrop, const char* path) {
        // The layout has to be refreshed first, or the rectangle would still be the one from
        // before the latest Show.
        engine::EventSystem::Of(world->host()).RefreshCanvases();
        return engine::RectOf(Part(backdrop, path)).worldRect();
    }
};

TEST_F(BannerBackgroundTest, ShowPaintsBothCoversAndATransparentColourBecomesWhite) {
    struct Case {
        Color asked, painted;
    } cases[] = {
        {{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}},
        {{0.2f, 0.4f, 0.6f, 0}, Color::white()},
        {{0, 0, 0, -1}, Color::white()},
    };
    auto& backdrop = MakeBackdrop();
    for (const auto& c : cases) {
        // Hiding first makes the active check below meaningful, since the backdrop would otherwise
        // still be active from the previous case.
        backdrop.Hide();
        backdrop.Show(c.asked);
        EXPECT_TRUE(backdrop.gameObject().activeSelf());
        // An alpha of 0 or less counts as no colour: {0.2, 0.4, 0.6, 0} is painted white, while
        // the same colour with alpha 1 is kept.
        EXPECT_EQ(backdrop.color, c.painted);
        EXPECT_EQ(ColorOf(backdrop, "SafeAreaBounds/InnerCover"), c.painted);
        EXPECT_EQ(ColorOf(backdrop, "SafeAreaBounds/OuterCover"), c.painted);
    }
    backdrop.Hide();
    EXPECT_FALSE(backdrop.gameObject().activeSelf());
}

TEST_F(BannerBackgroundTest, HeightFollowsTheNetworksBannerSizes) {
    // On Android the height in points decides, and both limits belong to the smaller size: 400
    // still gives 32 and 720 still gives 50, while 800 gives 90. An iPhone goes by its orientation
    // and an iPad gets 90. MoPub stays at 50 on a tall screen unless dummy ads replace it.
    struct Case {
        const char* what;
        engine::RuntimePlatform platform;
        bool developmentBuild;
        AdMediationType network;
        int widthPoints, heightPoints;
        std::string model;
        float bannerPoints;
    } cases[] = {
        {"Android, short screen", engine::RuntimePlatform::Android, false, AdMediationType::ApplovinMax, 320,
         380, "", 32},
        {"Android, exactly 400 points", engine::RuntimePlatform::Android, false, AdMediationType::ApplovinMax,
         320, 400, "", 32},
        {"Android, 700 points", engine::RuntimePlatform::Android, false, AdMediationType::ApplovinMax, 360,
         700, "", 50},
        {"Android, exactly 720 points", engine::RuntimePlatform::Android, false, AdMediationType::ApplovinMax,
         360, 720, "", 50},
        {"Android, 800 points", engine::RuntimePlatform::Android, false, AdMediationType::ApplovinMax, 400,
         800, "", 90},
        {"iPad", engine::RuntimePlatform::IPhonePlayer, false, AdMediationType::ApplovinMax, 768, 1024,
         "iPad8,1", 90},
        {"iPhone upright", engine::RuntimePlatform::IPhonePlayer, false, AdMediationType::ApplovinMax, 375,
         812, "iPhone12,1", 50},
        {"iPhone on its side", engine::RuntimePlatform::IPhonePlayer, false, AdMediationType::ApplovinMax,
         812, 375, "iPhone12,1", 32},
        {"MoPub in a release build", engine::RuntimePlatform::Android, false, AdMediationType::MopubWaterfall,
         400, 800, "", 50},
        {"MoPub under dummy ads", engine::RuntimePlatform::Android, true, AdMediationType::MopubWaterfall,
         400, 800, "", 90},
    };
    // Twice the baseline density: a point is two pixels, so a size mix-up between the two shows.
    constexpr float dpi = 320;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();  // the screen's metrics are read once per run
        // These settings follow the restart because SetUpRun puts back the fixture's own platform,
        // build kind, density and size.
        engine::Application::SetPlatform(c.platform);
        engine::Application::SetDevelopmentBuild(c.developmentBuild);
        engine::Application::SetDeviceModel(c.model);
        engine::Screen::SetDpi(dpi);
        engine::Screen::SetSize(c.widthPoints * 2, c.heightPoints * 2);
        // Fetched anew for each case, as the restart ended the previous manager. The height is
        // then computed from this manager's network and mode.
        auto& ads = AdManager::Instance();
        ads.mediationType = c.network;
        ads.modeInDevelopmentBuild = VirovIvevez::AdMode::TemplateDummy;
        EXPECT_FLOAT_EQ(BannerBackground::CalcBannerHeight(), DisplayMetricsUtil::DpToPx(c.bannerPoints));
    }
}

TEST_F(BannerBackgroundTest, TheCoversSitAtTheBannersEdgeOfTheSafeArea) {
    // A notch of 44 pixels at the top and a home bar of 34 at the bottom.
    constexpr float bottom = 34, top = 736 - 44;
    // The safe area takes a height, not a top edge: 736 - 44 is 692, and 692 - 34 leaves 658
    // pixels.
    engine::Screen::SetSafeArea({0, bottom, 414, top - bottom});
    const float height = DisplayMetricsUtil::DpToPx(90.0f);  // the 736-pixel screen is over 720 points
    const float outerHeight = 100;                           // the template's
    // With a banner of 90.5 pixels, the bottom case puts the inner cover at 34 and the outer one
    // at 34 - 100 = -66. At the top they sit at 692 - 90.5 = 601.5 and 692. Centred, the inner
    // cover starts at 363 - 45.25 = 317.75 and the outer one is hidden.
    struct Case {
        AdPosition position;
        bool outerShown;
        float innerBottom;
        float outerBottom;
    } cases[] = {
        {AdPosition::BottomCenter, true, bottom, bottom - outerHeight},
        {AdPosition::TopRight, true, top - height, top},
        {AdPosition::Centered, false, (bottom + top) / 2 - height / 2, 0},
        {AdPosition::BottomLeft, true, bottom, bottom - outerHeight},  // the outer cover comes back
        {AdPosition::TopCenter, true, top - height, top},
    };
    auto& backdrop = MakeBackdrop();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // One backdrop serves all cases, so Show must read the position afresh and undo what the
        // previous case left, such as a hidden outer cover.
        AdManager::Instance().bannerPosition = c.position;
        backdrop.Show(Color::white());
        const Rect inner = ScreenRect(backdrop, "SafeAreaBounds/InnerCover");
        EXPECT_NEAR(inner.x, 0, 1e-3f);
        // The cover spans the full 414 pixels even for the left and right positions, which affect
        // just the height at which it sits.
        EXPECT_NEAR(inner.width, 414, 1e-3f);
        EXPECT_NEAR(inner.y, c.innerBottom, 1e-3f);
        EXPECT_NEAR(inner.height, height, 1e-3f);
        auto& outer = Part(backdrop, "SafeAreaBounds/OuterCover");
        EXPECT_EQ(outer.activeSelf(), c.outerShown);
        // The outer position of the centred case is a filler and is not compared.
        if (!c.outerShown) continue;
        const Rect outerRect = ScreenRect(backdrop, "SafeAreaBounds/OuterCover");
        EXPECT_NEAR(outerRect.y, c.outerBottom, 1e-3f);
        EXPECT_NEAR(outerRect.height, outerHeight, 1e-3f);
        EXPECT_NEAR(outerRect.width, 414, 1e-3f);
    }
}

TEST_F(BannerBackgroundTest, TheStripIsDrawnBehindTheBannerAndPastTheHomeBar) {
    engine::Screen::SetSafeArea({0, 34, 414, 736 - 34});
    const Color sky{0.5f, 0.8f, 0.9f, 1}, strip{1, 0.8f, 0.4f, 1};
    engine::CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor = sky;
    AdManager::Instance().bannerPosition = AdPosition::BottomCenter;
    MakeBackdrop().Show(strip);
    Step();
    // The frame stepped before this draws the strip, so the capture must come after it.
    const auto image = engine::RenderSystem::Of(world->host()).Capture();
    // The banner is 90.5 pixels high above the 34-pixel home bar.
    struct Case {
        // Rows count from the bottom. The strip ends at 34 + 90.5 = 124.5, so 122 is still strip
        // and 127 already sky, and neither row depends on how the edge pixel is blended. Rows 2
        // and 33 lie in the home bar, which the outer cover paints.
        int y;
        Color expected;
    } cases[] = {{2, strip}, {33, strip}, {36, strip}, {122, strip}, {127, sky}, {400, sky}};
    for (const auto& c : cases) {
        // The columns lie near both edges and in the middle of the 414-pixel width.
        for (int x : {2, 207, 411})
            EXPECT_EQ(image.GetPixel(x, c.y), engine::Color32(c.expected)) << "at " << x << ", " << c.y;
    }
}

TEST_F(BannerBackgroundTest, TheAdViewsSurviveASceneLoad) {
    engine::Scenes::Register("AdsTestScene", [] {});
    MakeBackdrop();
    StartDummyAds();
    Step(2);
    // The argument true includes inactive objects, which matters because the dummy view waits
    // hidden.
    ASSERT_NE(engine::FindObjectOfType<VirovIvevez::DummyAds>(true), nullptr);
    world->host().LoadScene("AdsTestScene");
    Step(2);
    EXPECT_NE(engine::FindObjectOfType<BannerBackground>(true), nullptr);
    EXPECT_NE(engine::FindObjectOfType<VirovIvevez::DummyAds>(true), nullptr);
    // The registration is undone so that the scene does not stay behind for later tests.
    engine::Scenes::Unregister("AdsTestScene");
}

}  // namespace
