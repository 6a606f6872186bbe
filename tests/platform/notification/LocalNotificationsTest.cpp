// The local-notification stand-in: the pending list lives in a file of the data folder and outlives the
// process, a damaged file is kept aside, and every call is one JSON line in <data>/sdk/notifications.jsonl.
#include "platform/notification/LocalNotifications.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using platform::notification::LocalNotifications;
using platform::notification::Notification;

constexpr std::int64_t TicksPerSecond = 10'000'000;
// 2026-12-31 21:00:00 in ticks from year 1, as Python's datetime counts the days.
constexpr std::int64_t NewYearsEve = 639'343'476'000'000'000;

class NotificationStandIn : public ::testing::Test {
protected:
    NotificationStandIn() { EXPECT_EQ(engine::DataFolder::Open(folder.Path()), std::nullopt); }
    std::vector<std::string> RecordedCalls() const {
        std::vector<std::string> calls;
        std::ifstream in(folder / "sdk" / "notifications.jsonl");
        for (std::string line; std::getline(in, line);)
            calls.push_back(nlohmann::json::parse(line).at("call"));
        return calls;
    }
    static std::vector<int> PendingIds() {
        std::vector<int> ids;
        for (const auto& notification : LocalNotifications::Scheduled()) ids.push_back(notification.id);
        return ids;
    }

    engine::testing::TempFolder folder;
    engine::testing::World world;  // its end forgets the stand-in and closes the folder
};

TEST_F(NotificationStandIn, PendingListOutlivesTheProcessInFireTimeOrder) {
    LocalNotifications::ScheduleNotification({3, "Later", "c", NewYearsEve + 60 * TicksPerSecond, -1});
    LocalNotifications::ScheduleNotification({1, "First", "a", NewYearsEve, 2});
    LocalNotifications::ScheduleNotification({2, "Tie", "b", NewYearsEve, -1});
    LocalNotifications::ScheduleNotification(
        {3, "Moved", "c2", NewYearsEve - TicksPerSecond, -1});  // same id
    EXPECT_EQ(PendingIds(), (std::vector<int>{3, 1, 2}));

    LocalNotifications::Reset();  // a new process reads the file
    const auto pending = LocalNotifications::Scheduled();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0], (Notification{3, "Moved", "c2", NewYearsEve - TicksPerSecond, -1}));
    EXPECT_EQ(pending[1], (Notification{1, "First", "a", NewYearsEve, 2}));

    LocalNotifications::CancelNotification(1);
    LocalNotifications::CancelNotification(99);  // not pending: nothing changes
    LocalNotifications::HideNotification(2);     // hiding leaves it pending
    LocalNotifications::Reset();
    EXPECT_EQ(PendingIds(), (std::vector<int>{3, 2}));
    EXPECT_EQ(RecordedCalls(), (std::vector<std::string>{"schedule", "schedule", "schedule", "schedule",
                                                         "cancel", "cancel", "hide"}));
}

TEST_F(NotificationStandIn, ListsWhatAUserWouldFindPending) {
    EXPECT_EQ(LocalNotifications::ListText(), "No notifications are scheduled.\n");
    LocalNotifications::ScheduleNotification({7, "Come back", "Two\nlines", NewYearsEve, 3});
    LocalNotifications::ScheduleNotification(
        {8, "Tap to play!", "x", NewYearsEve + 86'400 * TicksPerSecond, -1});
    EXPECT_EQ(LocalNotifications::ListText(),
              "2026-12-31 21:00:00  #7  Come back: Two lines  (badge 3)\n"
              "2027-01-01 21:00:00  #8  Tap to play!: x\n");
}

TEST_F(NotificationStandIn, FormatsFireTimes) {
    EXPECT_EQ(LocalNotifications::FormatFireTime(0), "0001-01-01 00:00:00");
    EXPECT_EQ(LocalNotifications::FormatFireTime(NewYearsEve), "2026-12-31 21:00:00");
    EXPECT_EQ(LocalNotifications::FormatFireTime(3'155'378'975'999'999'999), "9999-12-31 23:59:59");
    EXPECT_EQ(LocalNotifications::FormatFireTime(-1), "");
    EXPECT_EQ(LocalNotifications::FormatFireTime(3'155'378'976'000'000'000), "");
}

TEST_F(NotificationStandIn, DamagedFileIsKeptAsideWithOneLine) {
    std::filesystem::create_directories(folder / "notifications");
    for (const char* damaged : {"{not json", R"({"notifications": [{"id": "one"}]})", "[]"}) {
        engine::testing::WriteFile(folder / "notifications" / "scheduled.json", damaged);
        LocalNotifications::Reset();
        engine::LogCapture log;
        EXPECT_TRUE(LocalNotifications::Scheduled().empty()) << damaged;
        EXPECT_EQ(log.Entries().size(), 1u) << damaged;
        EXPECT_EQ(engine::testing::ReadFile(folder / "notifications" / "scheduled.json.damaged"), damaged);
    }
    // The list starts afresh and is written again.
    LocalNotifications::ScheduleNotification({1, "t", "b", NewYearsEve, -1});
    LocalNotifications::Reset();
    EXPECT_EQ(PendingIds(), (std::vector<int>{1}));
}

TEST_F(NotificationStandIn, InitialisesOnceAndTellsItsListeners) {
    int raised = 0;
    const int id = LocalNotifications::AddInitializedListener([&] { ++raised; });
    EXPECT_FALSE(LocalNotifications::IsInitialized());
    LocalNotifications::Initialize({});
    LocalNotifications::Initialize({});
    EXPECT_TRUE(LocalNotifications::IsInitialized());
    EXPECT_EQ(raised, 1);
    LocalNotifications::RemoveInitializedListener(id);
    EXPECT_EQ(RecordedCalls(), (std::vector<std::string>{"initialize", "initialize"}));
}

TEST_F(NotificationStandIn, ThePermissionComesFromTheSettingsAsset) {
    EXPECT_TRUE(LocalNotifications::AreNotificationsAllowed());  // the shipped asset grants it
    engine::testing::TempFolder resources;
    std::filesystem::create_directories(resources / "Settings");
    engine::Resources::SetRoot(resources.Path());
    struct Case {
        const char* asset;  // nullptr: no asset
        bool allowed;
        int warnings;
    } cases[] = {
        {R"({"notificationsAllowed": false})", false, 0},
        {R"({"notificationsAllowed": true})", true, 0},
        {R"({"notificationsAllowed": "no"})", true, 1},
        {nullptr, true, 0},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(resources / "Settings" / "LocalNotifications.json");
        if (c.asset) engine::testing::WriteFile(resources / "Settings" / "LocalNotifications.json", c.asset);
        LocalNotifications::Reset();
        engine::LogCapture log;
        EXPECT_EQ(LocalNotifications::AreNotificationsAllowed(), c.allowed) << (c.asset ? c.asset : "none");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    }
    LocalNotifications::SetNotificationsAllowedForTests(false);  // a test's word stands over the asset
    EXPECT_FALSE(LocalNotifications::AreNotificationsAllowed());
    engine::Resources::SetRoot({});
}

}  // namespace
