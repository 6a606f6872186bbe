/*
 * Drives the ad manager from the game's side, through its Show and Hide calls, and from the
 * network's side, through emitted callbacks, then compares the recorded network calls, analytics
 * events and callback results. Two clocks are at work: stepping the world advances the load queue
 * and its delays, while the intervals between ads follow the fixture's `now`, which moves only
 * when a test changes it. A close or failure reported by the network reaches the game's callbacks
 * on a later step, so a test emits, steps and then checks. The Take functions empty what they
 * return, so calling one without using its result discards what the setup produced.
 */
#include "monetisation/ads/AdManager.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/IOUtility.h"
#include "monetisation/ads/BannerBackground.h"
#include "monetisation/consent/ConsentManager.h"
#include "services/user/UserDataManager.h"
#include "tests/monetisation/ads/AdFixture.h"

namespace {

using namespace ads_testing;
using VirovIvevez::AdImpressionEventArgs;
using VirovIvevez::ApplicationStatusDetector;
using VirovIvevez::ConsentManager;
using VirovIvevez::TimeSpan;
using Strings = std::vector<std::string>;

// Turns seconds of game time into steps: 5 * FramesPerSecond is 300 frames, the length of one load
// tick.
constexpr int FramesPerSecond = 60;

// What a request ended in, inside the call.
struct Outcome {
    // Stays empty when onFailure did not run before the Show call returned, which is how an
    // accepted request looks.
    std::optional<Error> failure;
    // Keeps -1 apart from 0: -1 means onFailure never ran, 0 means it ran before any consent flow
    // had started.
    int consentStartsBeforeFailure = -1;  // consent-flow starts seen when onFailure ran
};

enum class Format { Banner, Interstitial, Rewarded };

class AdRequests : public AdTest {
protected:
    // Only the failure is observed; the success callback is left empty. The lambda refers to the
    // local `outcome`, so it is valid only during the call: a test that uses this helper must not
    // go on to make an accepted request fail.
    Outcome Request(Format format, const std::string& key) {
        Outcome outcome;
        auto onFailure = [&](Error error) {
            outcome.failure = error;
            // Reading the count inside the callback is what reveals the order. If the flow starts
            // first this stores 1; if the failure is reported first it stores 0, even though the
            // count reaches 1 by the time the call returns.
            outcome.consentStartsBeforeFailure = ConsentManager::InitCountForTests();
        };
        auto& ads = Ads();
        switch (format) {
            case Format::Banner: ads.ShowBannerWithKey(key, AdPosition::TopCenter, {}, onFailure); break;
            case Format::Interstitial: ads.ShowInterstitialWithKey(key, {}, onFailure); break;
            case Format::Rewarded: ads.ShowRewardBasedVideoWithKey(key, {}, onFailure); break;
        }
        return outcome;
    }
};

// Each row switches one thing off in an otherwise ready manager (or two, to show which check comes first).
TEST_F(AdRequests, RefusalsFollowEachFormatsCheckOrder) {
    // The defaults describe a manager that can show an ad, so a row names only what it turns off.
    // Designated initialisers must follow the order of declaration, so a new field has to be
    // placed where the existing rows still compile.
    struct Case {
        const char* what;
        Format format;
        bool available = true, formatUsed = true, consent = true, condition = true, unitsStarted = true,
             loaded = true, online = true;
        // Empty means that the request is accepted.
        std::optional<Error> expected;
        int consentStartsBeforeFailure = 0;
    } cases[] = {
        {.what = "banner off",
         .format = Format::Banner,
         .available = false,
         .consent = false,
         .expected = Error::NotAvailable},
        {.what = "banner format unused",
         .format = Format::Banner,
         .formatUsed = false,
         .expected = Error::NotAvailable},
        {.what = "banner consent: failure before the flow starts",
         .format = Format::Banner,
         .consent = false,
         .condition = false,
         .expected = Error::NotDecidedConsent},
        {.what = "banner: units before condition",
         .format = Format::Banner,
         .condition = false,
         .unitsStarted = false,
         .expected = Error::NotInitedYet},
        {.what = "banner condition",
         .format = Format::Banner,
         .condition = false,
         .expected = Error::SkippedByConditionToShow},
        {.what = "banner accepted",
         .format = Format::Banner,
         .loaded = false,
         .online = false,
         .expected = std::nullopt},

        {.what = "interstitial off",
         .format = Format::Interstitial,
         .available = false,
         .consent = false,
         .expected = Error::NotAvailable},
        {.what = "interstitial format unused",
         .format = Format::Interstitial,
         .formatUsed = false,
         .expected = Error::NotAvailable},
        {.what = "interstitial consent: the flow starts before the failure",
         .format = Format::Interstitial,
         .consent = false,
         .condition = false,
         .expected = Error::NotDecidedConsent,
         .consentStartsBeforeFailure = 1},
        {.what = "interstitial: condition before units",
         .format = Format::Interstitial,
         .condition = false,
         .unitsStarted = false,
         .expected = Error::SkippedByConditionToShow},
        {.what = "interstitial units",
         .format = Format::Interstitial,
         .unitsStarted = false,
         .loaded = false,
         .expected = Error::NotInitedYet},
        {.what = "interstitial not loaded",
         .format = Format::Interstitial,
         .loaded = false,
         .expected = Error::NotLoadedYet},
        {.what = "interstitial offline",
         .format = Format::Interstitial,
         .loaded = false,
         .online = false,
         .expected = Error::NotInternetReachable},
        {.what = "interstitial loaded offline",
         .format = Format::Interstitial,
         .online = false,
         .expected = std::nullopt},

        {.what = "rewarded off",
         .format = Format::Rewarded,
         .available = false,
         .consent = false,
         .expected = Error::NotAvailable},
        {.what = "rewarded format unused",
         .format = Format::Rewarded,
         .formatUsed = false,
         .expected = Error::NotAvailable},
        {.what = "rewarded consent: failure before the flow starts",
         .format = Format::Rewarded,
         .consent = false,
         .condition = false,
         .expected = Error::NotDecidedConsent},
        {.what = "rewarded: condition before units",
         .format = Format::Rewarded,
         .condition = false,
         .unitsStarted = false,
         .expected = Error::SkippedByConditionToShow},
        {.what = "rewarded units",
         .format = Format::Rewarded,
         .unitsStarted = false,
         .loaded = false,
         .expected = Error::NotInitedYet},
        {.what = "rewarded not loaded",
         .format = Format::Rewarded,
         .loaded = false,
         .expected = Error::NotLoadedYet},
        {.what = "rewarded offline",
         .format = Format::Rewarded,
         .loaded = false,
         .online = false,
         .expected = Error::NotInternetReachable},
        {.what = "rewarded loaded", .format = Format::Rewarded, .expected = std::nullopt},
    };
    // A new run for each row puts consent, reachability and the manager back to the ready state,
    // so a switch turned off in one row cannot decide the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto& ads = Ads();
        // Without Start() the mediation pointer is still null after Restart(), so Fill() may be
        // reached only from inside this branch. In rows with unitsStarted off, `loaded` therefore
        // has no effect.
        if (c.unitsStarted) {
            Start();
            if (c.loaded) mediation->Fill();
        }
        // The switches are set after Start(), so start-up runs in the ready state and only the
        // request below meets the row's refusal.
        ads.isAvailable = c.available;
        ads.usesBanner = ads.usesInterstitial = ads.usesRewardBasedVideo = c.formatUsed;
        ads.SetConditionToShow("placement", std::make_shared<Switch>(c.condition));
        ConsentManager::SetDecidedForTests(c.consent);
        engine::Application::SetInternetReachability(
            c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                     : engine::NetworkReachability::NotReachable);

        const Outcome outcome = Request(c.format, "placement");
        EXPECT_EQ(outcome.failure, c.expected);
        // An accepted request leaves the outcome's count at -1, which would not match the row's
        // default of 0.
        if (c.expected) {
            EXPECT_EQ(outcome.consentStartsBeforeFailure, c.consentStartsBeforeFailure);
        }
        // This reads the count after the call has returned. For a banner without consent it is 1
        // here but 0 inside onFailure; for an interstitial it is 1 in both places.
        EXPECT_EQ(ConsentManager::InitCountForTests(), c.expected == Error::NotDecidedConsent ? 1 : 0)
            << "a refusal for consent starts the consent flow, and nothing else does";
    }
}

