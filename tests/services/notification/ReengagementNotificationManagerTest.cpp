// The re-engagement manager against the notification stand-in: scheduled on suspend from the installed
// list, cancelled on resume and at the next start, the list taken from the remote value or the default JSON.
#include "services/notification/ReengagementNotificationManager.h"

#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "framework/IOUtility.h"
#include "platform/notification/LocalNotifications.h"
#include "platform/remoteconfig/FirebaseRemoteConfig.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/user/LocalDateTime.h"
#include "tests/services/user/PlayerStoreFixture.h"

namespace {

using platform::notification::LocalNotifications;
using VirovIvevez::LocalDateTime;
using VirovIvevez::ReengagementNotificationManager;
using VirovIvevez::ReengagementRemoteConfig;
using Manager = ReengagementNotificationManager;
using Prefs = VirovIvevez::IOUtility::Prefs;

// Scheduled ids are this offset plus a running number that starts at 1.
constexpr int IdOffset = Manager::IdOffset;

// A daily reminder three times, and one at 19:00.
constexpr const char* DefaultJson = R"({"notifications": [
    {"title": "Springline", "body": "Come back", "delay": "1 day", "repeat": "1 day x 3", "badge": 1},
    {"body": "Evening stage", "time": "19:00"}]})";

LocalDateTime At(int year, int month, int day, int hour, int minute = 0) {
    // The result is dereferenced without a check, so pass only dates and times that exist.
    return *LocalDateTime::FromCivil(year, month, day, hour, minute);
}

// Fills both the decoded fields and the raw text in Json. The argument must be well-formed, since
// parse throws otherwise.
ReengagementRemoteConfig Remote(const std::string& json) {
    auto config = nlohmann::json::parse(json).get<ReengagementRemoteConfig>();
    config.Json = json;
    return config;
}

class ReengagementManagerTest : public user_testing::PlayerStoreFixture {
protected:
    void SetUpRun() override {
        PlayerStoreFixture::SetUpRun();
        // The clock reads the member at each call, so a test moves time by assigning to now. It
        // captures the fixture and is set again for each run.
        LocalDateTime::SetClock([this] { return now; });
        // A development build is the default here, so a test that needs release behaviour must
        // switch it off after this has run.
        engine::Application::SetDevelopmentBuild(true);
    }
    void TearDown() override { manager.reset(); }

    // A manager as its settings asset would make it, initialised.
    Manager& Start(const std::string& defaultJson = DefaultJson, bool enablesOnInstall = false) {
        // The settings are assigned before Init, because Init is where the manager picks its
        // notification list and cancels what an earlier run left.
        manager = std::make_unique<Manager>();
        manager->defaultReengagementRemoteConfigJson = defaultJson;
        manager->enablesOnInstall = enablesOnInstall;
        manager->showsDebugLog = true;
        manager->Init();
        return *manager;
    }
    // As the process ending without a resume, then a new one starting on the same data folder.
    void Restart() {
        // The manager goes first and no resume is sent, so whatever was scheduled stays pending
        // for the next run to find.
        manager.reset();
        PlayerStoreFixture::Restart();
    }
    void Suspend() { world.host().SendApplicationPause(true); }
    void Resume() { world.host().SendApplicationPause(false); }

    // Ids come without the offset and in order of firing, not in order of number.
    static std::vector<int> PendingIds() {
        std::vector<int> ids;
        for (const auto& notification : LocalNotifications::Scheduled())
            ids.push_back(notification.id - IdOffset);
        return ids;
    }
    // The fallback of -1 tells a missing key apart from a stored count of 0.
    static int StoredCount() { return Prefs::LoadEncryptedInt(Manager::ReengagementRemoteConfigKey, -1); }
    // The recorded calls add up over a run, so tests compare running totals: 4 after one round, 8
    // after two.
    static int CallsNamed(const std::string& name) {
        int count = 0;
        for (const auto& call : LocalNotifications::Calls()) count += call.name == name;
        return count;
    }

