// The ad-network stand-in: loads fill and fail as configured, callbacks come on the worker thread in a
// predictable frame, the full-screen view counts down and closes under a real touch, and every call is a
// JSON line.
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "tests/engine/render/RenderScene.h"

namespace {

using platform::ads::AdInfo;
using platform::ads::AdNetwork;
using platform::ads::ErrorInfo;

// One callback as the subscriber saw it.
struct Event {
    std::string name;
    std::string unit;
    // Read inside the callback, so it tells when the callback ran and not when the test looked.
    std::int64_t frame = 0;
    bool onMainThread = false;
    std::string detail;  // error code and message, reward, revenue
};

class AdNetworkTest : public ::testing::Test {
protected:
    // Every member is built by now, so SetUpRun can use folder and settings.
    AdNetworkTest() { SetUpRun(); }
    // A new run: the last host's end forgot the stand-in's state; this one starts with the test's settings
    // and subscriber.
    void Restart() {
        world.Restart([this] { SetUpRun(); });
        // Cases that restart in a loop can then count their events from zero.
        ClearEvents();
    }
    void SetUpRun() {
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        AdNetwork::SetSettings(settings);
        Subscribe();
    }

    // Turns each callback into an Event. The three helpers build handlers for the three common
    // signatures, and callbacks with something more to check get a lambda of their own. The
    // handlers hold this, so they must not be called after the fixture has gone.
    void Subscribe() {
        platform::ads::Callbacks callbacks;
        // Captures the name as a pointer, which holds because the callers pass string literals.
        auto info = [this](const char* name) {
            return [this, name](const std::string& unit, const AdInfo&) { Push(name, unit); };
        };
        // The detail is the code, a space and the message, such as "204 No fill".
        auto error = [this](const char* name) {
            return [this, name](const std::string& unit, const ErrorInfo& e) {
                Push(name, unit, std::to_string(e.code) + " " + e.message);
            };
        };
        // Display failures also carry an AdInfo, so they need a handler of a different signature
        // from load failures.
        auto displayError = [this](const char* name) {
            return [this, name](const std::string& unit, const ErrorInfo& e, const AdInfo&) {
                Push(name, unit, std::to_string(e.code) + " " + e.message);
            };
        };
        // Initialisation belongs to no ad unit, so the unit stays empty.
        callbacks.onSdkInitialized = [this](const platform::ads::SdkConfiguration& configuration) {
            Push("onSdkInitialized", {},
                 std::string(platform::ads::ToString(configuration.consentDialogState)));
        };
        callbacks.onBannerLoaded = info("onBannerLoaded");
        // std::to_string writes six decimals, so a revenue of 0.0005 reads "BANNER 0.000500".
        callbacks.onBannerRevenuePaid = [this](const std::string& unit, const AdInfo& ad) {
            Push("onBannerRevenuePaid", unit, ad.adFormat + " " + std::to_string(ad.revenue));
        };
        callbacks.onBannerLoadFailed = error("onBannerLoadFailed");
        callbacks.onInterstitialLoaded = info("onInterstitialLoaded");
        callbacks.onInterstitialDisplayed = info("onInterstitialDisplayed");
        callbacks.onInterstitialClicked = info("onInterstitialClicked");
        callbacks.onInterstitialHidden = info("onInterstitialHidden");
        // Packs four fields into one string, so a single comparison checks them all, the placement
        // given to the show call included.
        callbacks.onInterstitialRevenuePaid = [this](const std::string& unit, const AdInfo& ad) {
            Push("onInterstitialRevenuePaid", unit,
                 ad.adFormat + " " + ad.revenuePrecision + " " + ad.networkName + " " + ad.placement);
        };
        callbacks.onInterstitialLoadFailed = error("onInterstitialLoadFailed");
        callbacks.onInterstitialDisplayFailed = displayError("onInterstitialDisplayFailed");
        callbacks.onRewardedAdLoaded = info("onRewardedAdLoaded");
        callbacks.onRewardedAdDisplayed = info("onRewardedAdDisplayed");
        callbacks.onRewardedAdClicked = info("onRewardedAdClicked");
        callbacks.onRewardedAdHidden = info("onRewardedAdHidden");
        callbacks.onRewardedAdReceivedReward = [this](const std::string& unit,
                                                      const platform::ads::Reward& reward, const AdInfo&) {
            Push("onRewardedAdReceivedReward", unit, std::to_string(reward.amount) + " " + reward.label);
        };
        callbacks.onRewardedAdRevenuePaid = info("onRewardedAdRevenuePaid");
        callbacks.onRewardedAdLoadFailed = error("onRewardedAdLoadFailed");
        callbacks.onRewardedAdDisplayFailed = displayError("onRewardedAdDisplayFailed");
        AdNetwork::SetCallbacks(std::move(callbacks));
    }

