// The game's interstitial rules against the ad-network stand-in, headless: when an interstitial may follow
// a game over or a clear (the order of the checks, the level-3 rule, the time conditions), and the game's
// sound around every outcome of a shown ad, a kill during the ad included.
#include "game/flow/MyAdManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "game/world/GameManager.h"
#include "monetisation/ads/AdManager.h"
#include "platform/ads/AdNetwork.h"
#include "services/conditions/ConditionFactory.h"
#include "services/user/LocalDateTime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAds.h"
#include "tests/support/World.h"
#include "toolkit/AudioManager.h"

namespace {

using platform::ads::AdNetwork;
using TovariUtilities::AudioManager;
using VirovIvevez::LocalDateTime;
namespace Conditions = VirovIvevez::Conditions;

constexpr int Second = 60;  // frames

// A release build on Android over the stand-in, its clock the frame clock, the audio manager playing music,
// the game state on level 4 with no continue used.
class MyAdManagerTest : public ::testing::Test {
protected:
    void SetUp() override { StartWorld(); }
    void TearDown() override {
        world.reset();
        ads.reset();
    }

    // A start of the program, as a new process makes it: the end of the last host closed the store and
    // forgot the flags.
    void StartWorld(platform::ads::NetworkSettings network = engine::testing::TestAds::Quick(),
                    bool soundOn = true) {
        world.reset();
        ads.reset();
        engine::Application::SetDevelopmentBuild(false);
        // No sound card: the mix is rendered into memory, where the test listens to it.
        engine::Application::SetHeadless(true);
        ASSERT_EQ(engine::Preferences::Open(folder.Path() / "preferences.db"), std::nullopt);
        // The ad history's dates go with the frames, as the game clock does.
        LocalDateTime::SetClock([] {
            return LocalDateTime::FromTicks(
                Start.Ticks() + static_cast<std::int64_t>(engine::Time::realtimeSinceStartup() * 1e7));
        });
        ads.emplace(network);
        world.emplace();
        GameManager::Instance().CurrentLevel = 4;  // past the first levels, which show no interstitial
        ads->Start();
        AudioManager::RegisterTemplates();
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        audio->SetEnable(soundOn);
        audio->PlayBGM("ClearLoop", 1);
    }
    void Step(int frames = 1) { world->Step(frames); }
    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 10 * Second) {
        return world->StepUntil(condition, maxFrames);
    }
    // Past the first 30 s of game time.
    void PastTheOpeningInterval() {
        ASSERT_TRUE(StepUntil([] { return engine::Time::time() > 31; }, 40 * Second));
    }
    void WaitForInterstitial() {
        ASSERT_TRUE(StepUntil([] { return AdManagerOf().IsInterstitialLoaded(); })) << "the stand-in fills";
    }
    static VirovIvevez::AdManager& AdManagerOf() { return VirovIvevez::AdManager::Instance(); }

    // Whether the next 1/30 s of the mix carries any sound.
    bool Audible() {
        auto& system = engine::AudioSystem::Of(world->host());
        const auto samples = system.Render(1470);
        return std::any_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 1e-4f; });
    }
    // Closes the stand-in's ad with its close button once its countdown has ended, as a player does.
    void CloseAdWhenItMayBe() {
        ASSERT_TRUE(StepUntil([] { return AdNetwork::IsAdOnScreen(); }, Second)) << "the ad shows";
        ASSERT_TRUE(StepUntil([] { return AdNetwork::IsCloseButtonShown(); }, 3 * Second));
        AdNetwork::Close();
        ASSERT_TRUE(StepUntil([] { return !AdNetwork::IsAdOnScreen(); }, Second));
        Step(5);  // the hidden callback reaches the main thread
    }
    int Shows(const std::string& name) {
        const auto calls = AdNetwork::Calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.name == name; }));
    }

    static constexpr LocalDateTime Start = LocalDateTime::FromTicks(638'000'000'000'000'000);
    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;
    std::optional<engine::testing::TestAds> ads;
    AudioManager* audio = nullptr;
};

