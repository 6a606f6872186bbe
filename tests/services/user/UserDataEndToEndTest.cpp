// End to end, headless: the game scene started through the real start-up hook on two days of an injected
// clock with the bot playing, then a start with a damaged "UserData" entry, in process and as the program.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/IOUtility.h"
#include "framework/RuntimeInitializer.h"
#include "game/flow/MyGameManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "services/user/UserStartUp.h"
#include "tests/services/user/UserFixture.h"
#include "tests/support/Program.h"
#include "tests/support/RealStageParts.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using user_testing::At;
using VirovIvevez::LocalDateTime;
using VirovIvevez::RuntimeInitializer;

struct StageEnds {
    int all = 0;
    int cleared = 0;
};

// The "stage_end" events of the log: every game the loop counted, and those it counted as cleared.
StageEnds LoggedStageEnds(const engine::LogCapture& log) {
    StageEnds ends;
    for (const auto& entry : log.Entries()) {
        if (!entry.message.starts_with("AnalyticsEvent:stage_end,")) continue;
        ++ends.all;
        if (entry.message.ends_with("=True")) ++ends.cleared;
    }
    return ends;
}

// The deciphered "UserData" record as it is stored.
nlohmann::json StoredUserData() {
    return nlohmann::json::parse(VirovIvevez::IOUtility::Prefs::LoadEncryptedString("UserData", "{}"));
}

class UserDataEndToEnd : public ::testing::Test {
protected:
    UserDataEndToEnd() { RegisterGameScene(); }

    // One start of the application as main runs it: the hook, the game scene, the bot; then a minute of play.
    // The last run's host took its managers, start-up steps and clock with it.
    bool StartAndPlay() {
        world.reset();
        LocalDateTime::SetClock([this] { return now; });
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        EXPECT_EQ(Preferences::Open(folder / "data" / "preferences.db"), std::nullopt);
        world.emplace();
        VirovIvevez::RegisterUserStartUpSteps();
        RuntimeInitializer::InitializeBeforeSceneLoad();
        world->host().LoadScene(kGameSceneName);
        engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        world->Step(60 * 60);
        return RuntimeInitializer::IsNewLogin();
    }

    engine::testing::TempFolder folder;
    engine::testing::RealStageParts realParts;
    LocalDateTime now = At(2026, 5, 1, 20, 15, 0);
    std::optional<engine::testing::World> world;
    engine::LogCapture log;
};

TEST_F(UserDataEndToEnd, TwoDaysOfPlayAreTwoConsecutiveLoginDays) {
    EXPECT_TRUE(StartAndPlay());
    EXPECT_GT(MyGameManager::Instance()->levelsCleared, 0) << "the bot played";
    auto data = StoredUserData();
    EXPECT_EQ(data["TotalLoginDays"], 1);
    EXPECT_EQ(data["ContinuousLoginDays"], 1);
    EXPECT_EQ(data["firstLongDateString"], "20260501201500");
    EXPECT_EQ(data["lastLongDateString"], "20260501201500");

    now = At(2026, 5, 1, 23, 0, 0);
    EXPECT_FALSE(StartAndPlay()) << "the same evening";
    now = At(2026, 5, 2, 7, 30, 0);
    EXPECT_TRUE(StartAndPlay());
    data = StoredUserData();
    EXPECT_EQ(data["TotalLoginDays"], 2);
    EXPECT_EQ(data["ContinuousLoginDays"], 2);
    EXPECT_EQ(data["firstLongDateString"], "20260501201500");
    EXPECT_EQ(data["lastLongDateString"], "20260502073000");
    // Every game the loop ended on the three starts is counted, and each clear as a cleared game.
    const auto ends = LoggedStageEnds(log);
    EXPECT_GT(ends.cleared, 2);
    EXPECT_EQ(data["TotalGames"], ends.all);
    EXPECT_EQ(data["TotalClearedGames"], ends.cleared);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UserDataEndToEnd, ADamagedRecordOnTheNextStartIsKeptAsideAndPlayGoesOn) {
    EXPECT_TRUE(StartAndPlay());
    const auto settings = framework_test::CipherSettingsFile();
    framework_test::CipherOracle oracle{settings.at("preferencePassPhrase").get<std::string>(),
                                        settings.at("preferenceSalt").get<std::string>()};
    Preferences::SetString(oracle.Encrypt("UserData"), "damaged by a disk fault");
    log.Clear();
    now = At(2026, 5, 3, 9, 0, 0);
    EXPECT_TRUE(StartAndPlay()) << "a fresh record counts its first day";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"UserData.damaged\""), 1);
    EXPECT_EQ(Preferences::GetString(oracle.Encrypt("UserData.damaged"), ""), "damaged by a disk fault");
    auto data = StoredUserData();
    EXPECT_EQ(data["TotalLoginDays"], 1);
    EXPECT_EQ(data["firstLongDateString"], "20260503090000");
}

TEST(UserDataProgram, ADamagedRecordGivesOneWarningAndTheProgramPlaysOn) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";
    const auto settings = framework_test::CipherSettingsFile();
    framework_test::CipherOracle oracle{settings.at("preferencePassPhrase").get<std::string>(),
                                        settings.at("preferenceSalt").get<std::string>()};
    // Built by appending: GCC 12 reports a false overlap for "'" + string at -O2.
    std::string quoted = "'";
    quoted += data.string();
    quoted += "'";

    auto first =
        engine::testing::RunProgram("--headless --autoplay --frames 600 --data-dir " + quoted, folder.Path());
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(Preferences::Open(data / "preferences.db"), std::nullopt);
    EXPECT_NE(Preferences::GetString(oracle.Encrypt("UserData"), ""), "")
        << "the first start saved its record";
    Preferences::SetString(oracle.Encrypt("UserData"), oracle.Encrypt("{\"TotalGames\":"));
    ASSERT_TRUE(Preferences::Close());

    auto second =
        engine::testing::RunProgram("--headless --autoplay --frames 600 --data-dir " + quoted, folder.Path());
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("\"UserData.damaged\""), std::string::npos) << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << "one line: " << second.err;
    ASSERT_EQ(Preferences::Open(data / "preferences.db"), std::nullopt);
    EXPECT_EQ(Preferences::GetString(oracle.Encrypt("UserData.damaged"), ""),
              oracle.Encrypt("{\"TotalGames\":"));
    EXPECT_NE(Preferences::GetString(oracle.Encrypt("UserData"), ""), oracle.Encrypt("{\"TotalGames\":"));
    Preferences::Close();
}

}  // namespace