// Nothing has been filled, so both formats are refused as not loaded. The two rewarded requests
// differ only in whether onFailure is passed, and that alone decides whether the event is sent.
TEST_F(AdRequests, NotLoadedEventsGoOutWithoutACallbackForInterstitialsOnly) {
    auto& ads = Start();
    TakeEvents();
    ads.ShowInterstitialWithKey("gameover");
    EXPECT_EQ(TakeEvents(), Strings{"ad_interstitial_notloaded, ad_key=gameover"});

    ads.ShowRewardBasedVideoWithKey("continue");
    EXPECT_EQ(TakeEvents(), Strings{}) << "an unready rewarded video without onFailure does nothing";
    std::optional<Error> failure;
    ads.ShowRewardBasedVideoWithKey("continue", {}, [&](Error e) { failure = e; });
    EXPECT_EQ(failure, Error::NotLoadedYet);
    EXPECT_EQ(TakeEvents(), Strings{"ad_reward_notloaded, ad_key=continue"});
}

TEST_F(AdRequests, LoadsRunOnePerTickHighestPriorityFirst) {
    auto& ads = Start(/*showsBannerOnOpen=*/true);  // queues an interstitial, a rewarded video and a banner
    EXPECT_EQ(ads.PendingLoadCount(), 3);
    EXPECT_EQ(mediation->TakeCalls(), Strings{}) << "nothing loads before the tick";

    // One load leaves the queue every five seconds, which is 300 frames.
    const int tick = 5 * FramesPerSecond;
    // The two extra frames put the check just past the tick. The later steps are exactly one tick
    // long and keep that offset, so the checks fall at frames 302, 602, 902 and 1202, with one
    // tick before each.
    world.Step(tick + 2);
    EXPECT_EQ(mediation->TakeCalls(), Strings{"LoadRewardedAd"});
    world.Step(tick);
    EXPECT_EQ(mediation->TakeCalls(), Strings{"LoadInterstitial"});
    world.Step(tick);
    // The 5 is the integer value of the position, as the scripted mediation records it.
    EXPECT_EQ(mediation->TakeCalls(), Strings{"LoadBanner:5"}) << "at the configured bottom-centre position";
    world.Step(tick);
    EXPECT_EQ(mediation->TakeCalls(), Strings{});
    // Three loads ran but only two events are expected: a banner load sends no start event.
    EXPECT_EQ(TakeEvents(), (Strings{"ad_reward_starttoload", "ad_interstitial_starttoload"}));
}