    // Runs on whichever thread delivers the callback, hence the lock. The thread is compared here,
    // since only the callback itself can tell where it runs.
    void Push(std::string name, std::string unit, std::string detail = {}) {
        std::lock_guard lock(mutex);
        events.push_back({std::move(name), std::move(unit), engine::Time::frameCount(),
                          std::this_thread::get_id() == mainThread, std::move(detail)});
    }
    // Returns a copy made under the lock, so a test can go through it while more callbacks arrive.
    std::vector<Event> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    // Goes through Events and takes no lock itself: the mutex is not recursive, so calling this
    // with it held would deadlock.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& event : Events()) names.push_back(event.name);
        return names;
    }
    void ClearEvents() {
        std::lock_guard lock(mutex);
        events.clear();
    }
    // Loads the unit and steps until its loaded callback has come.
    void LoadInterstitial(const std::string& unit) {
        AdNetwork::LoadInterstitial(unit);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(world.StepUntil([&] { return AdNetwork::IsInterstitialReady(unit); }));
        // Drops the loaded callback, so a test that goes on to show the ad sees just what the show
        // caused.
        ClearEvents();
    }
    void LoadRewarded(const std::string& unit) {
        AdNetwork::LoadRewardedAd(unit);
        ASSERT_TRUE(world.StepUntil([&] { return AdNetwork::IsRewardedAdReady(unit); }));
        ClearEvents();
    }
    // A finger down and up at the point, a frame each, as a player taps.
    void Tap(engine::Vector2 at) { world.Tap(at); }
    // Runs step at 60 frames a second. Adding a half rounds to the nearest frame, where a plain
    // cast would lose one whenever the float product falls just short of a whole number: 0.2 gives
    // 12 and 14.5 gives 870.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

    engine::testing::TempFolder folder;
    engine::testing::World world;
    platform::ads::NetworkSettings settings;
    // Taken while the fixture is built, on the thread that runs the test body.
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<Event> events;
};

TEST_F(AdNetworkTest, InitialisationReportsTheConsentStateOnTheWorkerThreadAfterItsDelay) {
    settings.initSeconds = 0.2f;
    settings.consentDialogState = platform::ads::ConsentDialogState::Applies;
    AdNetwork::SetSettings(settings);
    // Moves off frame 0, so the expected frame has to be counted from the call and not from the
    // start of the run.
    world.Step(3);
    const auto called = world.Frame();
    AdNetwork::Initialize();
    AdNetwork::Initialize();  // once per process: the second is only recorded
    // Eleven of the twelve frames: nothing may have come yet, and the single step after the checks
    // brings the callback.
    world.Step(Frames(0.2f) - 1);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_TRUE(Events().empty());
    world.Step();
    EXPECT_TRUE(AdNetwork::IsInitialized());
    // Half a second more gives a second callback time to show itself, if the repeated call had
    // started one.
    world.Step(30);
    const auto seen = Events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "onSdkInitialized");
    EXPECT_EQ(seen[0].detail, "Applies");
    EXPECT_EQ(seen[0].frame, called + Frames(0.2f));
    EXPECT_FALSE(seen[0].onMainThread);
}

