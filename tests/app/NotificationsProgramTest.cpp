// `springline --list-notifications`: what the local-notification service holds in the data folder, as a
// user would check it, and the game's own start cancelling what its last suspension scheduled.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "platform/notification/LocalNotifications.h"
#include "services/notification/ReengagementNotificationManager.h"
#include "services/user/LocalDateTime.h"
#include "support/Program.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using engine::testing::RunProgram;
using engine::testing::TempFolder;
using platform::notification::LocalNotifications;
using VirovIvevez::LocalDateTime;
using VirovIvevez::ReengagementNotificationManager;

TEST(ListNotifications, PrintsThePendingListAndExits) {
    TempFolder folder;
    const std::string dataDir = "--data-dir '" + (folder / "data").string() + "'";
    auto empty = RunProgram("--list-notifications " + dataDir, folder.Path());
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, "No notifications are scheduled.\n");
    EXPECT_EQ(empty.err, "");

    // A run of the game that was suspended: the manager schedules into the same data folder.
    {
        ASSERT_FALSE(engine::DataFolder::Open(folder / "data"));
        ASSERT_FALSE(engine::Preferences::Open(folder / "data" / "preferences.db"));
        const auto evening = *LocalDateTime::FromCivil(2026, 12, 30, 21);
        LocalDateTime::SetClock([evening] { return evening; });
        engine::Application::SetDevelopmentBuild(true);
        {
            engine::testing::World world;
            auto manager = std::make_unique<ReengagementNotificationManager>();
            manager->defaultReengagementRemoteConfigJson =
                R"({"notifications": [{"title": "Springline", "body": "Come back", "delay": "1 day",
                                      "repeat": "1 day x 2", "badge": 1}, {"body": "Evening", "time": "19:00"}]})";
            manager->Init();
            world.host().SendApplicationPause(true);
        }
        // The host's end took the clock, the flag and the stand-in with it, and closed the stores.
    }
    auto listed = RunProgram("--list-notifications " + dataDir, folder.Path());
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out,
              "2026-12-31 19:00:00  #1000000003  Evening: Tap to play!\n"
              "2026-12-31 21:00:00  #1000000001  Springline: Come back  (badge 1)\n"
              "2027-01-01 21:00:00  #1000000002  Springline: Come back  (badge 1)\n");

    // The next start of the game cancels them before the player plays.
    auto played = RunProgram("--headless --frames 3 " + dataDir, folder.Path());
    ASSERT_EQ(played.status, 0) << played.err;
    auto after = RunProgram("--list-notifications " + dataDir, folder.Path());
    EXPECT_EQ(after.out, "No notifications are scheduled.\n");
}

TEST(ListNotifications, ADamagedListIsSaidOnceAndKept) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "data" / "notifications");
    engine::testing::WriteFile(folder / "data" / "notifications" / "scheduled.json", "{\"notifications\": [");
    auto outcome =
        RunProgram("--list-notifications --data-dir '" + (folder / "data").string() + "'", folder.Path());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "No notifications are scheduled.\n");
    EXPECT_NE(outcome.err.find("is damaged"), std::string::npos) << outcome.err;
    EXPECT_EQ(engine::testing::ReadFile(folder / "data" / "notifications" / "scheduled.json.damaged"),
              "{\"notifications\": [");
}

}  // namespace