TEST_F(AdRequests, TheLoadTickRunsInScaledTime) {
    auto& ads = Start();
    engine::Time::SetTimeScale(0);
    // Twenty seconds of frames would hold four ticks at normal speed, more than enough to empty
    // the queue of two.
    world.Step(20 * FramesPerSecond);
    EXPECT_EQ(ads.PendingLoadCount(), 2) << "paused game time holds the queue";
    engine::Time::SetTimeScale(1);
    // 302 frames at normal scale hold one tick, so one of the two loads goes and one stays.
    world.Step(5 * FramesPerSecond + 2);
    EXPECT_EQ(ads.PendingLoadCount(), 1);
}

class AdLifecycle : public AdTest {};

// Follows one interstitial from request to close and reload, then a second one to check the
// intervals, which need an earlier close to measure from.
TEST_F(AdLifecycle, InterstitialShowsClosesOnTheMainThreadAndReloads) {
    auto& ads = Start();
    mediation->Fill();
    // Twelve seconds cover the ticks at five and ten. With the queue empty, the LoadInterstitial
    // seen later can only be the reload after the close.
    world.Step(12 * FramesPerSecond);  // both initial loads ran
    mediation->TakeCalls();
    TakeEvents();

    Strings trace;
    std::vector<AdImpressionEventArgs> impressions;
    ads.AdImpressionEvent.AddListener(
        [&](AdManager&, const AdImpressionEventArgs& args) { impressions.push_back(args); });
    ads.ShowInterstitialWithKey(
        "gameover", [&] { trace.push_back("success"); }, [&](Error) { trace.push_back("failure"); },
        [&] { trace.push_back("start"); });
    // The start callback and the impression event both run inside the Show call, before the
    // network has reported anything.
    EXPECT_EQ(trace, Strings{"start"});
    EXPECT_EQ(mediation->TakeCalls(), Strings{"ShowInterstitial"});
    // Asserted rather than expected, because the next lines index the first element.
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].Type, VirovIvevez::AdType::Interstitial);
    EXPECT_EQ(impressions[0].Count, 1);
    EXPECT_EQ(TakeEvents(), Strings{"ad_interstitial_start, ad_key=gameover"})
        << "no interval before a first close";

    mediation->EmitInterstitialShownEvent(mediation->InterstitialId);
    // Two clicks on the same ad are emitted, yet the events below hold a single
    // ad_interstitial_click.
    mediation->EmitInterstitialClickedEvent(mediation->InterstitialId);
    mediation->EmitInterstitialClickedEvent(mediation->InterstitialId);
    mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
    EXPECT_EQ(trace, Strings{"start"}) << "the close waits for the main thread's next update";
    world.Step();
    EXPECT_EQ(trace, (Strings{"start", "success"}));
    EXPECT_EQ(TakeEvents(), (Strings{"ad_interstitial_click, ad_key=gameover",
                                     "ad_interstitial_count, interstitial_count=1",
                                     "ad_interstitial_end, ad_key=gameover"}));
    EXPECT_EQ(VirovIvevez::UserDataManager::Instance().Data().TotalInterstitials, 1);

    // The reload waits a second, then its turn on the tick.
    world.Step(7 * FramesPerSecond);
    // Seven seconds are enough for any phase of the tick: one second of delay and at most five
    // until the next tick.
    EXPECT_EQ(mediation->TakeCalls(), Strings{"LoadInterstitial"});
    EXPECT_EQ(TakeEvents(), Strings{"ad_interstitial_starttoload"});

    // A second one, 12 s after the first closed.
    now = now + std::chrono::seconds(12);
    mediation->EmitInterstitialLoadedEvent(mediation->InterstitialId);
    ads.ShowInterstitialWithKey("gameover", [&] { trace.push_back("success 2"); });
    // The shown event is left out here; the close alone is enough to run the success callback.
    mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
    world.Step();
    EXPECT_EQ(trace.back(), "success 2");
    // Both intervals are exactly 12 although seven seconds of frames were also stepped, because
    // frames do not move `now`. They are equal because `now` also stands still between the show
    // and the close.
    EXPECT_EQ(
        TakeEvents(),
        (Strings{"ad_interstitial_start, ad_key=gameover", "interval_from_last_interstitial, interval=12",
                 "interval_between_end_of_interstitial, interval=12",
                 "ad_interstitial_count, interstitial_count=2", "ad_interstitial_end, ad_key=gameover"}));
    EXPECT_EQ(ads.GetTotalImpressionsOfInterstitials(), 2);
}

