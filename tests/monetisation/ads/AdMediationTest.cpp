// The mediations: the MAX mediation against the ad-network stand-in through the real ad manager, the
// placeholder records, copies, and the dummy ads swapped in for development builds.
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "monetisation/ads/AdmobAdMediation.h"
#include "monetisation/ads/ApplovinAdMediation.h"
#include "monetisation/ads/IronsourceAdMediation.h"
#include "monetisation/ads/MopubAdMediation.h"
#include "platform/ads/AdNetwork.h"
#include "support/TempFolder.h"
#include "tests/monetisation/ads/AdFixture.h"

namespace {

using namespace ads_testing;
using platform::ads::AdNetwork;
using VirovIvevez::AdMediationType;
using VirovIvevez::AdRevenue;
using VirovIvevez::AdType;
using VirovIvevez::ApplovinAdMediation;
using Strings = std::vector<std::string>;

// The shipped settings: MAX with the stand-in's Android units.
class StandInNetwork : public AdTest {
protected:
    // Settings are written in the body because members exist by then. The delays are short against
    // the frame limits below: at the 60 frames a second these tests count with, an init of 0.1
    // seconds takes about 6 frames of a 60-frame wait.
    StandInNetwork() {
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        settings.initSeconds = 0.1f;
        settings.loadSeconds = 0.2f;
        settings.interstitialSeconds = 1;
        settings.rewardedSeconds = 2;
        // A test that changes the member afterwards has to call SetSettings again, as the failure
        // test does before it starts the ads and once more halfway through.
        AdNetwork::SetSettings(settings);
    }
    // Returns while the network is still initialising, so a caller must step the world before it
    // expects a loaded ad. The banner on open is switched off before InitAdMediation, so that a
    // banner appears when a test asks for one. The mediation comes before the ad units, the same
    // order as elsewhere in these tests.
    AdManager& StartAds() {
        auto& ads = Ads();
        ads.showsBannerOnOpen = false;
        ads.InitAdMediation();
        ads.InitAdUnits();
        return ads;
    }

    // Keeps the order of the recorded calls, so back() is the latest one.
    std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const auto& call : AdNetwork::Calls()) names.push_back(call.name);
        return names;
    }

    platform::ads::NetworkSettings settings;
};

TEST_F(StandInNetwork, RewardedVideoWatchedToTheEndPaysItsRewardAndRevenueInUsd) {
    auto& ads = StartAds();
    ASSERT_NE(ads.LiveMediation(), nullptr);
    EXPECT_STREQ(ads.LiveMediation()->ClassName(), "ApplovinAdMediation");
    // No frame has passed since StartAds, so the initialising flag is still up. It has to drop
    // once the inited flag is set.
    EXPECT_TRUE(ads.IsInitingAdMediation);
    ASSERT_TRUE(world.StepUntil([&] { return ads.IsInitedAdMediation.load(); }, 60));
    EXPECT_FALSE(ads.IsInitingAdMediation);
    EXPECT_EQ(ads.GetAdMediationNameForFirebase(), "AppLovin");

    std::optional<AdRevenue> revenue;
    // Subscribed before the ad is loaded and shown, so the revenue event cannot come before its
    // listener.
    ads.LiveMediation()->OnRewardedAdRevenuePaid.Add(
        [&](const std::string&, const AdRevenue& paid) { revenue = paid; });
    // 12 * 60 is 720 frames, or twelve seconds, far longer than the 0.2 seconds a load takes here.
    // Waiting on the condition ends as soon as the ad is ready.
    ASSERT_TRUE(world.StepUntil([&] { return ads.IsRewardBasedVideoLoaded(); }, 12 * 60));

    std::optional<AdReward> granted;
    std::optional<Error> failure;
    ads.ShowRewardBasedVideo([&](const AdReward& r) { granted = r; }, [&](Error e) { failure = e; });
    ASSERT_TRUE(AdNetwork::IsAdOnScreen());
    // With rewardedSeconds at 2 this is 2 * 60 + 2 = 122 frames. The two spare frames carry the
    // video past its end before Close is called, which is what makes this a fully watched ad.
    world.Step(static_cast<int>(settings.rewardedSeconds * 60) + 2);  // watched to the end
    AdNetwork::Close();
    // Waiting for either callback lets a failed ad end the wait early. The next check then reports
    // it, since an empty optional does not equal a reward.
    ASSERT_TRUE(world.StepUntil([&] { return granted || failure; }, 60));
    EXPECT_EQ(granted, AdReward(settings.rewardLabel, static_cast<float>(settings.rewardAmount)));
    EXPECT_EQ(ads.GetTotalImpressionsOfRewardedVideos(), 1);

    // Stops the test here if no revenue came, as the checks below dereference the optional.
    ASSERT_TRUE(revenue);
    EXPECT_EQ(revenue->CurrencyCode, "USD");
    EXPECT_EQ(revenue->AdType, AdType::Rewarded);
    EXPECT_EQ(revenue->AdFormat(), "REWARDED");
    EXPECT_EQ(revenue->AdUnitId, "standin-rewarded-android");
    EXPECT_DOUBLE_EQ(revenue->Revenue, settings.rewardedRevenue);

    const auto calls = AdNetwork::Calls();
    ASSERT_GE(calls.size(), 2u);
    // The order matters: the callbacks are registered before the key is handed over, so nothing
    // the network reports after receiving the key can lack a listener. The record's detail says
    // that a key was set and does not repeat it.
    EXPECT_EQ(calls[0].name, "setCallbacks");
    EXPECT_EQ(calls[1].name, "setSdkKey");
    EXPECT_EQ(calls[1].detail, "set");
}