TEST_F(AdNetworkTest, LoadsArriveOffTheMainThreadAfterTheirLatencyInFrames) {
    // Latency in frames at 60 a second, with a floor of one: a load of 0 seconds still answers in
    // the next frame, never within the call.
    struct Case {
        float loadSeconds;
        int frames;  // after the frame of the call
    } cases[] = {{0, 1}, {0.5f, 30}, {1, 60}, {2.5f, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadSeconds);
        settings.loadSeconds = c.loadSeconds;
        Restart();
        const auto called = world.Frame();
        AdNetwork::LoadInterstitial("inter");
        AdNetwork::LoadRewardedAd("rewarded");
        // One frame short of the latency, which is no step at all in the first case.
        world.Step(c.frames - 1);
        EXPECT_FALSE(AdNetwork::IsInterstitialReady("inter"));
        world.Step();
        EXPECT_TRUE(AdNetwork::IsInterstitialReady("inter"));
        EXPECT_TRUE(AdNetwork::IsRewardedAdReady("rewarded"));
        EXPECT_FALSE(AdNetwork::IsRewardedAdReady("inter"));  // ready per format and unit
        const auto seen = Events();
        // An ASSERT, since both entries are indexed below.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].name, "onInterstitialLoaded");  // in the order they were asked for
        EXPECT_EQ(seen[1].name, "onRewardedAdLoaded");
        for (const auto& event : seen) {
            // Both loads were asked for in the same frame with the same latency, so they share the
            // frame of arrival.
            EXPECT_EQ(event.frame, called + c.frames);
            EXPECT_FALSE(event.onMainThread);
        }
    }
}

TEST_F(AdNetworkTest, FillRateAndNetworkDecideWhichLoadsFail) {
    // The expected failure is the detail text that the error handler builds. In the offline case
    // the fill rate is 1, so only the network can be the cause.
    struct Case {
        double fillRate;
        bool offline;
        int loaded;
        std::string failure;
    } cases[] = {
        {1.0, false, 10, ""},
        {0.0, false, 0, "204 No fill"},
        {1.0, true, 0, "-1009 No network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fillRate);
        settings.fillRate = c.fillRate;
        settings.offline = c.offline;
        Restart();
        // Ten loads of one unit without waiting: each gets its own answer, as the count of ten
        // events below checks.
        for (int i = 0; i < 10; ++i) AdNetwork::LoadRewardedAd("rewarded");
        world.Step(Frames(settings.loadSeconds));
        int loaded = 0;
        for (const auto& event : Events()) {
            if (event.name == "onRewardedAdLoaded") {
                ++loaded;
            } else {
                EXPECT_EQ(event.name, "onRewardedAdLoadFailed");
                EXPECT_EQ(event.detail, c.failure);
            }
        }
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(Events().size(), 10u);
        // One fill among the ten is enough to make the unit ready.
        EXPECT_EQ(AdNetwork::IsRewardedAdReady("rewarded"), c.loaded > 0);
    }

    // The device's own network state counts too.
    settings.fillRate = 1;
    // With a full fill rate and offline off, only the reachability set below can make the banner
    // fail.
    settings.offline = false;
    Restart();
    // Set after the restart, on the run that makes the load.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    AdNetwork::CreateBanner("banner", platform::ads::BannerPosition::BottomCenter);
    world.Step(Frames(settings.loadSeconds));
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].name, "onBannerLoadFailed");
    EXPECT_EQ(Events()[0].detail, "-1009 No network");
}

