// Local-notification service stand-in: what the device's notification scheduler would be asked to do.
// Scheduled notifications are kept in <data>/notifications/scheduled.json, so they outlive the process as
// the device's own scheduler keeps them; `springline --list-notifications` prints that file. Nothing is ever
// shown on the desktop and no notification daemon is needed: the list is what a user would find pending.
// Whether the user granted the permission comes from Settings/LocalNotifications.json.
// Every call is one JSON line in <data>/sdk/notifications.jsonl (platform/SdkRecord.h) and, for tests, one
// entry in a bounded in-memory tail.
//
// Fire times are local wall-clock moments in 100 ns ticks from 0001-01-01 00:00:00, as the framework counts
// them. Main thread only, as the service's own calls are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::notification {

struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    std::int64_t fireTimeTicks = 0;  // local wall clock
    int badgeNumber = -1;            // -1: the badge is left as it is

    bool operator==(const Notification&) const = default;
};

struct InitializeOptions {
    bool handlesReceivedNotifications = true;  // the program, not the service, reacts to a tapped one
    int firstId = 0;
    bool incrementalIds = false;
};

// One call as the record names it ("initialize", "schedule", "hide", "cancel", ...), with its JSON line.
struct Call {
    std::string name;
    std::string line;
};

class LocalNotifications {
public:
    // Whether the user lets the program post notifications: Settings/LocalNotifications.json's
    // "notificationsAllowed" (true when missing), unless a test said otherwise.
    static bool AreNotificationsAllowed();
    static bool IsInitialized();
    // Listeners of the service's "initialised" event; the id is for RemoveInitializedListener.
    static int AddInitializedListener(std::function<void()> listener);
    static void RemoveInitializedListener(int id);
    // Initialises the service and raises the "initialised" event (once; later calls are recorded only).
    static void Initialize(const InitializeOptions& options);

    // Schedules, replacing a pending notification with the same id.
    static void ScheduleNotification(const Notification& notification);
    // Takes a notification that was shown off the notification shade (nothing is shown here: recorded only).
    static void HideNotification(int id);
    // Removes a pending notification; an id that is not pending is recorded and changes nothing.
    static void CancelNotification(int id);
    static void EnablePushNotifications();
    static bool PushNotificationsEnabled();

    // The pending notifications, earliest fire time first (ties by id), as the file holds them.
    static std::vector<Notification> Scheduled();
    // The file in the data folder that is open now.
    static std::filesystem::path File();
    // "yyyy-MM-dd HH:mm:ss", or empty for ticks outside years 1 to 9999.
    static std::string FormatFireTime(std::int64_t ticks);
    // The list as `--list-notifications` prints it: one line per notification, or a line saying there is
    // none.
    static std::string ListText();

    // Tests: the newest calls, oldest first.
    static std::vector<Call> Calls();
    static void SetNotificationsAllowedForTests(bool allowed);
    // Tests: forgets what the process holds (initialisation, listeners, calls, permission), as a restart
    // would; the file stays and is read again on the next call.
    static void Reset();
};

}  // namespace platform::notification