TEST_F(StandInNetwork, FailuresArriveWithTheirPrefixes) {
    // A fill rate of 0 makes the first load fail, so it has to be in place before StartAds.
    settings.fillRate = 0;
    AdNetwork::SetSettings(settings);
    auto& ads = StartAds();
    std::vector<std::string> errors;
    ads.LiveMediation()->OnInterstitialFalied.Add(
        [&](const std::string&, const std::string& error) { errors.push_back(error); });
    ASSERT_TRUE(world.StepUntil([&] { return !errors.empty(); }, 12 * 60));
    // The prefix is what the ads code promises. The text after it comes from the network and is
    // left open.
    EXPECT_TRUE(errors[0].starts_with("FailedToLoad:")) << errors[0];
    // One more frame runs before the log is counted, so the check does not depend on the event and
    // the warning falling in the same frame.
    world.Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "interstitial standin-interstitial-android failed to load: FailedToLoad:"),
              1);

    // Now loads succeed and displaying fails, which moves the failure from the load to the show.
    // The ad must first become ready, or the show would fail for the wrong reason.
    settings.fillRate = 1;
    settings.failToDisplay = true;
    AdNetwork::SetSettings(settings);
    // Retried ten seconds after the failure, then ready.
    ASSERT_TRUE(world.StepUntil([&] { return ads.IsInterstitialLoaded(); }, 20 * 60));
    std::optional<Error> failure;
    ads.ShowInterstitialWithKey("", {}, [&](Error e) { failure = e; });
    ASSERT_TRUE(world.StepUntil([&] { return failure.has_value(); }, 60));
    // The caller gets the plain error value, while the prefixed text goes to the log.
    EXPECT_EQ(failure, Error::FailedToPlay);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "failed to play: FailedToPlay:"), 1);
}

TEST_F(StandInNetwork, BannerIsCreatedAtTheSdksPositionAndShownOnDelivery) {
    auto& ads = StartAds();
    int delivered = 0;
    // The callback counts deliveries, and the wait below asks for exactly one.
    ads.ShowBanner(AdPosition::TopRight, [&] { ++delivered; });
    ASSERT_TRUE(world.StepUntil([&] { return delivered == 1; }, 20 * 60));
    EXPECT_TRUE(ads.IsBannerShown());
    for (const auto& call : AdNetwork::Calls()) {
        // Ties the manager's TopRight to the name the network receives, along with the Android
        // unit from the shipped settings.
        if (call.name == "createBanner") {
            EXPECT_EQ(call.unit, "standin-banner-android");
            EXPECT_EQ(call.detail, "TopRight");
        }
    }
    ads.HideBanner();
    EXPECT_EQ(CallNames().back(), "hideBanner");
    // Hiding and destroying differ: after HideBanner the banner still counts as shown, and
    // DestroyBanner is what clears that state.
    EXPECT_TRUE(ads.IsBannerShown()) << "hiding leaves the network's flags";
    ads.DestroyBanner();
    EXPECT_FALSE(ads.IsBannerShown());
}

