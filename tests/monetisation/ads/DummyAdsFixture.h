// A headless main loop on a 414x736 Android screen in a development build, with the ad manager, the
// main-thread queue and the ad-network stand-in as a new run finds them, and a preference store in a
// temporary folder.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/DisplayMetricsUtil.h"
#include "framework/MainThreadActionContainer.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/ads/AdTemplates.h"
#include "monetisation/consent/ConsentManager.h"
#include "platform/ads/AdNetwork.h"
#include "services/analytics/AnalyticsFixture.h"
#include "services/user/AchievementManager.h"
#include "services/user/SkinManager.h"
#include "services/user/UserDataManager.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace ads_testing {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }

    // As at a new start: the last run's host ends and takes the managers the ads reach with it; they are
    // resolved afresh, from their assets read again.
    void Restart() {
        world.reset();
        SetUpRun();
        world.emplace();
    }
    void SetUpRun() {
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        engine::Screen::SetSize(414, 736);
        engine::Screen::SetDpi(160);
        engine::Screen::SetSafeArea({});
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetDevelopmentBuild(true);
        // These tests start the ads themselves, as the consent flow would once the player has answered.
        VirovIvevez::ConsentManager::SetDecidedForTests(true);
    }

    void Step(int frames = 1) { world->Step(frames); }
    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 900) {
        return world->StepUntil(condition, maxFrames);
    }

    // The ad manager with the dummy ads of development builds, started as the consent step starts it.
    VirovIvevez::AdManager& StartDummyAds() {
        VirovIvevez::ConsentManager::SetDecidedForTests(true);
        auto& ads = VirovIvevez::AdManager::Instance();
        ads.modeInDevelopmentBuild = VirovIvevez::AdMode::TemplateDummy;
        ads.dummyInsterstitialAdsTemplate = std::string(VirovIvevez::DummyAdsTemplatePath);
        ads.bannerBackgroundTemplate = std::string(VirovIvevez::BannerBackgroundTemplatePath);
        ads.InitAdMediation();
        ads.InitAdUnits();
        return ads;
    }

    // A finger down and up at the middle of the object's rectangle, through the engine's input.
    void Tap(const engine::SceneObject& object) { world->Tap(engine::testing::ScreenCentre(object)); }

    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;
};

}  // namespace ads_testing