TEST_F(AdLifecycle, InterstitialThatFailsToPlayReportsOnceAndReloadsAfterASecond) {
    auto& ads = Start();
    // Runs the two initial loads first, so that the load checked at the end comes from the
    // failure.
    world.Step(12 * FramesPerSecond);
    mediation->TakeCalls();
    mediation->Fill();
    int successes = 0;
    std::vector<Error> failures;
    ads.ShowInterstitial([&] { ++successes; }, [&](Error e) { failures.push_back(e); });
    EXPECT_EQ(mediation->TakeCalls(), Strings{"ShowInterstitial"});
    TakeEvents();
    // The reason text must come through unchanged to both the warning and the analytics event.
    mediation->EmitInterstitialFailedToPlayEvent(mediation->InterstitialId, "FailedToPlay:display failed");
    world.Step();
    EXPECT_EQ(failures, std::vector<Error>{Error::FailedToPlay});
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "failed to play: FailedToPlay:display failed"), 1);
    EXPECT_EQ(TakeEvents(), Strings{"ad_interstitial_failtoplay, reason=FailedToPlay:display failed"});
    // The failure falls at about twelve seconds, the one-second delay ends at thirteen and the
    // next tick is at fifteen, so six more seconds are enough.
    world.Step(6 * FramesPerSecond);
    EXPECT_EQ(mediation->TakeCalls(), Strings{"LoadInterstitial"});
}

// The retry passes through the same queue, so it runs on the first tick after its delay. The
// failure comes at about 12 s and the delay ends at about 22 s, so the load goes out at the 25 s
// tick: the check at 21 s sees nothing and the one at 27 s sees the load.
TEST_F(AdLifecycle, LoadFailuresAreRetriedAfterTenSeconds) {
    Start();
    world.Step(12 * FramesPerSecond);
    mediation->TakeCalls();
    TakeEvents();
    mediation->EmitRewardedAdFailedEvent(mediation->RewardedVideoId, "FailedToLoad:no fill");
    world.Step();
    EXPECT_EQ(TakeEvents(), Strings{"ad_reward_failtoload, reason=FailedToLoad:no fill"});
    world.Step(9 * FramesPerSecond);
    EXPECT_EQ(mediation->TakeCalls(), Strings{}) << "not before ten seconds";
    world.Step(6 * FramesPerSecond);
    EXPECT_EQ(mediation->TakeCalls(), Strings{"LoadRewardedAd"});
}