TEST(ApplovinBannerPosition, MapsOurPositionsToTheSdksAndCentresTheRest) {
    struct Case {
        int ours;
        int sdk;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 6}, {5, 7}, {6, 8}, {7, 3}, {-1, 3}};
    // Plain integers let the table hold values outside the enum's list. 0 to 3 map to themselves,
    // 4 to 6 move up by two (5 becomes 7), and 7 and -1 fall back to 3, the centre.
    for (auto c : cases) {
        EXPECT_EQ(ApplovinAdMediation::ToSdkBannerPosition(static_cast<AdPosition>(c.ours)), c.sdk) << c.ours;
    }
}

TEST(AdMediationRecords, CopiesKeepTheirKindAndIds) {
    VirovIvevez::IronsourceAdMediation ironsource;
    EXPECT_EQ(ironsource.BannerId, "NEEDLESS_TO_SET");
    EXPECT_TRUE(ironsource.ShouldShowVelmoraBannerBackground);
    ironsource.IronsourceAppKey = "app-key";
    ironsource.Platform = engine::RuntimePlatform::Android;
    // Clone returns a pointer to the base, so the copy's kind has to be checked at run time. The
    // dynamic_cast is asserted first because the static_cast below is valid only for that kind.
    auto copy = ironsource.Clone();
    ASSERT_NE(dynamic_cast<VirovIvevez::IronsourceAdMediation*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<VirovIvevez::IronsourceAdMediation&>(*copy).IronsourceAppKey, "app-key");
    EXPECT_EQ(copy->Platform, engine::RuntimePlatform::Android);
    EXPECT_TRUE(copy->ShouldShowVelmoraBannerBackground);

    ApplovinAdMediation max;
    max.BannerId = "a";
    max.InterstitialId = "b";
    max.RewardedVideoId = "c";
    EXPECT_EQ(max.ToString(), "SDK [B:a, I:b, R:c]");
    auto maxCopy = max.Clone();
    // The copy is read through the base pointer, so the matching text shows that the three ids
    // were carried over.
    EXPECT_EQ(maxCopy->ToString(), "SDK [B:a, I:b, R:c]");
    EXPECT_EQ(maxCopy->Type, AdMediationType::ApplovinMax);

    // The base copies by type: the two kinds it knows, and no record for the others.
    struct Plain : AdMediation {
        using AdMediation::AdMediation;
    };
    engine::LogCapture log;
    Plain mopubTyped(AdMediationType::MopubWaterfall, engine::RuntimePlatform::Android);
    // The qualified call names the base version of Clone and bypasses virtual dispatch. It looks
    // at the type value, so a Plain object marked MopubWaterfall yields a real MopubAdMediation.
    EXPECT_NE(dynamic_cast<VirovIvevez::MopubAdMediation*>(mopubTyped.AdMediation::Clone().get()), nullptr);
    Plain dummyTyped(AdMediationType::Dummy, engine::RuntimePlatform::Android);
    // Dummy is a type the base cannot copy. A caller gets null and one error line, so the result
    // must be checked before use.
    EXPECT_EQ(dummyTyped.AdMediation::Clone(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unsupported AdMediation Type"), 1);
}

class PlaceholderRecords : public AdTest {};

// GetAnyId is not handed the manager, yet its answer follows the manager's flags. The interstitial
// id comes first, then the rewarded one when interstitials are off. With both off the result is
// empty and one error is logged.
TEST_F(PlaceholderRecords, MopubGivesTheFirstIdOfAFormatInUse) {
    auto& ads = Ads();
    VirovIvevez::MopubAdMediation mopub;
    mopub.InterstitialId = "inter";
    mopub.RewardedVideoId = "reward";
    EXPECT_EQ(mopub.GetAnyId(), "inter");
    ads.usesInterstitial = false;
    EXPECT_EQ(mopub.GetAnyId(), "reward");
    ads.usesRewardBasedVideo = false;
    EXPECT_EQ(mopub.GetAnyId(), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "MopubAdMediation"), 1);
}

TEST_F(PlaceholderRecords, WithoutARecordForTheNetworkTheFallbackNeverLoads) {
    auto& ads = Ads();
    ads.mediationType = AdMediationType::AdmobOpenbidding;
    // The platform is changed just around InitAdMediation, the step that looks for a record, and
    // then put back so the rest of the test runs as Android.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    ads.InitAdMediation();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AdManager: You must set valid ids."), 1);
    EXPECT_STREQ(ads.LiveMediation()->ClassName(), "UnexpectedAdMediaiton");
    EXPECT_TRUE(ads.IsInitedAdMediation) << "the fallback is ready at once";
    ads.InitAdUnits();
    // Thirty seconds of frames give the load routine time to try. The show after them must still
    // answer NotLoadedYet, and does so within the call, as no frame is stepped before the check.
    world.Step(30 * 60);
    std::optional<Error> failure;
    ads.ShowRewardBasedVideo({}, [&](Error e) { failure = e; });
    EXPECT_EQ(failure, Error::NotLoadedYet);
    EXPECT_EQ(ads.GetAdMediationNameForFirebase(), "");
}

class DevelopmentAds : public AdTest {
protected:
    DevelopmentAds() { engine::Application::SetDevelopmentBuild(true); }
    // The base goes first, so the development flag set here is the last word for a restarted run
    // whatever the base has set.
    void SetUpRun() override {
        AdTest::SetUpRun();
        engine::Application::SetDevelopmentBuild(true);
    }
};

TEST_F(DevelopmentAds, DummyRewardedVideoPaysDummyOneWhenClosed) {
    // The restart gives the test a manager from a run that began as a development build. Options
    // are changed after it, since they would be lost with the previous manager.
    auto& ads = Restart();
    ads.showsBannerOnOpen = false;
    ASSERT_TRUE(ads.ShouldUseDummyInterstitialAds());
    ads.InitAdMediation();
    ads.InitAdUnits();
    EXPECT_STREQ(ads.LiveMediation()->ClassName(), "DummyAdMediation");
    ASSERT_TRUE(world.StepUntil([&] { return ads.IsRewardBasedVideoLoaded(); }, 12 * 60));
    std::optional<AdReward> granted;
    ads.ShowRewardBasedVideo([&](const AdReward& r) { granted = r; });
    ads.HideRewardBasedVideo();  // the view's close button
    // Hiding does not pay within the call. The reward is looked for two frames later.
    world.Step(2);
    EXPECT_EQ(granted, AdReward("Dummy", 1));
}

TEST_F(DevelopmentAds, AMissingDummyTemplateKeepsTheNetworkWithOneErrorLine) {
    auto& ads = Restart();
    // Set after the restart and before InitAdMediation, where the mediation is chosen. A template
    // that cannot be found leaves the real network in place and is named in the error line.
    ads.dummyInsterstitialAdsTemplate = "Ads/NoSuchView";
    ads.InitAdMediation();
    EXPECT_STREQ(ads.LiveMediation()->ClassName(), "ApplovinAdMediation");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Ads/NoSuchView"), 1);
}

TEST_F(DevelopmentAds, TestAdsModeUsesTheDevelopmentRecords) {
    auto& ads = Restart();
    ads.modeInDevelopmentBuild = VirovIvevez::AdMode::MediationTestAds;
    EXPECT_FALSE(ads.ShouldUseDummyInterstitialAds());
    ads.InitAdMediation();
    ASSERT_STREQ(ads.LiveMediation()->ClassName(), "ApplovinAdMediation");
    // The test mode keeps the same mediation class and changes its record, so the unit id must
    // differ from the shipped Android one and still be filled in.
    EXPECT_NE(ads.LiveMediation()->InterstitialId, "standin-interstitial-android");
    EXPECT_FALSE(ads.LiveMediation()->InterstitialId.empty());
}

}  // namespace