TEST_F(AdNetworkTest, APartialFillRateGivesTheSameFillsForTheSameSeed) {
    // Each call starts a new run, so the random sequence begins again from its seed. The result
    // has one character per answer, in order of arrival: 1 for a fill, 0 for a failure.
    auto fills = [&](std::uint32_t seed) {
        settings.fillRate = 0.5;
        settings.seed = seed;
        Restart();
        for (int i = 0; i < 40; ++i) AdNetwork::LoadInterstitial("inter");
        world.Step(Frames(settings.loadSeconds));
        std::string pattern;
        for (const auto& event : Events()) pattern += event.name == "onInterstitialLoaded" ? '1' : '0';
        return pattern;
    };
    const auto first = fills(7);
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(fills(7), first);
    const auto filled = std::count(first.begin(), first.end(), '1');
    // Wide bounds around the expected 20. With a fixed seed the count is the same on every run, so
    // they check that the rate is used and don't make the test flaky.
    EXPECT_GT(filled, 8);  // about half of 40
    EXPECT_LT(filled, 32);
    // Guards against a seed that is ignored, which the equality above would not notice.
    EXPECT_NE(fills(8), first);
}

TEST_F(AdNetworkTest, InterstitialCountsDownThenClosesUnderARealTouch) {
    settings.interstitialSeconds = 5;
    AdNetwork::SetSettings(settings);
    engine::Time::SetTimeScale(0);  // a game pauses under its ads: the network counts unscaled time
    LoadInterstitial("inter");
    // The placement comes back as the last word of the revenue detail checked below.
    AdNetwork::ShowInterstitial("inter", "stage_end");
    EXPECT_TRUE(AdNetwork::IsAdOnScreen());
    EXPECT_FALSE(AdNetwork::IsInterstitialReady("inter"));  // used up by the show
    EXPECT_FALSE(AdNetwork::IsCloseButtonShown());
    EXPECT_EQ(AdNetwork::CloseButtonScreenPosition(), std::nullopt);
    // The countdown is measured from this frame, the one in which the ad was shown.
    const auto shown = world.Frame();
    world.Step();
    // The ad is on screen as soon as the show call returns, but its callbacks come one frame
    // later, displayed before paid.
    EXPECT_EQ(Names(), (std::vector<std::string>{"onInterstitialDisplayed", "onInterstitialRevenuePaid"}));
    EXPECT_EQ(Events()[1].detail, "INTER exact Standin Exchange stage_end");
    EXPECT_EQ(Events()[0].frame, shown + 1);

    // Before the countdown ends, where the close button will be is the ad itself: a tap is a click.
    const engine::Vector2 closeButtonPlace{372, 694};
    // The same point closes the ad once the countdown is over, so this also checks that the button
    // takes no touches before it is drawn.
    Tap(closeButtonPlace);
    AdNetwork::Close();  // no close button yet: nothing happens
    world.Step();
    EXPECT_TRUE(AdNetwork::IsAdOnScreen());
    EXPECT_EQ(Names().back(), "onInterstitialClicked");

    world.StepUntil([] { return AdNetwork::IsCloseButtonShown(); });
    // The frames spent on the step, the tap and the early Close all count: the button comes
    // exactly 300 frames after the show, and the click neither restarts nor delays the countdown.
    EXPECT_EQ(world.Frame(), shown + Frames(5));
    const auto at = AdNetwork::CloseButtonScreenPosition();
    ASSERT_TRUE(at.has_value());
    // Screen y grows upwards, so the top right corner means large values of both: x over 310.5 and
    // y over 625.6.
    EXPECT_GT(at->x, 414 * 0.75f);  // the top right corner of the 414x736 screen
    EXPECT_GT(at->y, 736 * 0.85f);
    ClearEvents();
    Tap(*at);
    // The ad leaves the screen during the tap; the hidden callback needs the step that follows.
    EXPECT_FALSE(AdNetwork::IsAdOnScreen());
    world.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"onInterstitialHidden"});
    EXPECT_EQ(engine::FindObject("AdNetworkView"), nullptr);  // the view is gone
}