    // At 21:00 the 19:00 reminder has passed for the day, and on this date the daily copies run
    // over into the new year.
    LocalDateTime now = At(2026, 12, 30, 21);
    std::unique_ptr<Manager> manager;
};

TEST_F(ReengagementManagerTest, SuspendSchedulesEveryCopyAndResumeCancelsThem) {
    Start();
    EXPECT_TRUE(LocalNotifications::IsInitialized());
    EXPECT_TRUE(LocalNotifications::PushNotificationsEnabled());
    Suspend();

    const auto pending = LocalNotifications::Scheduled();
    // Three daily copies and one evening reminder make four. The loop below indexes this list, so
    // the test must stop here if the size is wrong.
    ASSERT_EQ(pending.size(), 4u);
    // Numbers follow the configured list, so the daily copies take 1 to 3 and the evening reminder
    // takes 4, yet it comes first because it fires two hours before the first copy. Having no
    // title, it shows its body as the title with a stock text below, and its missing badge becomes
    // -1.
    struct Expected {
        int id;
        LocalDateTime at;
        const char* title;
        const char* text;
        int badge;
    } expected[] = {
        {IdOffset + 4, At(2026, 12, 31, 19), "Evening stage", "Tap to play!", -1},  // tomorrow: 19:00 is past
        {IdOffset + 1, At(2026, 12, 31, 21), "Springline", "Come back", 1},
        {IdOffset + 2, At(2027, 1, 1, 21), "Springline", "Come back", 1},
        {IdOffset + 3, At(2027, 1, 2, 21), "Springline", "Come back", 1},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(pending[i].id, expected[i].id);
        EXPECT_EQ(pending[i].fireTimeTicks, expected[i].at.Ticks()) << pending[i].id;
        EXPECT_EQ(pending[i].title, expected[i].title);
        EXPECT_EQ(pending[i].text, expected[i].text);
        EXPECT_EQ(pending[i].badgeNumber, expected[i].badge);
    }
    // The count is what a later resume or start goes by to work out which ids to cancel.
    EXPECT_EQ(StoredCount(), 4);
    EXPECT_TRUE(log.Contains("Schedule and save 4 notifications in total."));

    Resume();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_FALSE(Prefs::HasEncryptedKey(Manager::ReengagementRemoteConfigKey));
    EXPECT_EQ(CallsNamed("hide"), 4);
    EXPECT_EQ(CallsNamed("cancel"), 4);

    manager->LoadReengagementNotifications();  // loaded again: one set of listeners, not two
    Suspend();
    Resume();
    Resume();  // a second resume has nothing left to cancel
    // The second round adds four to each total. With listeners registered twice, that suspension
    // would have scheduled eight and brought the total to twelve.
    EXPECT_EQ(CallsNamed("cancel"), 8);
    EXPECT_EQ(CallsNamed("schedule"), 8);
}

TEST_F(ReengagementManagerTest, ANewStartCancelsWhatTheLastRunLeft) {
    Start();
    Suspend();
    Restart();
    EXPECT_EQ(PendingIds(), (std::vector<int>{4, 1, 2, 3}));  // the device keeps them

    Start();
    // The new manager scheduled none of these itself; it finds them through the stored count and
    // then removes the key.
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_EQ(StoredCount(), -1);
}

