/*
 * Drives the dummy ads of development builds at two levels, and the advertising identifier query
 * beside them. The first tests go through the ad manager as a game would: wait for a load, show,
 * tap the close button, and count what the caller's callbacks received. The next ones drive the
 * mediation directly with a view of their own and record its events in order, which exposes hide
 * delays and the separation of the two ad kinds. The last ones check on which thread, and how
 * often, the identifier arrives.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "monetisation/ads/AdvertisingIdentifierObject.h"
#include "monetisation/ads/DummyAdMediation.h"
#include "tests/monetisation/ads/DummyAdsFixture.h"

namespace {

using VirovIvevez::AdManager;
using VirovIvevez::AdReward;
using VirovIvevez::DummyAdMediation;
using VirovIvevez::DummyAds;
using VirovIvevez::Error;

// The fallback text lets a view without a title fail the comparison with a readable message
// instead of a null access.
std::string Label(const DummyAds& view) {
    auto* title = view.gameObject().Find("Background/SafeAreaBounds/Title");
    return title ? title->GetComponent<engine::Text>()->text() : "(no title)";
}

class DummyAdsTest : public ads_testing::AdsTest {
protected:
    // What a caller of the ad manager saw.
    struct Outcome {
        // Both kinds of ad report here, the interstitial when it closes and the rewarded video
        // when it pays, so one check for exactly one success fits both.
        int successes = 0;
        std::vector<AdReward> rewards;
        std::vector<Error> failures;
    };

    // Waits for the dummy ad, asks for it, checks the view's label, closes it with a tap on its button and
    // checks that the ad ends once and that the next one becomes ready.
    Outcome ShowAndClose(const std::function<bool(AdManager&)>& loaded,
                         const std::function<void(AdManager&, Outcome&)>& show, const std::string& label) {
        Outcome seen;
        auto& ads = StartDummyAds();
        EXPECT_TRUE(StepUntil([&] { return loaded(ads); })) << "the dummy ad never loaded";
        // The view is inactive until an ad is shown, so the search has to include inactive
        // objects.
        auto* view = engine::FindObjectOfType<DummyAds>(true);
        if (!view) {
            // The fatal ASSERT macros need a function returning void. This one returns an Outcome,
            // so it records the failure and leaves by hand before the pointer is used.
            ADD_FAILURE() << "no dummy view";
            return seen;
        }
        EXPECT_FALSE(view->gameObject().activeSelf()) << "the view waits hidden for an ad";

        show(ads, seen);
        // The view is checked a frame after the show, with the ad still open and no success
        // reported yet.
        Step();
        EXPECT_TRUE(view->gameObject().activeInHierarchy());
        EXPECT_EQ(Label(*view), label);
        EXPECT_EQ(seen.successes, 0) << "the ad is still on screen";

        auto* close = view->gameObject().Find("Background/SafeAreaBounds/Close");
        if (!close) {
            ADD_FAILURE() << "no close button";
            return seen;
        }
        Tap(*close);
        EXPECT_TRUE(StepUntil([&] { return seen.successes > 0; }, 60));
        // A second success or a late failure would turn up within this extra second, which is why
        // the counts are checked after it.
        Step(60);  // nothing more arrives later
        EXPECT_EQ(seen.successes, 1);
        EXPECT_TRUE(seen.failures.empty());
        EXPECT_FALSE(view->gameObject().activeSelf());
        // Loads succeed at once: the ad manager's queued reload makes the next one ready.
        EXPECT_TRUE(StepUntil([&] { return loaded(ads); })) << "no dummy ad after the first";
        return seen;
    }
};

TEST_F(DummyAdsTest, ARewardedVideoClosedWithTheButtonGrantsTheDummyReward) {
    const auto seen = ShowAndClose([](AdManager& ads) { return ads.IsRewardBasedVideoLoaded(); },
                                   [](AdManager& ads, Outcome& outcome) {
                                       ads.ShowRewardBasedVideo(
                                           [&outcome](const AdReward& reward) {
                                               ++outcome.successes;
                                               outcome.rewards.push_back(reward);
                                           },
                                           [&outcome](Error error) { outcome.failures.push_back(error); });
                                   },
                                   "Dummy Rewarded Ad");
    // Comparing the whole list proves the amount, the label and that there was a single reward.
    EXPECT_EQ(seen.rewards, std::vector<AdReward>{AdReward("Dummy", 1)});
}

TEST_F(DummyAdsTest, AnInterstitialClosedWithTheButtonEndsOnce) {
    ShowAndClose([](AdManager& ads) { return ads.IsInterstitialLoaded(); },
                 [](AdManager& ads, Outcome& outcome) {
                     ads.ShowInterstitial([&outcome] { ++outcome.successes; },
                                          [&outcome](Error error) { outcome.failures.push_back(error); });
                 },
                 "Dummy Interstitial Ad");
}

// The mediation on its own, driven as the ad manager drives it.
class DummyAdMediationTest : public ads_testing::AdsTest {
protected:
    void SetUp() override {
        // The base builds the world first, since the template is instantiated into it. The
        // mediation keeps working with the view created here, separate from the ad manager's.
        AdsTest::SetUp();
        auto* copy = engine::Instantiate(VirovIvevez::DummyAdsTemplatePath);
        ASSERT_NE(copy, nullptr);
        view = copy->GetComponent<DummyAds>();
        mediation.emplace(*view);
        mediation->RewardedVideoId = "rewarded-unit";
        mediation->InterstitialId = "interstitial-unit";
        // The listeners write to one list, so a test can check the order of events as well as
        // their number.
        mediation->OnRewardedAdReceivedReward.Add([this](const std::string& unit, const AdReward& reward) {
            events.push_back("reward " + unit + " " + reward.Label);
        });
        mediation->OnRewardedAdHidden.Add(
            [this](const std::string& unit) { events.push_back("hidden " + unit); });
        mediation->OnInterstitialHidden.Add(
            [this](const std::string& unit) { events.push_back("hidden " + unit); });
    }
    void TearDown() override {
        // The mediation goes while the world and the view it was given still exist.
        mediation.reset();
        AdsTest::TearDown();
    }

    DummyAds* view = nullptr;
    std::optional<DummyAdMediation> mediation;
    std::vector<std::string> events;
};

TEST_F(DummyAdMediationTest, ShowingTakesTheLoadedAdAndAHideWaitsItsDelayInGameTime) {
    EXPECT_FALSE(view->gameObject().activeSelf());
    mediation->LoadRewardedAd();
    ASSERT_TRUE(mediation->IsRewardedAdLoaded());
    mediation->ShowRewardedAd();
    // A loaded ad is used up by showing it, so another load is needed before this turns true
    // again.
    EXPECT_FALSE(mediation->IsRewardedAdLoaded());
    EXPECT_TRUE(mediation->IsRewardedAdShown);
    EXPECT_TRUE(view->gameObject().activeSelf());

    // Slowed time stretches the delay: one second of game time at half speed is two seconds of frames.
    engine::Time::SetTimeScale(0.5f);
    // At half speed a delay of 1 second takes 1 / 0.5 = 2 seconds, about 120 frames. After 110 the
    // ad is still up, and after 130 it has gone.
    mediation->HideRewardedAd(1.0f, AdReward("Dummy", 1));
    Step(110);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(view->gameObject().activeSelf());
    Step(20);
    // The time scale is global state, so it is put back before the results are checked.
    engine::Time::SetTimeScale(1);
    // The reward is reported before the hide, so a listener that acts on the close already knows
    // that the player was paid.
    EXPECT_EQ(events, (std::vector<std::string>{"reward rewarded-unit Dummy", "hidden rewarded-unit"}));
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(mediation->IsRewardedAdShown);
}

TEST_F(DummyAdMediationTest, AHideOfOneKindLeavesTheOtherKindOnScreen) {
    mediation->ShowRewardedAd();
    // A delay of 0 takes effect within the call, as no frame is stepped before the check. The
    // interstitial reports its hide although a rewarded video is showing, and the shared view
    // stays with the video.
    mediation->HideInterstitial(0);
    EXPECT_EQ(events, std::vector<std::string>{"hidden interstitial-unit"});
    EXPECT_TRUE(view->gameObject().activeSelf()) << "the rewarded video is still on screen";
    EXPECT_EQ(Label(*view), "Dummy Rewarded Ad");
}

TEST_F(DummyAdMediationTest, APendingHideOfADroppedMediationDoesNothing) {
    mediation->ShowInterstitial();
    // The delay of 0.5 seconds ends after about 30 frames. The 60 stepped below go well past it,
    // so an action still pending after the mediation is gone would show itself.
    mediation->HideInterstitial(0.5f);
    mediation.reset();
    Step(60);
    EXPECT_TRUE(events.empty());
    // The view stays active because the hide was dropped along with its mediation. Nothing else
    // closes it here.
    EXPECT_TRUE(view->gameObject().activeSelf());
}

class AdvertisingIdentifierObjectTest : public ads_testing::AdsTest {};

TEST_F(AdvertisingIdentifierObjectTest, TheIdentifierReachesTheCallerOnTheMainThread) {
    auto* object = VirovIvevez::AdvertisingIdentifierObject::Instance();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->gameObject().name(), "AdvertisingIdentifierObject");

    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> ids;
    std::vector<std::thread::id> threads;
    object->GetAdvertisingIdentifier([&](const std::string& id) {
        ids.push_back(id);
        threads.push_back(std::this_thread::get_id());
    });
    ASSERT_TRUE(StepUntil([&] { return !ids.empty(); }, 120));
    // The extra frames give a repeated answer time to arrive, so the size check shows that the
    // caller is answered once.
    Step(10);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(threads.front(), mainThread);
    EXPECT_EQ(ids.front(), "00000000-0000-0000-0000-000000000000");
}

TEST_F(AdvertisingIdentifierObjectTest, TheNativeQueryAnswersAtOnceWithEmptyText) {
    auto* object = VirovIvevez::AdvertisingIdentifierObject::Instance();
    std::vector<std::string> ids;
    // Setting the callback directly bypasses GetAdvertisingIdentifier, so the test sees the native
    // query's own answer. It arrives before the call returns, with no frame stepped.
    object->onGotId = [&](const std::string& id) { ids.push_back(id); };
    // The first argument is the receiving object's name, the same one the previous test checks on
    // the instance, so renaming that object affects this call too.
    object->_GetAdvertisingIdentifier("AdvertisingIdentifierObject", "OnRecievePluginCallback");
    EXPECT_EQ(ids, std::vector<std::string>{""});
}

}  // namespace