namespace {

using namespace ads_testing;

// The settings asset: the shipped one, and a damaged one read from a copy of the resources.
class AdSettings : public AdTest {
protected:
    // A run that reads its assets from a copy of the resources with this settings asset.
    AdManager& LoadFrom(const std::string& json) {
        // Writes the asset, then raises the flag, then restarts: SetUpRun reads the flag during
        // the restart to choose the resource root. A second call overwrites the asset and starts
        // another run, so use the newly returned manager from then on.
        std::filesystem::create_directories(resources / "Settings");
        engine::testing::WriteFile(resources / "Settings" / "AdManager.json", json);
        fromCopy = true;
        return Restart();
    }
    void SetUpRun() override {
        AdTest::SetUpRun();
        if (fromCopy) engine::Resources::SetRoot(resources.Path());
    }
    engine::testing::TempFolder resources;
    bool fromCopy = false;
};

TEST_F(AdSettings, TheShippedAssetUsesTheStandInNetworkWithDummyAdsInDevelopment) {
    auto& ads = Ads();
    EXPECT_EQ(ads.MediationType(), VirovIvevez::AdMediationType::ApplovinMax);
    EXPECT_EQ(ads.maxAdIdsForAndroid->BannerId, "standin-banner-android");
    EXPECT_EQ(ads.maxAdIdsForAndroid->Platform, engine::RuntimePlatform::Android);
    EXPECT_EQ(ads.modeInDevelopmentBuild, VirovIvevez::AdMode::TemplateDummy);
    EXPECT_EQ(ads.dummyInsterstitialAdsTemplate, "Ads/DummyAds");
    EXPECT_EQ(ads.bannerBackgroundTemplate, "Ads/BannerBackground");
    // Checks the length alone, so a failing test does not print the key.
    EXPECT_EQ(ads.maxSdkKey.size(), 86u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(AdSettings, AnUnknownChoiceOrABadKeyKeepsItsDefaultWithOneWarning) {
    // Each field is judged on its own. The unknown name, the position 9 and the short key fall
    // back to their defaults with a warning, while the numeric mode 0 and the padded id are
    // accepted, the id with its spaces trimmed.
    auto& ads =
        LoadFrom(R"({"mediationType": "Carrier Pigeon", "bannerPosition": 9, "modeInDevelopmentBuild": 0,
                             "maxSdkKey": "short", "maxAdIdsForAndroid": {"BannerId": "  padded  "}})");
    EXPECT_EQ(ads.MediationType(), VirovIvevez::AdMediationType::ApplovinMax);
    EXPECT_EQ(ads.BannerPosition(), AdPosition::BottomCenter);
    EXPECT_EQ(ads.modeInDevelopmentBuild, VirovIvevez::AdMode::MediationTestAds)
        << "a number names a mode too";
    EXPECT_EQ(ads.maxSdkKey, AdManager::MaxSdkKey);
    EXPECT_EQ(ads.maxAdIdsForAndroid->BannerId, "padded");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "mediationType"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "bannerPosition"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "maxSdkKey"), 1);
    EXPECT_FALSE(log.Contains("short")) << "the key is never logged";
}

