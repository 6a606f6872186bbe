// End to end, headless: the bot plays the real game scene with the ads of a release build (the ad-network
// stand-in) or of a development build (the dummy ads). It takes the continue after dying on a three-stage
// level, watches the rewarded video to its end and plays on with its lives back; after a game over an
// interstitial shows once the opening interval has passed, never before. The stand-in's record file
// <data>/sdk/ads.jsonl and the analytics lines of the log tell the same story in the same order.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/flow/MyGameManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "monetisation/ads/DummyAdMediation.h"
#include "platform/ads/AdNetwork.h"
#include "services/user/LocalDateTime.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAds.h"
#include "tests/support/World.h"
#include "toolkit/AudioManager.h"
#include "toolkit/RegisterParameter.h"

namespace {

using platform::ads::AdNetwork;
using VirovIvevez::LocalDateTime;

constexpr int Second = 60;  // frames

struct PlaySetup {
    bool dev = false;  // a development build: the dummy ads
    int level = 4;
    bool threeStage = false;
    bool hasLife = true;
};

// One line of the story: an analytics line of the log or a record of the stand-in, with its frame.
struct Line {
    std::int64_t frame;
    std::string text;
};

// The game scene on a fresh data folder with the bot playing, the ad manager started as at start-up, the
// dates of the ad history going with the frames. Every analytics line of the log is kept with its frame.
class AdPlay {
public:
    explicit AdPlay(PlaySetup setup) : ads(platform::ads::NetworkSettings{}) {
        engine::Application::SetDevelopmentBuild(setup.dev);
        EXPECT_EQ(engine::DataFolder::Open(Data()), std::nullopt);
        EXPECT_EQ(engine::Preferences::Open(Data() / "preferences.db"), std::nullopt);
        // A development build reads the loop's switches from the debug menu's saved values.
        engine::Preferences::SetInt("IsThreeStageMode", setup.threeStage ? 1 : 0);
        engine::Preferences::SetInt("HasLife", setup.hasLife ? 1 : 0);
        LocalDateTime::SetClock([] {
            return LocalDateTime::FromTicks(
                638'000'000'000'000'000 +
                static_cast<std::int64_t>(engine::Time::realtimeSinceStartup() * 1e7));
        });
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(setup.level);
        RegisterGameScene();
        world.emplace();
        ads.Start(0);  // the shipped settings throughout
        world->host().LoadScene(kGameSceneName);
        Manager().IsThreeStageMode = setup.threeStage;
        Manager().HasLife = setup.hasLife;
        bot = &engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    }
    ~AdPlay() { world.reset(); }

    MyGameManager& Manager() { return *MyGameManager::Instance(); }
    GameManager& State() { return GameManager::Instance(); }
    std::filesystem::path Data() const { return folder.Path() / "data"; }

    // Steps until the condition holds, at most maxFrames; the log's analytics lines are stamped as they come.
    template <typename Condition>
    bool PlayUntil(Condition condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    void Step() {
        world->Step();
        const auto entries = log.Entries();
        for (; seen < entries.size(); ++seen) {
            if (entries[seen].message.starts_with("AnalyticsEvent:"))
                logged.push_back({engine::Time::frameCount(), entries[seen].message.substr(15)});
        }
    }

    // The stand-in's record file, each line as "call" or "callback" name (and "watched" for a close).
    std::vector<Line> Recorded() const {
        std::vector<Line> lines;
        std::ifstream in(Data() / "sdk" / "ads.jsonl");
        for (std::string text; std::getline(in, text);) {
            const auto line = nlohmann::json::parse(text);
            std::string name = line.contains("call") ? line["call"].get<std::string>()
                                                     : line.value("callback", std::string());
            if (line.contains("watched")) name += line["watched"].get<bool>() ? " watched" : " early";
            lines.push_back({line.value("frame", std::int64_t{-1}), name});
        }
        return lines;
    }
    static std::optional<std::int64_t> FrameOf(const std::vector<Line>& lines, std::string_view prefix,
                                               std::int64_t after = -1) {
        for (const auto& line : lines) {
            if (line.frame > after && line.text.starts_with(prefix)) return line.frame;
        }
        return std::nullopt;
    }
    static int CountOf(const std::vector<Line>& lines, std::string_view prefix) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const Line& l) { return l.text.starts_with(prefix); }));
    }

    engine::LogCapture log;
    std::vector<Line> logged;  // the analytics lines, without their prefix
    AutoPlayer* bot = nullptr;