TEST_F(AdNetworkTest, RewardIsGrantedOnlyWhenWatchedToTheEnd) {
    // Watching all 15 seconds is 900 frames. At 14.5 seconds it is 870, and the two frames of the
    // tap don't reach the end either. When there is a reward, its callback comes before hidden.
    struct Case {
        float watchSeconds;
        std::vector<std::string> callbacks;
    } cases[] = {
        {15, {"onRewardedAdReceivedReward", "onRewardedAdHidden"}},
        {14.5f, {"onRewardedAdHidden"}},
        {1, {"onRewardedAdHidden"}},
    };
    settings.rewardedSeconds = 15;
    settings.rewardLabel = "gems";
    settings.rewardAmount = 3;
    AdNetwork::SetSettings(settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watchSeconds);
        // Loaded afresh for each case, because showing an ad uses up its fill.
        LoadRewarded("rewarded");
        AdNetwork::ShowRewardedAd("rewarded");
        EXPECT_TRUE(AdNetwork::IsCloseButtonShown());  // a rewarded ad may be skipped at any time
        world.Step(Frames(c.watchSeconds));
        // Drops the callbacks of the show itself, so the comparison below begins with what closing
        // brings.
        ClearEvents();
        const auto at = AdNetwork::CloseButtonScreenPosition();
        ASSERT_TRUE(at.has_value());
        Tap(*at);
        world.Step();
        EXPECT_EQ(Names(), c.callbacks);
        // Two callbacks mark the case with a reward; the detail is the amount and the label from
        // the settings.
        if (c.callbacks.size() == 2) {
            EXPECT_EQ(Events()[0].detail, "3 gems");
        }
        EXPECT_FALSE(AdNetwork::IsAdOnScreen());
    }
}

TEST_F(AdNetworkTest, ShowingAnAdThatCannotDisplayReportsDisplayFailed) {
    // Never loaded.
    AdNetwork::ShowInterstitial("inter");
    // Neither unit was loaded. Both failures are reported by callback in the next frame, in call
    // order, and no view opens.
    AdNetwork::ShowRewardedAd("rewarded");
    world.Step();
    EXPECT_FALSE(AdNetwork::IsAdOnScreen());
    ASSERT_EQ(Names(),
              (std::vector<std::string>{"onInterstitialDisplayFailed", "onRewardedAdDisplayFailed"}));
    EXPECT_EQ(Events()[0].detail, "-23 Ad not ready");

    // Loaded, but the network fails to display it: used up all the same.
    settings.failToDisplay = true;
    // Takes effect without a restart: the show below already follows the new setting.
    AdNetwork::SetSettings(settings);
    // Also clears the earlier failures from the events, so the one compared below belongs to this
    // show.
    LoadInterstitial("inter");
    AdNetwork::ShowInterstitial("inter");
    world.Step();
    EXPECT_FALSE(AdNetwork::IsAdOnScreen());
    // Unlike a show refused because another ad is up, a failed display costs the fill.
    EXPECT_FALSE(AdNetwork::IsInterstitialReady("inter"));
    ASSERT_EQ(Names(), std::vector<std::string>{"onInterstitialDisplayFailed"});
    EXPECT_EQ(Events()[0].detail, "-23 Display failed");

    // Another ad on screen: the second one keeps its fill for later.
    settings.failToDisplay = false;
    AdNetwork::SetSettings(settings);
    LoadInterstitial("inter");
    LoadRewarded("rewarded");
    AdNetwork::ShowInterstitial("inter");
    // Loaded and ready, but refused because the interstitial holds the screen.
    AdNetwork::ShowRewardedAd("rewarded");
    world.Step();
    EXPECT_EQ(Names().back(), "onRewardedAdDisplayFailed");
    EXPECT_TRUE(AdNetwork::IsRewardedAdReady("rewarded"));
}

