// The stage-clear interstitial's interval as a remote value, headless over the ad-network and remote
// configuration stand-ins: a value written into the bound member moves the ad manager's stage-clear
// condition (bad values are refused and keep the interval), and an activated document reaches it through
// the binding the scene scan made; a start that cannot fetch plays on the document activated before.
#include "game/flow/AdIntervalSettings.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/TimeSpan.h"
#include "game/flow/MyAdManager.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "monetisation/ads/AdManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/remoteconfig/FirebaseRemoteConfig.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/user/LocalDateTime.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAds.h"
#include "tests/support/World.h"

namespace {

using namespace std::chrono_literals;
using platform::ads::AdNetwork;
using platform::remoteconfig::FirebaseRemoteConfig;
using VirovIvevez::LocalDateTime;
using VirovIvevez::RemoteConfigManager;

constexpr int Second = 60;  // frames
const std::string StageClear(MyAdManager::StageClearKey);

// A release build past the opening interval, 30 s after an interstitial closed: a stage clear may show
// the next one while its interval is under 30 s, not when it is longer. The remote configuration fetches
// from a local server.
class AdIntervalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetDevelopmentBuild(false);
        headlessBefore = engine::Application::isHeadless();
        engine::Application::SetHeadless(true);
        ASSERT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        LocalDateTime::SetClock([] {
            return LocalDateTime::FromTicks(
                Start.Ticks() + static_cast<std::int64_t>(engine::Time::realtimeSinceStartup() * 1e7));
        });
        ads.emplace();
        FirebaseRemoteConfig::Configure({server.Url(), "", 5000ms});
        world.emplace();
        GameManager::Instance().CurrentLevel = 4;
        ads->Start();
        // The fetch waits for the SDK, which analytics makes ready once consent allows it.
        VirovIvevez::AnalyticsServices::Instance().InitFirebaseAnalytics(true);
        ASSERT_TRUE(
            Until([] { return VirovIvevez::AnalyticsServices::Instance().IsFirebaseAnalyticsInited(); }));

        ASSERT_TRUE(world->StepUntil([] { return engine::Time::time() > 31; }, 40 * Second));
        ASSERT_TRUE(world->StepUntil([] { return VirovIvevez::AdManager::Instance().IsInterstitialLoaded(); },
                                     10 * Second));
        MyAdManager::Instance().ShowStageClearInterstitial();
        ASSERT_TRUE(world->StepUntil([] { return AdNetwork::IsCloseButtonShown(); }, 5 * Second));
        AdNetwork::Close();
        ASSERT_TRUE(world->StepUntil([] { return !AdNetwork::IsAdOnScreen(); }, Second));
        world->Step(30 * Second);
    }
    void TearDown() override {
        world.reset();
        ads.reset();
    }

    static bool ClearMayShowAnAd() { return VirovIvevez::AdManager::Instance().ShouldShowAd(StageClear); }

    // Steps the main loop in real time too: the SDK's worker and the server take real time.
    bool Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    void Activate(const std::string& document) {
        server.Respond(200, document);
        bool activated = false;
        // Never from the cache: every document here is new.
        RemoteConfigManager::Instance().FetchAsyncAndActivateFetched(VirovIvevez::TimeSpan::zero(),
                                                                     [&](bool) { activated = true; });
        ASSERT_TRUE(Until([&] { return activated; }));
    }

    static constexpr LocalDateTime Start = LocalDateTime::FromTicks(638'000'000'000'000'000);
    engine::testing::TempFolder folder;
    std::optional<engine::testing::TestAds> ads;
    engine::testing::LocalHttpServer server;
    std::optional<engine::testing::World> world;
    engine::LogCapture log;
    bool headlessBefore = false;
};

TEST_F(AdIntervalSettingsTest, AnIntervalMovesTheStageClearConditionAndABadOneKeepsIt) {
    auto& settings = world->host().CreateObject("Settings").AddComponent<AdIntervalSettings>();
    ASSERT_TRUE(ClearMayShowAnAd()) << "the shipped 25 s have passed";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float seconds;
        float inUse;  // the interval afterwards
        bool mayShow;
        int warnings;
    } cases[] = {
        {100000, 100000, false, 0},
        {29.5f, 29.5f, true, 0},
        {-1, 29.5f, true, 1},  // refused: the interval
                               // in use stays
        {31, 31, false, 0},
        {nan, 31, false, 1},
        {infinity, 31, false, 1},
        {0, 0, true, 0},
        {25, 25, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const int before = log.Count(engine::LogLevel::Warning, "AdIntervalSettings");
        settings.SetStageClearIntervalSeconds(c.seconds);
        EXPECT_EQ(settings.StageClearIntervalSeconds(), c.inUse);
        EXPECT_EQ(ClearMayShowAnAd(), c.mayShow);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AdIntervalSettings") - before, c.warnings);
    }
}

TEST_F(AdIntervalSettingsTest, AnActivatedDocumentSetsTheIntervalThroughTheSceneBinding) {
    auto& settings = world->host().CreateObject("Settings").AddComponent<AdIntervalSettings>();
    auto& manager = RemoteConfigManager::Instance();
    manager.RegisterRemoteConfigValuesInCurrentScene();
    const std::string key(AdIntervalSettings::StageClearIntervalKey);
    ASSERT_EQ(manager.Bindings().count(key), 1u);
    EXPECT_EQ(manager.Defaults().at(key), platform::remoteconfig::Value(25.0));
    EXPECT_TRUE(ClearMayShowAnAd());

    Activate(R"({"stage_clear_ad_interval_seconds": "100000"})");
    EXPECT_EQ(settings.StageClearIntervalSeconds(), 100000);
    EXPECT_FALSE(ClearMayShowAnAd());

    Activate(R"({"stage_clear_ad_interval_seconds": "-3"})");
    EXPECT_EQ(settings.StageClearIntervalSeconds(), 100000) << "a negative interval is refused";
    EXPECT_FALSE(ClearMayShowAnAd());

    Activate(R"({"stage_clear_ad_interval_seconds": "28"})");
    EXPECT_EQ(settings.StageClearIntervalSeconds(), 28);
    EXPECT_TRUE(ClearMayShowAnAd());

    Activate(R"({"other": 1})");
    EXPECT_EQ(settings.StageClearIntervalSeconds(), 25) << "no remote value: the default";
}

TEST_F(AdIntervalSettingsTest, AStartThatCannotFetchPlaysOnTheDocumentActivatedBefore) {
    world->host().CreateObject("Settings").AddComponent<AdIntervalSettings>();
    RegisterSceneRemoteValues();
    Activate(R"({"stage_clear_ad_interval_seconds": "100000"})");

    // A new start on the same data, whose scene is built before any fetch has an outcome.
    RemoteConfigManager::ResetForTests();
    FirebaseRemoteConfig::Reset();
    auto& again = world->host().CreateObject("Settings again").AddComponent<AdIntervalSettings>();
    log.Clear();
    RegisterSceneRemoteValues();
    EXPECT_EQ(again.StageClearIntervalSeconds(), 100000);
    EXPECT_FALSE(ClearMayShowAnAd());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // Nothing kept: the default, and nothing said about it.
    FirebaseRemoteConfig::Reset();
    std::filesystem::remove_all(folder / "data" / "remoteconfig");
    RemoteConfigManager::ResetForTests();
    auto& fresh = world->host().CreateObject("Fresh settings").AddComponent<AdIntervalSettings>();
    RegisterSceneRemoteValues();
    EXPECT_EQ(fresh.StageClearIntervalSeconds(), 25);
    EXPECT_TRUE(ClearMayShowAnAd());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