private:
    engine::testing::TempFolder folder;
    engine::testing::RealStageParts realParts;
    engine::testing::TestAds ads;
    std::optional<engine::testing::World> world;
    std::size_t seen = 0;
};

// The bot clears the level's first stage, then misses until its last life is gone on the second; it takes
// the continue and plays on from that stage with its lives back.
void DieOnTheSecondStageAndContinue(AdPlay& play, int& livesAfter) {
    ASSERT_TRUE(play.PlayUntil([&] { return play.State().CurrentStageIndex == 1; }, 120 * Second))
        << "the bot clears the first stage";
    play.bot->miss = true;
    ASSERT_TRUE(play.PlayUntil([&] { return play.bot->continuesTaken == 1; }, 120 * Second))
        << "the last life goes and the bot takes the continue";
    play.bot->miss = false;
    // The lost play stays in its state until the video's outcome starts the next one.
    ASSERT_TRUE(play.PlayUntil([&] { return play.State().currentState == GameState::Ready; }, 60 * Second))
        << "the video ends and a new play is set up";
    ASSERT_TRUE(play.PlayUntil([&] { return play.State().currentState == GameState::InGame; }, 20 * Second))
        << "the bot starts it";
    play.PlayUntil([] { return false; }, 2);  // the refill hears the same touch
    livesAfter = play.State().LifePoint;
    EXPECT_EQ(play.State().CurrentStageIndex, 1);
    EXPECT_EQ(play.State().ContinueCount, 1);
    // It carries on: the stage is played to its end or to the next death.
    play.PlayUntil([&] { return play.State().currentState != GameState::InGame; }, 60 * Second);
}

TEST(GameAdsEndToEnd, TheBotTakesTheContinueWatchesTheStandInsVideoAndPlaysOnWithItsLives) {
    AdPlay play({.level = 4, .threeStage = true, .hasLife = true});
    int lives = 0;
    DieOnTheSecondStageAndContinue(play, lives);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(lives, 3) << "refilled by the touch that started the play";
    EXPECT_GE(play.bot->adCloseTaps, 1);

    // The stand-in's story: the video shown, played to its end, the reward, then closed by its button.
    const auto recorded = play.Recorded();
    const auto shown = AdPlay::FrameOf(recorded, "showRewardedAd");
    ASSERT_TRUE(shown);
    const auto displayed = AdPlay::FrameOf(recorded, "onRewardedAdDisplayed", *shown - 1);
    const auto closed = AdPlay::FrameOf(recorded, "close watched", *shown);
    const auto rewarded = AdPlay::FrameOf(recorded, "onRewardedAdReceivedReward", *shown);
    const auto hidden = AdPlay::FrameOf(recorded, "onRewardedAdHidden", *shown);
    ASSERT_TRUE(displayed && closed && rewarded && hidden);
    EXPECT_GE(*closed - *displayed, 15 * Second) << "watched for the whole 15 s video";
    EXPECT_LE(*closed, *rewarded);
    EXPECT_LE(*rewarded, *hidden);
    EXPECT_EQ(AdPlay::CountOf(recorded, "close early"), 0);
    EXPECT_EQ(AdPlay::CountOf(recorded, "showRewardedAd"), 1);

    // The log's story, in the same order: three deaths on stage id 10 (level 4, stage index 1), the
    // video's start before its display, its end (watched) after the reward.
    const auto& logged = play.logged;
    std::vector<std::int64_t> deaths;
    for (const auto& line : logged) {
        if (line.text.starts_with("OnDead, StageLevel=10")) deaths.push_back(line.frame);
    }
    ASSERT_GE(deaths.size(), 3u) << "three lives lost on the second stage";
    const auto start = AdPlay::FrameOf(logged, "ad_reward_start,", deaths[2]);
    const auto end = AdPlay::FrameOf(logged, "ad_reward_end,", deaths[2]);
    ASSERT_TRUE(start && end);
    EXPECT_LE(deaths[2], *shown);
    EXPECT_LE(*start, *displayed);
    EXPECT_GE(*end, *rewarded);
    const auto endLine = std::find_if(logged.begin(), logged.end(), [&](const Line& l) {
        return l.frame == *end && l.text.starts_with("ad_reward_end,");
    });
    EXPECT_NE(endLine->text.find("ad_watch_all=True"), std::string::npos)
        << endLine->text << ": watched to the end";
}