TEST_F(AdLifecycle, RewardedVideoGrantsTheRewardOrReportsTheSkip) {
    auto& ads = Start();
    mediation->Fill();
    TakeEvents();

    std::optional<AdReward> granted;
    std::vector<Error> failures;
    // A request without a key is reported under default_reward, as the events below show.
    ads.ShowRewardBasedVideo([&](const AdReward& r) { granted = r; },
                             [&](Error e) { failures.push_back(e); });
    EXPECT_EQ(mediation->TakeCalls(), Strings{"ShowRewardedAd"});
    mediation->EmitRewardedAdShownEvent(mediation->RewardedVideoId);
    EXPECT_EQ(ads.GetTotalImpressionsOfRewardedVideos(), 1) << "counted at once on the main thread";
    // The reward report only stores the reward; the game's callback gets it when the close is
    // handled on the next step.
    mediation->EmitRewardedAdReceivedRewardEvent(mediation->RewardedVideoId, AdReward("coins", 5));
    mediation->EmitRewardedAdHiddenEvent(mediation->RewardedVideoId);
    world.Step();
    EXPECT_EQ(granted, AdReward("coins", 5));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(TakeEvents(),
              (Strings{"ad_reward_start, ad_key=default_reward", "ad_reward_count, reward_count=1",
                       "ad_reward_end, ad_key=default_reward, ad_watch_all=True"}));
    // `now` has not moved since the reward, so the span is below a second however many frames have
    // run.
    EXPECT_LT(VirovIvevez::TotalSeconds(ads.GetTimeSpanFromLastRewardSuccess()), 1);

    // Closed early: no reward, a skip, still counted.
    granted.reset();
    mediation->EmitRewardedAdLoadedEvent(mediation->RewardedVideoId);
    ads.ShowRewardBasedVideoWithKey(
        "continue", [&](const AdReward& r) { granted = r; }, [&](Error e) { failures.push_back(e); });
    mediation->EmitRewardedAdShownEvent(mediation->RewardedVideoId);
    // No reward report came between showing and hiding, and that is what makes this close a skip.
    mediation->EmitRewardedAdHiddenEvent(mediation->RewardedVideoId);
    world.Step();
    EXPECT_FALSE(granted);
    EXPECT_EQ(failures, std::vector<Error>{Error::SkippedByUser});
    EXPECT_EQ(TakeEvents(), (Strings{"ad_reward_start, ad_key=continue", "ad_reward_count, reward_count=2",
                                     "ad_reward_end, ad_key=continue, ad_watch_all=False"}));
}

TEST_F(AdLifecycle, DefaultConditionWaitsTenSecondsAfterAnInterstitialOrAReward) {
    auto& ads = Start();
    mediation->Fill();
    ads.ShowInterstitial();
    mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
    world.Step();
    // EnsureCanShowInterstitial() also needs a loaded ad; without this fill the check at ten
    // seconds could not return None.
    mediation->Fill();
    now = now + std::chrono::seconds(9);
    EXPECT_EQ(ads.EnsureCanShowInterstitial(), Error::SkippedByConditionToShow);
    // The limit is inclusive: nine seconds are refused and exactly ten are allowed.
    now = now + std::chrono::seconds(1);
    EXPECT_EQ(ads.EnsureCanShowInterstitial(), Error::None);

    ads.ShowRewardBasedVideo([](const AdReward&) {});
    mediation->EmitRewardedAdReceivedRewardEvent(mediation->RewardedVideoId, AdReward("coins", 1));
    mediation->EmitRewardedAdHiddenEvent(mediation->RewardedVideoId);
    world.Step();
    // The interstitial closed 15 s ago by now, so only the reward, 5 s old, can cause this
    // refusal.
    now = now + std::chrono::seconds(5);
    EXPECT_EQ(ads.EnsureCanShowInterstitial(), Error::SkippedByConditionToShow) << "5 s after a paid reward";
}

TEST_F(AdLifecycle, ASuspensionCountsTwiceTowardsTheIntervals) {
    auto& ads = Start();
    mediation->Fill();
    ads.ShowInterstitial();
    mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
    world.Step();
    now = now + std::chrono::seconds(5);
    // 60 s away: the wall clock moves on and the resume event reports the same span.
    now = now + std::chrono::seconds(60);
    // The clock alone gives 5 + 60 = 65 s since the interstitial; the 60 s carried by the resume
    // event are added to that, which makes 125.
    ApplicationStatusDetector::Instance()->OnResume.Invoke(std::chrono::seconds(60));
    EXPECT_NEAR(VirovIvevez::TotalSeconds(ads.GetTimeSpanFromLastInterstitial()), 125, 1e-6);
    // 1e9 seconds is more than thirty years, far beyond any span the test produces, so the resume
    // has not turned the unset time into a recent one.
    EXPECT_GT(VirovIvevez::TotalSeconds(ads.GetTimeSpanFromLastRewardSuccess()), 1e9)
        << "a time never set stays the minimum";
}