TEST_F(AdSettings, AFieldOfTheWrongTypeGivesTheDefaultsAndAZeroTickIsRefused) {
    // isAvailable is a valid false here, yet true is expected: a field of the wrong type discards
    // the whole asset, unlike an unknown value, which costs just its own field.
    auto& ads = LoadFrom(R"({"usesBanner": "yes", "isAvailable": false})");
    EXPECT_TRUE(ads.UsesBanner());
    EXPECT_TRUE(ads.IsAvailable());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "usesBanner"), 1);

    // This is another run, so the first manager is not used below. An interval of zero is replaced
    // by the default of 5 seconds.
    auto& ticking = LoadFrom(R"({"intervalAdLoadRoutine": {"unit": 4, "value": 0}})");
    EXPECT_FLOAT_EQ(ticking.intervalAdLoadRoutine.ToTotalSeconds(), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "intervalAdLoadRoutine"), 1);
}

TEST_F(AdTest, TheAdvertisingIdArrivesOnTheMainThread) {
    std::optional<std::string> id;
    std::optional<std::thread::id> thread;
    Ads().GetAdversitingID([&](const std::string& value) {
        id = value;
        thread = std::this_thread::get_id();
    });
    ASSERT_TRUE(world.StepUntil([&] { return id.has_value(); }, 60));
    // The test's own thread steps the world and so is the main thread. The id recorded inside the
    // callback must match it.
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(*id, "00000000-0000-0000-0000-000000000000");
}

}  // namespace