TEST_F(ReengagementManagerTest, RemoteValueOrDefaultJson) {
    int asked = 0;
    std::optional<ReengagementRemoteConfig> remote =
        Remote(R"({"notifications": [{"body": "From the server", "delay": "2h"}]})");
    // The source is the run's: each run sets it again, as the program's start-up would.
    const auto source = [&](auto received) {
        // Both the counter and the value handed over are captured by reference, so each case can
        // change them without building another source.
        ++asked;
        received(remote);
    };
    struct Case {
        bool development;
        Manager::Mode mode;
        bool hasRemote;
        int asked;
        const char* lastTitle;  // of the latest to fire
    } cases[] = {
        {false, Manager::Mode::DefaultJson, true, 1, "From the server"},  // the mode is for development only
        {false, Manager::Mode::DefaultJson, false, 1, "Springline"},      // no remote value: the default
        {true, Manager::Mode::DefaultJson, true, 0, "Springline"},
        {true, Manager::Mode::RemoteConfig, true, 1, "From the server"},
    };
    for (const auto& c : cases) {
        Restart();
        Manager::SetRemoteConfigSource(source);
        asked = 0;
        // Must follow Restart, whose set-up turns the development flag back on.
        engine::Application::SetDevelopmentBuild(c.development);
        remote =
            c.hasRemote
                ? std::optional(Remote(R"({"notifications": [{"body": "From the server", "delay": "2h"}]})"))
                : std::nullopt;
        manager = std::make_unique<Manager>();
        manager->defaultReengagementRemoteConfigJson = DefaultJson;
        manager->modeInDevelopmentBuild = c.mode;
        manager->Init();
        EXPECT_EQ(asked, c.asked);
        Suspend();
        ASSERT_FALSE(LocalNotifications::Scheduled().empty());
        // The last entry is the latest to fire. The server's only reminder has no title, so its
        // body shows as one; the default list ends with the third daily copy, titled Springline.
        EXPECT_EQ(LocalNotifications::Scheduled().back().title, c.lastTitle);
        Resume();
    }
}

TEST_F(ReengagementManagerTest, NothingIsInstalledWithoutAValidNotification) {
    const char* configs[] = {"", "{broken", R"({"notifications": []})",
                             R"({"notifications": [{"body": "b", "delay": "soon"}]})"};
    for (const char* json : configs) {
        Restart();
        // Clears the messages of the case before, so the text looked for below must come from this
        // configuration.
        log.Clear();
        Start(json);
        // A list without a single usable entry counts as no configuration at all, so suspending
        // has nothing to schedule. Either of the two log messages is accepted, as the
        // configurations fail at different stages.
        EXPECT_FALSE(manager->ReengagementConfig()) << json;
        EXPECT_FALSE(manager->DecodeDefaultReengagementRemoteConfigJson()) << json;
        Suspend();
        Resume();
        EXPECT_EQ(CallsNamed("schedule"), 0) << json;
        EXPECT_TRUE(log.Contains("NO reengagement notifications.") ||
                    log.Contains("NO valid reengagement notifications. The config may be wrong."))
            << json;
    }
}

TEST_F(ReengagementManagerTest, WaitsForPermissionUnlessEnabledOnInstall) {
    LocalNotifications::SetNotificationsAllowedForTests(false);
    Start();
    Suspend();
    Resume();
    // Without permission a full suspend and resume must neither initialise the notification
    // service nor make a single call to it.
    EXPECT_FALSE(LocalNotifications::IsInitialized());
    EXPECT_TRUE(LocalNotifications::Calls().empty());

    Restart();
    // Permission is refused again for the new run, so the enablesOnInstall argument is what
    // differs from the first half.
    LocalNotifications::SetNotificationsAllowedForTests(false);
    Start(DefaultJson, true);
    Suspend();
    EXPECT_EQ(PendingIds().size(), 4u);
}

TEST_F(ReengagementManagerTest, CopiesAreCappedAndIdsStayInRange) {
    // Asking for 5000 copies is cut to 100, and a repeat without a count also gives 100, so the
    // two entries make 200 together.
    Start(R"({"notifications": [{"body": "a", "delay": "1h", "repeat": "1h x 5000"},
                                {"body": "b", "delay": "1h", "repeat": "1m"}]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "The repeat count[5000] is above MaxRepeatCount"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Repeat Count 100(MaxRepeatCount) is not recomended"), 1);
    Suspend();
    EXPECT_EQ(StoredCount(), 200);
    const auto pending = LocalNotifications::Scheduled();
    ASSERT_EQ(pending.size(), 200u);
    // The first hourly copy fires after 1 hour and the hundredth after 100. That is 4 days and 4
    // hours after 30 December 21:00, so 4 January 01:00.
    EXPECT_EQ(pending.back().fireTimeTicks, At(2027, 1, 4, 1).Ticks());  // the hundredth hour
    Resume();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(ReengagementManagerTest, ADamagedStoredCountCancelsAtMostTheCap) {
    // The last id a suspension can give, and one past it: only the first can be ours.
    LocalNotifications::ScheduleNotification(
        {IdOffset + Manager::MaxScheduledCount, "t", "b", now.Ticks(), -1});
    LocalNotifications::ScheduleNotification(
        {IdOffset + Manager::MaxScheduledCount + 1, "t", "b", now.Ticks(), -1});
    Prefs::SaveEncryptedInt(Manager::ReengagementRemoteConfigKey, INT_MAX);
    Start();
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "the stored count 2147483647 is more than can be scheduled"), 1);
    // Cancelling stops at the cap instead of following the stored INT_MAX, so the id one past it
    // survives. The damaged count is removed as well, so it cannot affect another start.
    EXPECT_EQ(PendingIds(), (std::vector<int>{Manager::MaxScheduledCount + 1}));
    EXPECT_EQ(StoredCount(), -1);
}