TEST_F(AdLifecycle, ImpressionsAreSavedInAdDataAcrossARestart) {
    {
        // The reference belongs to this run's manager. The enclosing block ends its scope before
        // Restart() replaces that manager.
        auto& ads = Start();
        VirovIvevez::UserDataManager::Instance().conversionValueType =
            VirovIvevez::ConversionValueType::AdImpressions;
        for (int i = 0; i < 3; ++i) {
            mediation->Fill();
            ads.ShowInterstitialWithKey("");
            // An interstitial is counted when it is requested, so no shown event is needed. The
            // rewarded loop below does emit one, because there the shown event does the counting.
            mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
            world.Step();
        }
        for (int i = 0; i < 3; ++i) {
            mediation->Fill();
            ads.ShowRewardBasedVideo();
            mediation->EmitRewardedAdShownEvent(mediation->RewardedVideoId);
            mediation->EmitRewardedAdHiddenEvent(mediation->RewardedVideoId);
            world.Step();
        }
        // A rewarded video weighs two and an interstitial one, so the value passes 7 after the
        // second video and ends at 9 after the third; 7 must therefore be logged exactly once.
        EXPECT_EQ(log.Count("AnalyticsServices.UpdateConversionValue: AdImpressions 7"), 1)
            << "3 interstitials and 2 rewarded videos give 3 + 2 x 2";
        const auto events = TakeEvents();
        // The total reaches five at the second video, 3 + 2, and goes on to six. The event marks
        // that one crossing and is not sent again.
        EXPECT_EQ(std::count(events.begin(), events.end(), "ad_impression_5_times"), 1);
    }
    // The exact stored text is compared, so renaming or reordering a field of the saved record
    // fails here.
    EXPECT_EQ(VirovIvevez::IOUtility::Prefs::LoadEncryptedString("AdData", ""),
              R"({"TotalImpressionsOfInterstitials":3,"TotalImpressionsOfRewardedVideos":3})");

    auto& restarted = Restart();
    EXPECT_EQ(restarted.GetTotalImpressionsOfInterstitials(), 3);
    EXPECT_EQ(restarted.GetTotalImpressionsOfRewardedVideos(), 3);

    restarted.ResetData();
    EXPECT_EQ(restarted.GetTotalImpressionsOfInterstitials(), 0);
    // Restarting once more proves that the zeros were saved and not just set in memory. It also
    // ends the run that `restarted` refers to, so that reference must not be used afterwards.
    EXPECT_EQ(Restart().GetTotalImpressionsOfRewardedVideos(), 0);
}