TEST_F(AdNetworkTest, TheViewStaysOverASceneLoad) {
    // The scene's builder makes an object of its own and nothing of the ad, so a view found after
    // the load must have outlived the scene change.
    engine::Scenes::Register("AdNetworkTest/Next", [] { engine::CreateObject("Next"); });
    LoadInterstitial("inter");
    AdNetwork::ShowInterstitial("inter");
    world.host().LoadScene("AdNetworkTest/Next");
    world.Step();
    EXPECT_TRUE(AdNetwork::IsAdOnScreen());
    EXPECT_NE(engine::FindObject("AdNetworkView"), nullptr);
    // Registration is not tied to the fixture's world here, so the test takes back the name it
    // added.
    engine::Scenes::Unregister("AdNetworkTest/Next");
}

TEST_F(AdNetworkTest, BannersLoadPayAndShowAStrip) {
    AdNetwork::CreateBanner("banner", platform::ads::BannerPosition::BottomCenter);
    AdNetwork::SetBannerBackgroundColor("banner", engine::Color(1, 0, 0, 1));
    // Asked for before the banner has loaded: the wish is remembered and the strip appears once
    // the load fills, with no second call.
    AdNetwork::ShowBanner("banner");
    world.Step(Frames(settings.loadSeconds));
    // A banner is paid for when it loads, where an interstitial is paid for when it is displayed.
    ASSERT_EQ(Names(), (std::vector<std::string>{"onBannerLoaded", "onBannerRevenuePaid"}));
    EXPECT_EQ(Events()[1].detail, "BANNER 0.000500");
    world.Step();
    // The path names the child Banner under AdNetworkBanner. The pointer is used again below,
    // since hiding only switches the strip off.
    auto* strip = engine::FindObject("AdNetworkBanner/Banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeSelf());
    AdNetwork::HideBanner("banner");
    world.Step();
    EXPECT_FALSE(strip->activeSelf());
    AdNetwork::DestroyBanner("banner");
    world.Step();
    // Destroying removes the parent object too, after a step; strip must not be used from here on.
    EXPECT_EQ(engine::FindObject("AdNetworkBanner"), nullptr);
}

TEST_F(AdNetworkTest, AdvertisingIdentifierIsAnsweredOnTheWorkerThread) {
    std::vector<platform::ads::AdvertisingId> answers;
    // Starts as true, so only a callback that really ran on another thread can make it false.
    bool onMain = true;
    platform::ads::RequestAdvertisingIdentifier([&](const platform::ads::AdvertisingId& id) {
        answers.push_back(id);
        onMain = std::this_thread::get_id() == mainThread;
    });
    // The request returns before it is answered, and the answer comes in the next frame.
    EXPECT_TRUE(answers.empty());
    world.Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "00000000-0000-0000-0000-000000000000");
    EXPECT_FALSE(answers[0].trackingEnabled);
    EXPECT_FALSE(onMain);
}

TEST_F(AdNetworkTest, ResetDropsWhatWasStillOnItsWay) {
    AdNetwork::Initialize();
    AdNetwork::LoadInterstitial("inter");
    AdNetwork::Reset();
    // Reset forgets the subscriber as well. Without subscribing again the list would stay empty
    // even if a late callback came, and the check would prove nothing.
    Subscribe();
    // Two seconds, well past the half second that a load takes by default.
    world.Step(120);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_FALSE(AdNetwork::IsInterstitialReady("inter"));
}

