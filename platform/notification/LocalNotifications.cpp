/*
 * Keeps a list of pending notifications, sorted by fire time, and mirrors it to a JSON file in the
 * data folder. Public calls take the service mutex, record themselves through Append, and then
 * change the list that Pending loads on demand; WritePending saves the result. Nothing here fires
 * a notification or drops one whose time has passed: an entry leaves the list when it is cancelled
 * or replaced. The permission, the initialized flag and the listeners are kept in the same State,
 * and Reset returns them to their starting values.
 */
#include "platform/notification/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "engine/storage/DataFolder.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::notification {
namespace {

// A tick is 100 nanoseconds, counted from the start of year one, so a day is 864,000,000,000
// ticks.
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr std::int64_t DaysFromYearOneTo1970 = 719'162;

SdkRecord& Record() {
    static SdkRecord record("notifications");
    return record;
}

// The helpers below do not lock: Append, Pending and WritePending expect their caller to hold the
// mutex.
struct State {
    std::recursive_mutex mutex;
    RecordedCalls<Call> calls;
    std::optional<bool> allowed;  // read from the settings asset on first use, unless a test set it
    bool initialized = false;
    bool pushEnabled = false;
    int lastListenerId = 0;
    std::vector<std::pair<int, std::function<void()>>> initializedListeners;
    // The pending list as read from (and written to) loadedFrom; empty path: no data folder was open.
    std::optional<std::vector<Notification>> pending;
    std::filesystem::path loadedFrom;
};

State& Service() {
    static State state;
    return state;
}

constexpr const char* SettingsAsset = "Settings/LocalNotifications";

// Whether the user granted the permission, as Settings/LocalNotifications says ("notificationsAllowed");
// granted when the asset is missing or unusable (one line says why).
bool AllowedByAsset() {
    const auto file = engine::Resources::Resolve(SettingsAsset, ".json");
    if (!file) return true;
    std::ifstream in(*file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        bool allowed = true;
        engine::ReadField(engine::ParseSettingsText(text), "notificationsAllowed", allowed);
        return allowed;
    } catch (const std::exception& error) {
        engine::Log::Warning(
            "Local notifications: settings asset {} is unusable ({}), notifications are allowed",
            file->string(), error.what());
        return true;
    }
}

// The file and the in-memory call get the same JSON, so the line is dumped only after it was
// appended.
void Append(std::string name, nlohmann::ordered_json line) {
    Record().Append(line);
    Service().calls.Push({std::move(name), line.dump()});
}

// Serves both the record lines and the saved list, so these key names must match those ReadFile
// asks for. The readable fireTime is for people; reading back uses fireTimeTicks alone.
nlohmann::ordered_json ToJson(const Notification& notification) {
    return {{"id", notification.id},
            {"title", notification.title},
            {"text", notification.text},
            {"fireTime", LocalNotifications::FormatFireTime(notification.fireTimeTicks)},
            {"fireTimeTicks", notification.fireTimeTicks},
            {"badge", notification.badgeNumber}};
}

std::filesystem::path CurrentFile() {
    if (!engine::DataFolder::IsOpen()) return {};
    return LocalNotifications::File();
}

// A damaged file is moved aside (not lost) and the list starts empty: one line says so.
std::vector<Notification> ReadFile(const std::filesystem::path& file) {
    std::vector<Notification> list;
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return list;
    try {
        std::ifstream in(file, std::ios::binary);
        const auto json = nlohmann::json::parse(in);
        // One entry with a missing or mistyped required field throws and condemns the whole file;
        // the entries read before it are cleared as well.
        for (const auto& entry : json.at("notifications")) {
            Notification notification;
            notification.id = entry.at("id").get<int>();
            notification.title = entry.at("title").get<std::string>();
            notification.text = entry.at("text").get<std::string>();
            notification.fireTimeTicks = entry.at("fireTimeTicks").get<std::int64_t>();
            // Only the badge may be absent; -1 then means no badge, as in ListText.
            notification.badgeNumber = entry.value("badge", -1);
            list.push_back(std::move(notification));
        }
    } catch (const std::exception& failure) {
        auto aside = file;
        aside += ".damaged";
        std::filesystem::rename(file, aside, error);
        engine::Log::Warning(
            "Local notifications: {} is damaged ({}); kept as {}, and no notification is pending",
            file.string(), failure.what(), aside.string());
        list.clear();
    }
    return list;
}

std::vector<Notification>& Pending() {
    auto& service = Service();
    const auto file = CurrentFile();
    // The list is read again whenever the data folder's file path differs from the one it came
    // from, so opening or switching a folder replaces the list in memory. With no folder open both
    // paths are empty, and the same list stays in use.
    if (!service.pending || service.loadedFrom != file) {
        service.pending = ReadFile(file);
        service.loadedFrom = file;
    }
    return *service.pending;
}

void SortByFireTime(std::vector<Notification>& list) {
    // Equal fire times are ordered by id, so the order does not depend on when each was scheduled:
    // ids 7 and 3 at the same tick come out as 3, 7.
    std::stable_sort(list.begin(), list.end(), [](const Notification& a, const Notification& b) {
        return a.fireTimeTicks != b.fireTimeTicks ? a.fireTimeTicks < b.fireTimeTicks : a.id < b.id;
    });
}

// Pending must have run first under the same lock: it fills the list dereferenced here and sets
// loadedFrom, the file the list goes back to.
void WritePending() {
    auto& service = Service();
    if (service.loadedFrom.empty()) return;  // no data folder: the list lives in memory only
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& notification : *service.pending) entries.push_back(ToJson(notification));
    const nlohmann::ordered_json document = {{"notifications", std::move(entries)}};
    std::error_code error;
    std::filesystem::create_directories(service.loadedFrom.parent_path(), error);
    engine::DataFolder::WriteFileAtomically(service.loadedFrom, document.dump(2) + "\n");
}