TEST(GameAdsEndToEnd, AGameOverInterstitialShowsOnlyOnceTheOpeningIntervalHasPassed) {
    AdPlay play({.level = 4, .threeStage = false, .hasLife = false});  // one life: each death is a game over
    play.bot->miss = true;
    auto* audio = TovariUtilities::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    int gameOversBefore = 0;
    bool wasGameOver = false;
    bool silentUnderTheAd = true;
    const bool shown = play.PlayUntil(
        [&] {
            const bool gameOver = play.State().currentState == GameState::GameOver;
            if (gameOver && !wasGameOver && engine::Time::time() < 30) ++gameOversBefore;
            wasGameOver = gameOver;
            if (AdNetwork::IsAdOnScreen()) silentUnderTheAd = silentUnderTheAd && audio->IsTransientMute();
            return AdNetwork::IsAdOnScreen();
        },
        120 * Second);
    ASSERT_TRUE(shown);
    EXPECT_GE(gameOversBefore, 1) << "game overs in the first 30 s, with no interstitial";
    EXPECT_GT(engine::Time::time(), 30);
    ASSERT_TRUE(play.PlayUntil(
        [&] {
            if (AdNetwork::IsAdOnScreen()) silentUnderTheAd = silentUnderTheAd && audio->IsTransientMute();
            return !AdNetwork::IsAdOnScreen();
        },
        20 * Second))
        << "the bot closes it";
    EXPECT_TRUE(silentUnderTheAd);
    play.PlayUntil([] { return false; }, 10);
    EXPECT_FALSE(audio->IsTransientMute()) << "sound back after the ad";
    EXPECT_TRUE(audio->Enable());

    const auto recorded = play.Recorded();
    const auto show = AdPlay::FrameOf(recorded, "showInterstitial");
    ASSERT_TRUE(show);
    EXPECT_GT(*show, 30 * Second);
    const auto closed = AdPlay::FrameOf(recorded, "close", *show);
    const auto hidden = AdPlay::FrameOf(recorded, "onInterstitialHidden", *show);
    ASSERT_TRUE(closed && hidden);
    EXPECT_GE(*closed - *show, 5 * Second) << "closed once its countdown had ended";
    EXPECT_EQ(AdPlay::CountOf(recorded, "showInterstitial"), 1);
    // In the log: the last death before it, the interstitial's start and end around the stand-in's show.
    const auto& logged = play.logged;
    std::int64_t lastDeath = -1;
    for (const auto& line : logged) {
        if (line.text.starts_with("OnDead") && line.frame <= *show) lastDeath = line.frame;
    }
    EXPECT_GE(lastDeath, 0);
    const auto start = AdPlay::FrameOf(logged, "ad_interstitial_start,", lastDeath);
    const auto end = AdPlay::FrameOf(logged, "ad_interstitial_end,", lastDeath);
    ASSERT_TRUE(start && end);
    EXPECT_LE(*start, *show + 1);
    EXPECT_GE(*end, *hidden);
    EXPECT_EQ(AdPlay::CountOf(logged, "ad_interstitial_start,"), 1);
}

TEST(GameAdsEndToEnd, ADevelopmentBuildsBotClosesTheDummyVideoAndPlaysOn) {
    AdPlay play({.dev = true, .level = 4, .threeStage = true, .hasLife = true});
    int lives = 0;
    DieOnTheSecondStageAndContinue(play, lives);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(lives, 3);
    EXPECT_GE(play.bot->adCloseTaps, 1) << "the dummy video closed with its button";
    EXPECT_EQ(AdPlay::CountOf(play.Recorded(), "showRewardedAd"), 0) << "no network in a development build";
    EXPECT_GE(AdPlay::CountOf(play.logged, "ad_reward_end,"), 1);
}

}  // namespace