// Keeps file order, since the test below picks lines by index. A line that is not JSON throws and
// fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(AdNetworkTest, EveryCallAndCallbackIsOneJsonLineWithoutTheKey) {
    // Makes the recorded frame 2, so a frame that was never filled in would not pass for a right
    // one.
    world.Step(2);
    AdNetwork::SetSdkKey("sdk-key-do-not-log");
    AdNetwork::SetHasUserConsent(true);
    AdNetwork::LoadInterstitial("inter-1");
    // Thirty frames at the default half second, so the callback's line carries frame 32: the
    // call's frame 2 plus 30.
    world.Step(Frames(settings.loadSeconds));
    const auto file = folder / "data" / "sdk" / "ads.jsonl";
    const auto lines = Lines(file);
    // setCallbacks came first, from the fixture.
    ASSERT_EQ(lines.size(), 5u);
    // The key's line says only that one was set, never its value.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"call":"setSdkKey","frame":2,"keySet":true})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"call":"setHasUserConsent","frame":2,"consent":true})"));
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"call":"loadInterstitial","unit":"inter-1","frame":2})"));
    EXPECT_EQ(lines[4],
              nlohmann::json::parse(R"({"callback":"onInterstitialLoaded","unit":"inter-1","frame":32,
                                                  "format":"INTER","network":"Standin Exchange"})"));
    // Searches the raw text, so the key would be found under any field or line.
    EXPECT_EQ(engine::testing::ReadFile(file).find("sdk-key-do-not-log"), std::string::npos);

    // The list in memory holds the same five entries as the file, and there too the key is
    // replaced by the word "set".
    const auto calls = AdNetwork::Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1], (platform::ads::Call{"setSdkKey", "", "set"}));
    EXPECT_EQ(calls[4], (platform::ads::Call{"onInterstitialLoaded", "inter-1", ""}));
    EXPECT_EQ(AdNetwork::HasUserConsent(), true);
}

// Uses no fixture, since it needs two hosts one after the other with the set-up made before each.
TEST(AdNetworkHosts, ANewHostStartsAfreshAndTheOldOnesWorkerEnds) {
    // Outlives both hosts, so a callback from the first one's worker would still be caught here
    // after that host ended.
    std::vector<std::string> loaded;
    // What a start of the program sets up, before its host.
    const auto setUp = [&] {
        platform::ads::NetworkSettings settings;
        // Half a second is 30 frames, the number stepped after each load that is meant to arrive.
        settings.loadSeconds = 0.5f;
        AdNetwork::SetSettings(settings);
        platform::ads::Callbacks callbacks;
        callbacks.onInterstitialLoaded = [&](const std::string& unit, const AdInfo&) {
            loaded.push_back(unit);
        };
        AdNetwork::SetCallbacks(callbacks);
    };
    setUp();
    {
        engine::testing::World first;
        AdNetwork::LoadInterstitial("first");
        first.Step(30);
        AdNetwork::ShowInterstitial("first");
        // Gets 2 of its 30 frames before the host ends, so it must never arrive, not even during
        // the second host's 30 frames.
        AdNetwork::LoadInterstitial("lost with its host");
        first.Step(2);
        EXPECT_TRUE(AdNetwork::IsAdOnScreen());
    }
    EXPECT_FALSE(AdNetwork::IsAdOnScreen());  // the view went with its host
    // Needed again: the first host's end forgot both the settings and the subscriber.
    setUp();
    engine::testing::World second;
    AdNetwork::LoadInterstitial("second");
    second.Step(30);
    // The exact list rules out the lost load as well as a callback delivered twice.
    EXPECT_EQ(loaded, (std::vector<std::string>{"first", "second"}));
}