TEST_F(MyAdManagerTest, ShouldShowInterstitialChecksInOrderAndStopsAtTheFirstNo) {
    PastTheOpeningInterval();
    WaitForInterstitial();
    int conditionReads = 0;
    struct Case {
        const char* what;
        int continues, level;
        bool condition;
        bool expected;
        int reads;  // of the key's condition
    } cases[] = {
        {"all hold", 0, 4, true, true, 1},
        {"a continue used in the level", 1, 9, true, false, 0},
        {"level 3", 0, 3, true, false, 0},
        {"level 1", 0, 1, true, false, 0},
        {"the key's condition fails", 0, 4, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdManagerOf().SetConditionToShow("GameOver", Conditions::ConditionFactory::Wrapped([&, c] {
                                             ++conditionReads;
                                             return c.condition;
                                         }));
        auto& state = GameManager::Instance();
        state.ContinueCount = c.continues;
        state.CurrentLevel = c.level;
        conditionReads = 0;
        EXPECT_EQ(MyAdManager::Instance().ShouldGameOverInterstitial(), c.expected);
        EXPECT_EQ(conditionReads, c.reads);
    }
}

TEST_F(MyAdManagerTest, NothingLoadedMeansNoInterstitialWhateverElseHolds) {
    auto network = engine::testing::TestAds::Quick();
    network.fillRate = 0;
    StartWorld(network);
    PastTheOpeningInterval();
    EXPECT_FALSE(AdManagerOf().IsInterstitialLoaded());
    EXPECT_GT(Shows("loadInterstitial"), 0) << "asked, never filled";
    EXPECT_FALSE(MyAdManager::Instance().ShouldGameOverInterstitial());
    EXPECT_FALSE(MyAdManager::Instance().ShouldStageClearInterstitial());
}

TEST_F(MyAdManagerTest, TheConditionsWaitForTheOpeningAndTheLastInterstitial) {
    auto& game = MyAdManager::Instance();
    WaitForInterstitial();
    ASSERT_LT(engine::Time::time(), 29);
    EXPECT_FALSE(game.ShouldGameOverInterstitial()) << "30 s after the opening at the earliest";
    game.ShowGameOverInterstitial();
    Step(30);
    EXPECT_FALSE(AdNetwork::IsAdOnScreen()) << "the request is refused before the opening interval";
    EXPECT_EQ(Shows("showInterstitial"), 0);

    PastTheOpeningInterval();
    EXPECT_TRUE(game.ShouldGameOverInterstitial());
    EXPECT_TRUE(game.ShouldStageClearInterstitial());
    game.ShowGameOverInterstitial();
    CloseAdWhenItMayBe();
    EXPECT_EQ(Shows("showInterstitial"), 1);

    // Since that one closed: game over after more than 30 s, a clear after more than 25 s.
    ASSERT_TRUE(StepUntil([] { return AdManagerOf().IsInterstitialLoaded(); }));
    Step(20 * Second);
    EXPECT_FALSE(game.ShouldGameOverInterstitial());
    EXPECT_FALSE(game.ShouldStageClearInterstitial());
    game.ShowStageClearInterstitial();
    Step(30);
    EXPECT_EQ(Shows("showInterstitial"), 1) << "a second request within the interval is refused";
    EXPECT_TRUE(audio->Enable());
    EXPECT_TRUE(Audible());

    Step(6 * Second);  // 26 s
    EXPECT_FALSE(game.ShouldGameOverInterstitial());
    EXPECT_TRUE(game.ShouldStageClearInterstitial());
    game.SetClearAdCondition(40);
    EXPECT_FALSE(game.ShouldStageClearInterstitial());
    Step(5 * Second);  // 31 s
    EXPECT_TRUE(game.ShouldGameOverInterstitial());
}

TEST_F(MyAdManagerTest, OnLevelThreeOnlyTheTapToRestartShowsTheGameOverInterstitial) {
    PastTheOpeningInterval();
    WaitForInterstitial();
    GameManager::Instance().CurrentLevel = 3;
    auto& game = MyAdManager::Instance();
    EXPECT_FALSE(game.ShouldGameOverInterstitial());
    game.ShowGameOverInterstitial();  // the tap to restart: the key's time condition alone
    CloseAdWhenItMayBe();
    EXPECT_EQ(Shows("showInterstitial"), 1);
}

TEST_F(MyAdManagerTest, TheGameIsSilentDuringTheAdAndSoundsAfterEveryOutcome) {
    enum class Outcome { Closed, FailedToDisplay, NotLoaded, RefusedByCondition };
    struct Case {
        const char* what;
        Outcome outcome;
        bool soundOnBefore;
    } cases[] = {
        {"watched and closed", Outcome::Closed, true},
        {"the ad fails to display", Outcome::FailedToDisplay, true},
        {"nothing loaded: refused by the ad manager", Outcome::NotLoaded, true},
        {"refused by the key's condition", Outcome::RefusedByCondition, true},
        {"sound already off", Outcome::Closed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto network = engine::testing::TestAds::Quick();
        network.failToDisplay = c.outcome == Outcome::FailedToDisplay;
        network.fillRate = c.outcome == Outcome::NotLoaded ? 0 : 1;
        StartWorld(network, c.soundOnBefore);
        PastTheOpeningInterval();
        if (c.outcome != Outcome::NotLoaded) WaitForInterstitial();
        if (c.outcome == Outcome::RefusedByCondition)
            AdManagerOf().SetConditionToShow("GameOver", Conditions::ConditionFactory::NonSatisfied());
        Step(Second);  // the music has faded in
        EXPECT_EQ(Audible(), c.soundOnBefore);

        MyAdManager::Instance().ShowGameOverInterstitial();
        if (c.outcome == Outcome::Closed) {
            ASSERT_TRUE(StepUntil([] { return AdNetwork::IsAdOnScreen(); }, Second));
            EXPECT_FALSE(Audible()) << "silent under the ad";
            EXPECT_EQ(audio->Enable(), c.soundOnBefore) << "the player's setting is untouched";
            CloseAdWhenItMayBe();
        } else {
            Step(Second);
        }
        EXPECT_FALSE(audio->IsTransientMute());
        EXPECT_EQ(audio->Enable(), c.soundOnBefore);
        EXPECT_EQ(Audible(), c.soundOnBefore);
        EXPECT_EQ(engine::Preferences::GetInt("MasterMute", 0), c.soundOnBefore ? 0 : 1);
    }
}

// The clear's looping effect plays on when the stage-clear interstitial comes: it falls silent under
// the ad and sounds again, where it has got to, after it; an effect asked for during the ad waits too.
TEST_F(MyAdManagerTest, EffectsFallSilentUnderTheAdAndSoundAgainAfterIt) {
    audio->StopBGM();
    bool looping = true;
    audio->LoopPlaySE("ClearLoop", [&looping] { return !looping; });
    PastTheOpeningInterval();
    WaitForInterstitial();
    ASSERT_TRUE(Audible()) << "the effect alone";
    MyAdManager::Instance().ShowStageClearInterstitial();
    ASSERT_TRUE(StepUntil([] { return AdNetwork::IsAdOnScreen(); }, Second));
    audio->PlayOneShot("Needle");
    EXPECT_FALSE(Audible());
    CloseAdWhenItMayBe();
    EXPECT_TRUE(Audible());
    looping = false;
}

TEST_F(MyAdManagerTest, AProgramKilledDuringTheAdStartsAgainWithItsSound) {
    PastTheOpeningInterval();
    WaitForInterstitial();
    MyAdManager::Instance().ShowGameOverInterstitial();
    ASSERT_TRUE(StepUntil([] { return AdNetwork::IsAdOnScreen(); }, Second));
    EXPECT_FALSE(Audible());

    // The kill: no callback comes, nothing is saved beyond what already is.
    StartWorld();
    EXPECT_TRUE(audio->Enable());
    EXPECT_FALSE(audio->IsTransientMute());
    EXPECT_EQ(engine::Preferences::GetInt("MasterMute", 0), 0);
    Step(Second);
    EXPECT_TRUE(Audible());
}

}  // namespace