TEST_F(AdLifecycle, ADamagedAdDataRecordIsKeptAsideAndCountingStartsAfresh) {
    // A string stands where a number is expected. The fixture's constructor has already brought up
    // a manager, so the damaged record is read only by the one that Restart() creates.
    VirovIvevez::IOUtility::Prefs::SaveEncryptedString("AdData",
                                                       "{\"TotalImpressionsOfInterstitials\":\"many\"}");
    auto& ads = Restart();
    EXPECT_EQ(ads.GetTotalImpressionsOfInterstitials(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AdData"), 1);
    EXPECT_NE(VirovIvevez::IOUtility::Prefs::LoadEncryptedString("AdData.damaged", ""), "");
}

TEST_F(AdLifecycle, CallbacksFromANetworkThreadRunOnTheMainThreadInOrder) {
    auto& ads = Start();
    mediation->Fill();
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> successThread;
    std::optional<AdReward> granted;
    int impressionsSeenAtClose = -1;
    ads.ShowRewardBasedVideo([&](const AdReward& r) {
        successThread = std::this_thread::get_id();
        granted = r;
        // Reads the total inside the success callback: 1 shows that the shown event was handled
        // before the close, and -1 would mean that the callback never ran.
        impressionsSeenAtClose = ads.GetTotalImpressionsOfRewardedVideos();
    });
    std::thread network([&] {
        mediation->EmitRewardedAdShownEvent(mediation->RewardedVideoId);
        mediation->EmitRewardedAdReceivedRewardEvent(mediation->RewardedVideoId, AdReward("gems", 2));
        mediation->EmitRewardedAdHiddenEvent(mediation->RewardedVideoId);
    });
    // Joining before the check makes it certain that all three callbacks have been emitted. No
    // step runs in between, so the total must still be 0, whereas a shown event emitted on the
    // main thread counts at once.
    network.join();
    EXPECT_EQ(ads.GetTotalImpressionsOfRewardedVideos(), 0) << "nothing ran on the network's thread";
    // A single step handles all three waiting callbacks, in the order in which they were emitted.
    world.Step();
    EXPECT_EQ(successThread, mainThread);
    EXPECT_EQ(granted, AdReward("gems", 2)) << "the reward was stored before the close ran";
    EXPECT_EQ(impressionsSeenAtClose, 1);
}

// Faults found in review, mended.
class AdFaults : public AdTest {};

TEST_F(AdFaults, ARewardReportedAfterTheCloseIsNotGrantedToTheNextVideo) {
    auto& ads = Start();
    mediation->Fill();
    std::vector<std::string> outcomes;
    auto show = [&] {
        ads.ShowRewardBasedVideo([&](const AdReward&) { outcomes.push_back("reward"); },
                                 [&](Error e) { outcomes.push_back(VirovIvevez::ToString(e)); });
    };
    show();
    mediation->EmitRewardedAdHiddenEvent(mediation->RewardedVideoId);
    world.Step();
    // The first video's close was handled on the previous step, so no video is waiting for this
    // reward.
    mediation->EmitRewardedAdReceivedRewardEvent(mediation->RewardedVideoId,
                                                 AdReward("coins", 1));  // too late
    world.Step();

    mediation->EmitRewardedAdLoadedEvent(mediation->RewardedVideoId);
    show();
    mediation->EmitRewardedAdHiddenEvent(mediation->RewardedVideoId);  // closed early
    world.Step();
    // If the late reward were still stored, the second close would find it and the second entry
    // would be "reward".
    EXPECT_EQ(outcomes, (Strings{"SkippedByUser", "SkippedByUser"}));
}

TEST_F(AdFaults, ABannerTheManagerHidStaysHiddenOnATurnOfTheDevice) {
    engine::Screen::SetAutorotation(true, true, true, true);
    auto& ads = Start(/*showsBannerOnOpen=*/true);
    // The load is reported without waiting for the tick, so the three requests queued by Start()
    // are still there. The test steps only a few frames, fewer than one tick, and the counts below
    // rely on that.
    mediation->EmitBannerLoadedEvent(mediation->BannerId);
    world.Step();
    ASSERT_TRUE(ads.IsBannerShown());
    mediation->TakeCalls();

    auto* detector = ApplicationStatusDetector::Instance();
    detector->OnChangeOrientation.Invoke(engine::DeviceOrientation::LandscapeLeft);
    // The three start-up requests and the new banner request make 4.
    EXPECT_EQ(ads.PendingLoadCount(), 4) << "a shown banner is requested again after a turn";

    ads.HideBanner();
    EXPECT_EQ(mediation->TakeCalls(), Strings{"HideBanner"});
    detector->OnChangeOrientation.Invoke(engine::DeviceOrientation::Portrait);
    EXPECT_EQ(ads.PendingLoadCount(), 4) << "the hidden banner is not requested again";
    mediation->EmitBannerLoadedEvent(mediation->BannerId);  // the network refreshes it anyway
    world.Step();
    EXPECT_EQ(mediation->TakeCalls(), Strings{}) << "and a refresh does not show it";

    // Asking again lifts the hidden state, so the next load report shows the banner.
    ads.ShowBanner();  // the game asks again
    mediation->EmitBannerLoadedEvent(mediation->BannerId);
    world.Step();
    EXPECT_EQ(mediation->TakeCalls(), Strings{"ShowBanner"});
    // The autorotation setting is static and would otherwise carry over into later tests.
    engine::Screen::SetAutorotation(true, false, false, false);
}

TEST_F(AdFaults, HidingABannerWithoutItsBackdropTemplateOnlyLogs) {
    auto& ads = Start();
    mediation->ShouldShowVelmoraBannerBackground = true;
    // The path names no asset, so creating the backdrop fails while the network must still be told
    // to hide the banner.
    ads.bannerBackgroundTemplate = "Ads/NoSuchBackdrop";
    ads.HideBanner();
    ads.HideBanner();
    EXPECT_EQ(mediation->TakeCalls(), (Strings{"HideBanner", "HideBanner"}));
    EXPECT_EQ(ads.GetBannerBackground(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Ads/NoSuchBackdrop"), 1) << "said once, not at every hide";
}

TEST_F(AdTest, TheBackdropIsShownBeforeTheBannerSuccessAndGoesWithTheBanner) {
    auto& ads = Start();
    mediation->ShouldShowVelmoraBannerBackground = true;
    // An empty value would mean that success never ran, while false would mean that it ran before
    // the backdrop was visible.
    std::optional<bool> backdropShownAtSuccess;
    ads.ShowBanner([&] {
        auto* backdrop = ads.GetBannerBackground();
        backdropShownAtSuccess = backdrop && backdrop->gameObject().activeSelf();
    });
    mediation->EmitBannerLoadedEvent(mediation->BannerId);
    world.Step();
    EXPECT_EQ(backdropShownAtSuccess, true);

    // The checked reference tests false once its object is destroyed; a raw pointer could not be
    // tested after DestroyBanner().
    engine::Ref<VirovIvevez::BannerBackground> backdrop = ads.GetBannerBackground();
    ads.HideBanner();
    EXPECT_FALSE(backdrop->gameObject().activeSelf());
    ads.DestroyBanner();
    world.Step();
    EXPECT_FALSE(backdrop) << "destroyed with the banner";
    EXPECT_EQ(mediation->TakeCalls().back(), "DestroyBanner");
}

TEST_F(AdTest, BannerDeliveryCallsSuccessOnceAndAFailureIsNotRetried) {
    auto& ads = Start();
    int successes = 0;
    std::vector<Error> failures;
    ads.ShowBannerWithKey(
        "home", [&] { ++successes; }, [&](Error e) { failures.push_back(e); });
    mediation->EmitBannerLoadedEvent(mediation->BannerId);
    // A second delivery for the same request, as when a network refreshes its banner: it sends
    // another ad_banner_show but does not call success again.
    mediation->EmitBannerLoadedEvent(mediation->BannerId);
    mediation->EmitBannerClickedEvent(mediation->BannerId);
    world.Step();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(TakeEvents(), (Strings{"ad_banner_show, ad_key=home", "ad_banner_show, ad_key=home",
                                     "ad_banner_click, ad_key=home"}));

    ads.ShowBannerWithKey("home", {}, [&](Error e) { failures.push_back(e); });
    // Thirty seconds hold six ticks, enough to run every queued load, so that the calls taken
    // later come from the failure alone.
    world.Step(30 * FramesPerSecond);
    mediation->TakeCalls();
    mediation->EmitBannerFailedEvent(mediation->BannerId, "FailedToLoad:no fill");
    // Waits well past the ten-second retry that a failed rewarded load gets, so a banner reload
    // would have shown up by now.
    world.Step(30 * FramesPerSecond);
    // Both requests write to the same list, so the single entry also shows that the first
    // request's failure callback did not run.
    EXPECT_EQ(failures, std::vector<Error>{Error::FailedToLoad});
    EXPECT_EQ(mediation->TakeCalls(), Strings{"DestroyBanner"}) << "no reload";
}

TEST_F(AdTest, ANewRequestReplacesTheWaitingCallbacks) {
    auto& ads = Start();
    mediation->Fill();
    Strings trace;
    ads.ShowInterstitial([&] { trace.push_back("first"); });
    // The first ad has not been closed yet, so this request takes over the waiting callbacks and
    // the single close below runs only the second success.
    ads.ShowInterstitial([&] { trace.push_back("second"); });
    mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
    world.Step();
    EXPECT_EQ(trace, Strings{"second"});
}

TEST_F(AdTest, AnInterstitialAskedForFromItsOwnSuccessKeepsItsCallbacks) {
    auto& ads = Start();
    mediation->Fill();
    Strings trace;
    ads.ShowInterstitialWithKey("", [&] {
        trace.push_back("first");
        mediation->Fill();
        // This request is made while the first success is still running. The manager must let go
        // of the old callbacks before it calls success; clearing them afterwards would discard the
        // ones registered here.
        ads.ShowInterstitialWithKey("", [&] { trace.push_back("second"); });
    });
    mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
    world.Step();
    // Each close settles one request: the first ran the outer callback, and this one runs the
    // callback registered inside it.
    mediation->EmitInterstitialHiddenEvent(mediation->InterstitialId);
    world.Step();
    EXPECT_EQ(trace, (Strings{"first", "second"}));
}

}  // namespace