// One line per notification: control characters from outside would break the listing's lines.
std::string OneLine(std::string text) {
    for (char& c : text) {
        // The cast matters where char is signed: the bytes of UTF-8 text from 0x80 up would count
        // as negative, fall below 0x20 and turn into spaces.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return text;
}

}  // namespace

bool LocalNotifications::AreNotificationsAllowed() {
    std::lock_guard lock(Service().mutex);
    // The asset's answer is kept after the first question, so a later edit of the asset shows only
    // after Reset.
    if (!Service().allowed) Service().allowed = AllowedByAsset();
    return *Service().allowed;
}

bool LocalNotifications::IsInitialized() {
    std::lock_guard lock(Service().mutex);
    return Service().initialized;
}

int LocalNotifications::AddInitializedListener(std::function<void()> listener) {
    auto& service = Service();
    std::lock_guard lock(service.mutex);
    // An empty function is refused with 0, which is no listener's id because real ids start at 1.
    if (!listener) return 0;
    service.initializedListeners.emplace_back(++service.lastListenerId, std::move(listener));
    return service.lastListenerId;
}

void LocalNotifications::RemoveInitializedListener(int id) {
    auto& service = Service();
    std::lock_guard lock(service.mutex);
    std::erase_if(service.initializedListeners, [id](const auto& entry) { return entry.first == id; });
}

void LocalNotifications::Initialize(const InitializeOptions& options) {
    auto& service = Service();
    std::vector<std::pair<int, std::function<void()>>> listeners;
    {
        std::lock_guard lock(service.mutex);
        Append("initialize", {{"call", "initialize"},
                              {"handlesReceivedNotifications", options.handlesReceivedNotifications},
                              {"firstId", options.firstId},
                              {"incrementalIds", options.incrementalIds}});
        // A repeated call is recorded but does not notify the listeners again.
        if (service.initialized) return;
        service.initialized = true;
        // Works on a copy, since a listener may add or remove listeners while the loop runs. One
        // removed during the loop is therefore still called this time.
        listeners = service.initializedListeners;
    }
    // Outside the lock: a listener may schedule or cancel at once.
    for (const auto& [id, listener] : listeners) listener();
}

