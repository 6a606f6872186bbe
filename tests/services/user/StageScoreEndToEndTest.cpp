// End to end, headless: the bot plays the game scene from level 1 on a fresh data folder. What the loop
// went through (starts, clears and game overs, seen from the game's state) must come back as the stage
// events in the log, in order, and as the deciphered stage-score stores under ObjectStorage/.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/flow/MyAdManager.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MyScoreManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "services/user/AchievementManager.h"
#include "services/user/StageScoreManager.h"
#include "services/user/UserDataManager.h"
#include "tests/framework/CipherOracle.h"
#include "tests/services/analytics/AnalyticsFixture.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/RegisterParameter.h"

namespace {

void ResetPlayerData() {
    VirovIvevez::KeyValueStore::SetRepository(nullptr);
    VirovIvevez::StageScoreManager::ResetForTests();
    VirovIvevez::UserDataManager::ResetForTests();
    VirovIvevez::AchievementManager::ResetForTests();
    analytics_testing::ResetAnalytics();
}

// One step of the loop as the game's state shows it: a start ('S'), a clear ('C') or a game over ('F').
struct Step {
    char kind;
    int stageId;
    int score = 0;
};

class BotPlay {
public:
    BotPlay() {
        engine::Application::SetDevelopmentBuild(false);
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        EXPECT_EQ(engine::Preferences::Open(folder / "data" / "preferences.db"), std::nullopt);
        ResetPlayerData();
        GameManager::Instance().Reset();
        MyAdManager::Instance().scripted = {};
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(1);
        RegisterGameScene();
        world.emplace();
        world->host().LoadScene(kGameSceneName);
        bot = &engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    }
    ~BotPlay() {
        world.reset();
        ResetPlayerData();
        engine::Preferences::Close();
        engine::DataFolder::Close();
        GameManager::Instance().Reset();
    }

    // Plays until done says so (at most five minutes of game time); appends the loop's steps in order.
    template <typename Done>
    void PlayUntil(std::vector<Step>& steps, Done done) {
        for (int frame = 0; frame < 60 * 300 && !done(); ++frame) {
            world->Step();
            const GameState now = GameManager::Instance().currentState;
            if (now == last) continue;
            if (now == GameState::InGame) {
                stageId = MyGameManager::GetCurrentStageID();
                steps.push_back({'S', stageId});
            } else if (now == GameState::StageClear) {
                const auto* score = MyScoreManager::Instance();
                steps.push_back({'C', stageId, score ? score->TotalScore() : 0});
            } else if (now == GameState::GameOver) {
                steps.push_back({'F', stageId});
            }
            last = now;
        }
    }
    int LevelsCleared() const {
        auto* manager = MyGameManager::Instance();
        return manager ? manager->levelsCleared : 0;
    }

    AutoPlayer* bot = nullptr;

    engine::LogCapture log;
    engine::testing::TempFolder folder;

private:
    engine::testing::RealStageParts realParts;
    std::optional<engine::testing::World> world;
    GameState last = GameState::Ready;
    int stageId = 0;  // of the latest start
};

std::string StageName(int stageId) {
    std::string digits = std::to_string(stageId);
    return "Normal:" + std::string(6 - digits.size(), '0') + digits;
}

// The sets, markers and events the rules give for these steps, with no continue taken.
struct Model {
    struct Set {
        int play = 0, clear = 0, score = 0, total = 0, best = 0;
        bool started = false;
    };
    std::map<int, Set> sets;
    std::vector<int> order;  // stage ids as first seen
    int lastPlay = 0, lastClear = 0, maxClear = 0, games = 0;
    std::vector<std::string> events;

