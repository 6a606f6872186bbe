// End to end, headless: the bot plays the game scene from level 1 on a fresh data folder. What the loop
// went through (starts, clears and game overs, seen from the game's state) must come back as the stage
// events in the log, in order, and as the deciphered stage-score stores under ObjectStorage/.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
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
#include "tests/support/Program.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/RegisterParameter.h"

namespace {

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
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(1);
        RegisterGameScene();
        world = std::make_unique<engine::testing::World>();
        world->host().LoadScene(kGameSceneName);
        bot = &engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    }
    ~BotPlay() { world.reset(); }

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
    // By pointer, made once the store is open: GCC 12 takes an optional's destructor for a read of an unset
    // host.
    std::unique_ptr<engine::testing::World> world;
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

// The stage events among log messages, without the "AnalyticsEvent:" prefix, in order.
std::vector<std::string> StageEvents(const std::vector<std::string>& messages) {
    static const std::vector<std::string> names = {
        "stage_start",       "stage_end",  "stage_first_start", "stage_first_end",
        "playthrough_start", "post_score", "play_10_times"};
    std::vector<std::string> events;
    for (const auto& message : messages) {
        const std::string prefix = "AnalyticsEvent:";
        const auto at = message.find(prefix);
        if (at == std::string::npos) continue;
        std::string event = message.substr(at + prefix.size());
        const std::string name = event.substr(0, event.find(','));
        if (std::find(names.begin(), names.end(), name) != names.end()) events.push_back(event);
    }
    return events;
}

std::vector<std::string> Messages(const engine::LogCapture& log) {
    std::vector<std::string> messages;
    for (const auto& entry : log.Entries()) messages.push_back(entry.message);
    return messages;
}

// The stores of the normal stages, deciphered by the independent cipher, against the model: the one group
// store of stages 0 to 99 and the markers.
void ExpectStores(const std::filesystem::path& storage, const Model& model) {
    engine::DataFolder::WaitForWrites();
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
    EXPECT_EQ(StageEvents(Messages(play.log)), model.events);
    ExpectStores(play.folder / "data" / "ObjectStorage", model);
    EXPECT_EQ(VirovIvevez::UserDataManager::Instance().GetTotalGames(), model.games);
}

// The loop's steps read back from the stage events (no continues taken).
std::vector<Step> StepsOf(const std::vector<std::string>& events) {
    std::vector<Step> steps;
    auto stageOf = [](const std::string& event) {
        const auto at = event.find("level_name=Normal:");
        return std::stoi(event.substr(at + std::string("level_name=Normal:").size(), 6));
    };
    for (const auto& event : events) {
        if (event.starts_with("stage_start,")) steps.push_back({'S', stageOf(event)});
        if (event.starts_with("stage_end,") && event.ends_with("success=False"))
            steps.push_back({'F', stageOf(event)});
        if (event.starts_with("post_score,")) {
            EXPECT_TRUE(event.ends_with(", continue_count=0")) << event;
            const auto score = event.find(", score=") + std::string(", score=").size();
            steps.push_back(
                {'C', stageOf(event), std::stoi(event.substr(score, event.find(',', score) - score))});
        }
    }
    return steps;
}

// The real program, twice on one data folder, each time from level 1: the second run's plays add to the
// first run's saved sets, and a stage's first start and first clear are reported once across both.
TEST(StageScoreEndToEnd, TheProgramsStoresAndLogGoOnAcrossARestart) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";
    const std::string arguments =
        "--headless --autoplay --seed 1 --level 1 --frames 900 --data-dir '" + data.string() + "'";
    for (int run = 0; run < 2; ++run) {
        auto outcome = engine::testing::RunProgram(arguments, folder.Path());
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }
    // A run moves the previous run's log aside.
    std::vector<std::string> lines;
    for (const char* name : {"springline.log.1", "springline.log"}) {
        std::ifstream in(data / "logs" / name);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    const auto events = StageEvents(lines);
    const Model model(StepsOf(events));
    ASSERT_GE(model.sets.count(1), 1u);
    EXPECT_GE(model.sets.at(1).clear, 2) << "level 1 cleared in each run";
    EXPECT_EQ(std::count(events.begin(), events.end(), "stage_first_start, level_name=Normal:000001"), 1);
    EXPECT_EQ(events, model.events);
    ExpectStores(data / "ObjectStorage", model);
}

}  // namespace