TEST(AdNetworkView, TheAdCoversTheGameAndItsCloseButtonIsDrawnWhereItIsPressed) {
    engine::testing::RenderScene scene;
    // Red serves as the marker of the game: a red pixel in a capture means that the ad doesn't
    // cover it there.
    scene.AddSquare({0, 0, 0}, engine::Color::red(), 10);  // the game fills the screen
    platform::ads::NetworkSettings settings;
    // A zero latency still takes one frame, hence the single step before the show.
    settings.loadSeconds = 0;
    settings.interstitialSeconds = 1;
    AdNetwork::SetSettings(settings);
    AdNetwork::LoadInterstitial("inter");
    scene.world.Step();
    AdNetwork::ShowInterstitial("inter");
    scene.world.Step();
    const engine::Vector2 closeAt{372, 694};  // the top right, as a player sees it
    // Thresholds rather than exact colours, so shading or blending at the edges doesn't decide the
    // result.
    const auto isRed = [](engine::Color32 pixel) { return pixel.r > 200 && pixel.g < 60; };
    const auto isLight = [](engine::Color32 pixel) {
        return pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
    };
    auto image = scene.Capture();
    // The middle of the 414x736 screen and a point near a corner, to show that the ad covers more
    // than the centre.
    EXPECT_FALSE(isRed(image.GetPixel(207, 368)));
    EXPECT_FALSE(isRed(image.GetPixel(5, 5)));
    // This is closeAt moved by 20 both ways, the spot that must be light once the button is there,
    // so the two checks together show it appearing.
    EXPECT_FALSE(isLight(image.GetPixel(392, 714))) << "no close button during the countdown";

    // Sixty frames are the one second of countdown; the step after the show comes on top.
    scene.world.Step(60);
    const auto at = AdNetwork::CloseButtonScreenPosition();
    ASSERT_TRUE(at.has_value());
    // Ties the position reported for touches to the place on screen; the pixel check below ties
    // the drawing to that same position.
    EXPECT_NEAR(at->x, closeAt.x, 2);
    EXPECT_NEAR(at->y, closeAt.y, 2);
    image = scene.Capture();
    // Inside the button, clear of its glyph.
    EXPECT_TRUE(isLight(image.GetPixel(static_cast<int>(at->x) + 20, static_cast<int>(at->y) + 20)));
}

// Each read on a host of its own: its end forgets the settings read and the resource folder.
TEST(AdNetworkSettings, TheAssetParsesAndABadOneFallsBackToTheDefaultsWithOneWarning) {
    {
        // No resource root is set here, so this reads the program's own asset. The absence of
        // warnings shows that it was found and is valid.
        engine::testing::World run;
        engine::LogCapture log;
        EXPECT_EQ(AdNetwork::Settings().networkName, "Standin Exchange");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    // Each fault is a piece of text that the warning must contain: the name of the bad field, or
    // what is wrong with the file as a whole.
    struct Case {
        const char* text;  // nullptr: no file
        const char* fault;
    } cases[] = {
        {nullptr, "no settings asset"},
        {"{ \"fillRate\": ", "not valid JSON"},
        {"{ \"fillRate\": 2 }", "fillRate"},
        {"{ \"loadSeconds\": \"soon\" }", "loadSeconds"},
        {"{ \"consentDialogState\": \"Maybe\" }", "consentDialogState"},
        {"[1, 2]", "not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Built before the run and so destroyed after it: the folder exists for as long as the
        // host may read from it.
        engine::testing::TempFolder resources;
        std::filesystem::create_directories(resources / "Settings");
        // For the nullptr case the Settings folder exists but stays empty, so the missing file is
        // the only fault.
        if (c.text) engine::testing::WriteFile(resources / "Settings" / "AdNetwork.json", c.text);
        engine::Resources::SetRoot(resources.Path());
        engine::testing::World run;
        engine::LogCapture log;
        const auto& read = AdNetwork::Settings();
        // The three fields that the cases spoil must all hold their defaults, whichever of them
        // was bad: 2, for one, is not clamped to 1 without a word but warned about.
        EXPECT_EQ(read.fillRate, 1.0);
        EXPECT_EQ(read.loadSeconds, 0.5f);
        EXPECT_EQ(read.consentDialogState, platform::ads::ConsentDialogState::Unknown);
        // A second read must not parse again, or it would add a second warning to the count below.
        AdNetwork::Settings();  // read once
        // One warning in total, and the next check makes sure that it is the one naming this
        // fault.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.fault), 1);
    }
}

}  // namespace
