// The ad manager on a headless main loop: a fresh preference store, a clock the test sets, player data and
// analytics as a new run finds them, the log captured, and a scripted mediation the test makes report what a
// network would (ScriptedMediation: the Emit* operations, from any thread).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/consent/ConsentManager.h"
#include "services/conditions/Condition.h"
#include "services/user/LocalDateTime.h"
#include "services/user/UserDataManager.h"
#include "support/AnalyticsLog.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace ads_testing {

using VirovIvevez::AdManager;
using VirovIvevez::AdMediation;
using VirovIvevez::AdPosition;
using VirovIvevez::AdReward;
using VirovIvevez::Error;
using VirovIvevez::LocalDateTime;

// A network that loads nothing by itself: the test emits its callbacks. It records the calls the manager
// makes, in order.
class ScriptedMediation : public AdMediation {
public:
    ScriptedMediation()
        : AdMediation(VirovIvevez::AdMediationType::ApplovinMax, engine::RuntimePlatform::Android) {
        BannerId = "banner-unit";
        InterstitialId = "interstitial-unit";
        RewardedVideoId = "rewarded-unit";
    }
    const char* ClassName() const override { return "ScriptedMediation"; }

    void LoadBanner(AdPosition position) override { Record("LoadBanner:" + std::to_string(int(position))); }
    void ShowBanner() override { Record("ShowBanner"); }
    void HideBanner() override { Record("HideBanner"); }
    void DestroyBanner() override { Record("DestroyBanner"); }
    void LoadInterstitial() override { Record("LoadInterstitial"); }
    void ShowInterstitial() override { Record("ShowInterstitial"); }
    void LoadRewardedAd() override { Record("LoadRewardedAd"); }
    void ShowRewardedAd() override { Record("ShowRewardedAd"); }

    // The network has an ad of that format ready.
    void Fill() {
        EmitInterstitialLoadedEvent(InterstitialId);
        EmitRewardedAdLoadedEvent(RewardedVideoId);
    }

    std::vector<std::string> TakeCalls() {
        std::lock_guard guard(lock);
        return std::exchange(calls, {});
    }

private:
    void Record(std::string call) {
        std::lock_guard guard(lock);
        calls.push_back(std::move(call));
    }
    std::mutex lock;
    std::vector<std::string> calls;
};

// A placement condition the test switches.
class Switch : public VirovIvevez::Conditions::Condition {
public:
    explicit Switch(bool satisfied) : satisfied(satisfied) {}
    bool IsSatisfied() const override { return satisfied; }
    bool satisfied;
};

inline LocalDateTime At(int hour, int minute, int second) {
    return *LocalDateTime::FromCivil(2026, 5, 1, hour, minute, second);
}

class AdTest : public ::testing::Test {
protected:
    AdTest() {
        AdTest::SetUpRun();
        Ads();
    }

    // As at a new start of the application: the last run's host ends and takes the managers and their
    // assets with it; the managers come up afresh from the saved data.
    AdManager& Restart() {
        mediation = nullptr;
        world.Restart([this] { SetUpRun(); });
        return Ads();
    }
    // What each run is given before its host starts.
    virtual void SetUpRun() {
        engine::Application::SetDevelopmentBuild(false);
        engine::Application::SetEditor(false);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto error = engine::Preferences::Open(folder / "preferences.db");
        EXPECT_FALSE(error) << *error;
        LocalDateTime::SetClock([this] { return now; });
        // These tests start the ads themselves, as the consent flow would once the player has answered.
        VirovIvevez::ConsentManager::SetDecidedForTests(true);
    }

    // The manager with the scripted mediation live and the ad units started. The shipped asset's banner
    // is left off unless a test wants it, so that only the test's requests are queued.
    AdManager& Start(bool showsBannerOnOpen = false) {
        auto& ads = Ads();
        ads.showsBannerOnOpen = showsBannerOnOpen;
        auto scripted = std::make_unique<ScriptedMediation>();
        mediation = scripted.get();
        ads.InitAdMediationForTests(std::move(scripted));
        ads.InitAdUnits();
        return ads;
    }

    AdManager& Ads() { return AdManager::Instance(); }

    // The analytics events sent since the last call, each as "name, parameter=value, ...".
    std::vector<std::string> TakeEvents() { return engine::testing::TakeAnalyticsEvents(log); }

    engine::testing::TempFolder folder;
    LocalDateTime now = At(9, 0, 0);
    engine::testing::World world;
    engine::LogCapture log;
    ScriptedMediation* mediation = nullptr;  // owned by the ad manager
};

}  // namespace ads_testing