// The remote value through the real remote configuration manager and its SDK stand-in, read from a file.
class ReengagementRemoteTest : public ReengagementManagerTest {
protected:
    // The base set-up comes first, since the remote configuration needs the run's folder and
    // world.
    void SetUp() override {
        ReengagementManagerTest::SetUp();
        StartRemoteConfig();
    }
    void SetUpRun() override {
        ReengagementManagerTest::SetUpRun();
        // The base has just switched the development flag on. Turning it off makes the manager ask
        // for the remote value whatever its development mode says.
        engine::Application::SetDevelopmentBuild(false);
    }
    // The SDK reads the server's document from a file, and is ready once analytics has started it.
    void StartRemoteConfig() {
        platform::remoteconfig::FirebaseRemoteConfig::Configure({"", (folder / "remote.json").string()});
        // Starting analytics only begins the work; the wait lets it finish before a test goes on.
        VirovIvevez::AnalyticsServices::Instance().InitFirebaseAnalytics(true);
        ASSERT_TRUE(
            Until([] { return VirovIvevez::AnalyticsServices::Instance().IsFirebaseAnalyticsInited(); }));
    }
    // Checks before it steps, so a condition that already holds returns at once. Each round
    // advances the world one step and sleeps briefly to give other threads time. The five-second
    // limit runs on the steady clock, which the fixture's own clock does not influence.
    bool Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(ReengagementRemoteTest, TheServersListWinsAndItsAbsenceFallsBackToTheDefault) {
    struct Case {
        const char* document;
        const char* lastTitle;
    } cases[] = {
        {R"({"reengagement": {"notifications": [{"title": "Remote", "body": "b", "delay": "3h"}]}})",
         "Remote"},
        {R"({"other": 1})", "Springline"},
        {R"({"reengagement": "{not json"})", "Springline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        Restart();
        std::filesystem::remove_all(folder / "remoteconfig");  // no document kept from the case before
        // The document must be in place before the remote configuration starts, because it is read
        // from this file.
        engine::testing::WriteFile(folder / "remote.json", c.document);
        StartRemoteConfig();
        Start();
        // The list may arrive some steps after Init. Suspending earlier would find nothing
        // installed to schedule.
        ASSERT_TRUE(Until([this] { return manager->ReengagementConfig().has_value(); }));
        Suspend();
        ASSERT_FALSE(LocalNotifications::Scheduled().empty());
        // The server's list holds one reminder, titled Remote. A document without the key, or with
        // a value that is not valid JSON, must leave the default list, whose last copy is
        // Springline.
        EXPECT_EQ(LocalNotifications::Scheduled().back().title, c.lastTitle);
        Resume();
    }
}

TEST_F(ReengagementManagerTest, TheShippedAssetHoldsValidNotifications) {
    ASSERT_TRUE(Manager::Exists());
    // Uses the shared instance instead of the fixture's manager and only decodes its default list,
    // so nothing is initialised or scheduled.
    auto& shipped = Manager::Instance();
    EXPECT_TRUE(shipped.DecodeDefaultReengagementRemoteConfigJson());
}

}  // namespace