    explicit Model(const std::vector<Step>& steps) {
        for (const auto& step : steps) {
            if (!sets.count(step.stageId)) order.push_back(step.stageId);
            auto& set = sets[step.stageId];
            const std::string name = "level_name=" + StageName(step.stageId);
            lastPlay = step.stageId;
            if (step.kind == 'S') {
                ++set.play;
                set.started = true;
                if (step.stageId == 0) events.push_back("playthrough_start");
                if (set.play == 1) events.push_back("stage_first_start, " + name);
                events.push_back("stage_start, " + name);
                continue;
            }
            if (!set.started) ++set.play;
            set.started = false;
            ++games;
            if (step.kind == 'F') {
                events.push_back("stage_end, " + name + ", success=False");
            } else {
                ++set.clear;
                set.score = step.score;
                set.total += step.score;
                if (set.clear == 1 || step.score > set.best) set.best = step.score;
                lastClear = step.stageId;
                if (step.stageId > maxClear) maxClear = step.stageId;
                if (set.clear == 1)
                    events.push_back("stage_first_end, " + name +
                                     ", failure_count=" + std::to_string(set.play - set.clear));
                events.push_back("stage_end, " + name + ", success=True");
                events.push_back("post_score, " + name + ", score=" + std::to_string(step.score) +
                                 ", continue_count=0");
            }
            if (games == 10) events.push_back("play_10_times");
        }
    }
};

std::vector<std::string> LoggedStageEvents(const engine::LogCapture& log) {
    static const std::vector<std::string> names = {
        "stage_start",       "stage_end",  "stage_first_start", "stage_first_end",
        "playthrough_start", "post_score", "play_10_times"};
    std::vector<std::string> events;
    for (const auto& entry : log.Entries()) {
        const std::string prefix = "AnalyticsEvent:";
        if (!entry.message.starts_with(prefix)) continue;
        std::string event = entry.message.substr(prefix.size());
        const std::string name = event.substr(0, event.find(','));
        if (std::find(names.begin(), names.end(), name) != names.end()) events.push_back(event);
    }
    return events;
}

TEST(StageScoreEndToEnd, TheBotsPlaysAreTheStageEventsInOrderAndTheSavedStores) {
    BotPlay play;
    std::vector<Step> steps;
    play.PlayUntil(steps, [&] { return play.LevelsCleared() >= 3; });
    // Then misses on level 4, where deaths cost lives, until the game is over, and clears it after.
    play.bot->miss = true;
    play.PlayUntil(steps, [&] { return !steps.empty() && steps.back().kind == 'F'; });
    play.bot->miss = false;
    play.PlayUntil(steps, [&] { return play.LevelsCleared() >= 4; });
    const Model model(steps);
    ASSERT_EQ(model.lastClear, 4) << "the bot cleared levels 1 to 4";
    EXPECT_EQ(model.order, (std::vector<int>{1, 2, 3, 4})) << "one stage per level in the normal mode";
    EXPECT_EQ(model.sets.at(4).play - model.sets.at(4).clear, 1) << "one game over before the clear";
    EXPECT_EQ(LoggedStageEvents(play.log), model.events);

    // The stores, deciphered by the independent cipher: one group store and the markers.
    const auto storage = play.folder / "data" / "ObjectStorage";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(storage))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Normal.MetaData", "Normal.Normal.Til0"}));

    nlohmann::ordered_json keys = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array();
    for (int stageId : model.order) {
        const auto& set = model.sets.at(stageId);
        keys.push_back(std::to_string(stageId));
        values.push_back(nlohmann::ordered_json{
            {"playCount", set.play},
            {"clearCount", set.clear},
            {"lastScore", set.score},
            {"lastContinueCount", 0},
            {"totalScore", set.total},
            {"totalContinueCount", 0},
            {"bestScore", set.best},
            {"isStartStageCalled",
             set.started}}.dump());
    }
    const auto settings = framework_test::CipherSettingsFile();
    const framework_test::CipherOracle oracle(settings.at("storagePassPhrase").get<std::string>(),
                                              "ObjectStorage");
    EXPECT_EQ(engine::testing::ReadFile(storage / "Normal.Normal.Til0"),
              oracle.Encrypt(nlohmann::ordered_json{{"keys", keys}, {"values", values}}.dump()));
    EXPECT_EQ(engine::testing::ReadFile(storage / "Normal.MetaData"),
              oracle.Encrypt(
                  nlohmann::ordered_json{{"keys", {"LastPlayStageID", "LastClearStageID", "MaxClearStageID"}},
                                         {"values",
                                          {std::to_string(model.lastPlay), std::to_string(model.lastClear),
                                           std::to_string(model.maxClear)}}}
                      .dump()));
    EXPECT_EQ(VirovIvevez::UserDataManager::Instance().GetTotalGames(), model.games);
}

}  // namespace