void LocalNotifications::ScheduleNotification(const Notification& notification) {
    auto& service = Service();
    std::lock_guard lock(service.mutex);
    nlohmann::ordered_json line = {{"call", "schedule"}};
    // Held in a named variable because items() only refers to the JSON object, which must outlive
    // the loop.
    const auto fields = ToJson(notification);
    for (const auto& [key, value] : fields.items()) line[key] = value;
    Append("schedule", std::move(line));
    auto& pending = Pending();
    // An id is pending at most once: scheduling it again replaces the earlier entry, even when the
    // fire time differs.
    std::erase_if(pending, [&](const Notification& held) { return held.id == notification.id; });
    pending.push_back(notification);
    SortByFireTime(pending);
    WritePending();
}

// Only records the request; a pending notification with this id stays scheduled, unlike with
// CancelNotification.
void LocalNotifications::HideNotification(int id) {
    std::lock_guard lock(Service().mutex);
    Append("hide", {{"call", "hide"}, {"id", id}});
}

void LocalNotifications::CancelNotification(int id) {
    std::lock_guard lock(Service().mutex);
    Append("cancel", {{"call", "cancel"}, {"id", id}});
    auto& pending = Pending();
    // An unknown id removes nothing, and the file is then left untouched.
    if (std::erase_if(pending, [id](const Notification& held) { return held.id == id; }) > 0) WritePending();
}

void LocalNotifications::EnablePushNotifications() {
    std::lock_guard lock(Service().mutex);
    Append("enablePush", {{"call", "enablePush"}});
    Service().pushEnabled = true;
}

bool LocalNotifications::PushNotificationsEnabled() {
    std::lock_guard lock(Service().mutex);
    return Service().pushEnabled;
}

std::vector<Notification> LocalNotifications::Scheduled() {
    std::lock_guard lock(Service().mutex);
    return Pending();
}

std::filesystem::path LocalNotifications::File() {
    return engine::DataFolder::Path() / "notifications" / "scheduled.json";
}

// Out-of-range ticks give an empty string, which keeps the year within four digits. Fractions of a
// second are cut off. For example, 621,356,004,610,000,000 ticks are 719,162 whole days, day 0 of
// 1970, plus 3,661 seconds, so "1970-01-01 01:01:01".
std::string LocalNotifications::FormatFireTime(std::int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) return {};
    using namespace std::chrono;
    const sys_days day{days(ticks / TicksPerDay - DaysFromYearOneTo1970)};
    const year_month_day date(day);
    const std::int64_t seconds = ticks % TicksPerDay / TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), seconds / 3600,
                       seconds / 60 % 60, seconds % 60);
}

std::string LocalNotifications::ListText() {
    // Scheduled returns a copy made under the lock, so the text is built without holding it.
    const auto list = Scheduled();
    if (list.empty()) return "No notifications are scheduled.\n";
    std::string text;
    for (const auto& notification : list) {
        text += fmt::format("{}  #{}  {}: {}", FormatFireTime(notification.fireTimeTicks), notification.id,
                            OneLine(notification.title), OneLine(notification.text));
        if (notification.badgeNumber >= 0) text += fmt::format("  (badge {})", notification.badgeNumber);
        text += '\n';
    }
    return text;
}

std::vector<Call> LocalNotifications::Calls() { return Service().calls.Snapshot(); }

// With a value set, the settings asset is not consulted until Reset clears it.
void LocalNotifications::SetNotificationsAllowedForTests(bool allowed) {
    std::lock_guard lock(Service().mutex);
    Service().allowed = allowed;
}

void LocalNotifications::Reset() {
    auto& service = Service();
    std::lock_guard lock(service.mutex);
    service.calls.Clear();
    service.allowed.reset();
    service.initialized = false;
    service.pushEnabled = false;
    service.initializedListeners.clear();
    // Forgets the list in memory only; the saved file stays, and the next use reads it again. The
    // listener counter is not restarted either, so an id from before the reset cannot remove a
    // newer listener.
    service.pending.reset();
    service.loadedFrom.clear();
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { LocalNotifications::Reset(); }};
}  // namespace

}  // namespace platform::notification
