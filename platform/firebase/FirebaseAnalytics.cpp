/*
 * Records analytics calls and runs a configurable dependency check whose answer comes back on
 * another thread. Events go to the JSON record and a typed tail, while the user id and properties
 * sit behind one mutex and the check's settings and count behind another.
 * CheckAndFixDependenciesAsync copies those settings before starting its thread, so the worker
 * touches no shared state of this code. Each class has its own Reset, and both run when the host's
 * state is reset.
 */
#include "platform/firebase/FirebaseAnalytics.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::firebase {
namespace {

SdkRecord& Record() {
    static SdkRecord record("firebase-analytics");
    return record;
}

RecordedCalls<LoggedEvent>& Logged() {
    static RecordedCalls<LoggedEvent> calls;
    return calls;
}

// Kept for reading back only: LogEvent does not consult it, so events are recorded while
// collection is off.
std::atomic<bool> collectionEnabled{true};

// The user's identity as the SDK holds it. Set on the main thread, but read by tests from anywhere.
struct User {
    std::mutex mutex;
    std::optional<std::string> id;
    std::map<std::string, std::string> properties;
};

User& CurrentUser() {
    static User user;
    return user;
}

struct DependencyCheck {
    std::mutex mutex;
    // The answer and the delay apply to checks started after they are set; one already under way
    // keeps its copies.
    DependencyStatus status = DependencyStatus::Available;
    std::chrono::milliseconds delay{0};
    int started = 0;
};

DependencyCheck& Check() {
    static DependencyCheck check;
    return check;
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; a new enumerator needs its own case or it
    // is recorded as "?".
    return "?";
}

// A parameter "score" holding the integer 12 becomes {"name": "score", "type": "long", "value":
// 12}. The type field keeps an integer and a double apart for whoever reads the record.
nlohmann::ordered_json ToJson(const Parameter& parameter) {
    nlohmann::ordered_json line = {{"name", parameter.name}};
    std::visit(
        [&line](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int64_t>) line["type"] = "long";
            if constexpr (std::is_same_v<T, double>) line["type"] = "double";
            if constexpr (std::is_same_v<T, std::string>) line["type"] = "string";
            line["value"] = value;
        },
        parameter.value);
    return line;
}

}  // namespace

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json line = {{"call", "logEvent"}, {"name", name}};
    // An array keeps the caller's order and repeated names, and an event without parameters
    // records [] and not null.
    line["parameters"] = nlohmann::ordered_json::array();
    for (const auto& parameter : parameters) line["parameters"].push_back(ToJson(parameter));
    Record().Append(line);
    Logged().Push({std::string(name), parameters});
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    Record().Append({{"call", "setAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void FirebaseAnalytics::SetUserId(std::string_view id) {
    {
        auto& user = CurrentUser();
        std::lock_guard lock(user.mutex);
        user.id = std::string(id);
    }
    Record().Append({{"call", "setUserId"}, {"id", id}});
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    {
        auto& user = CurrentUser();
        std::lock_guard lock(user.mutex);
        user.properties[std::string(name)] = std::string(value);
    }
    Record().Append({{"call", "setUserProperty"}, {"name", name}, {"value", value}});
}

std::vector<LoggedEvent> FirebaseAnalytics::Events() { return Logged().Snapshot(); }
bool FirebaseAnalytics::CollectionEnabled() { return collectionEnabled; }

std::optional<std::string> FirebaseAnalytics::UserId() {
    auto& user = CurrentUser();
    std::lock_guard lock(user.mutex);
    return user.id;
}

std::map<std::string, std::string> FirebaseAnalytics::UserProperties() {
    auto& user = CurrentUser();
    std::lock_guard lock(user.mutex);
    return user.properties;
}

void FirebaseAnalytics::Reset() {
    Logged().Clear();
    collectionEnabled = true;
    auto& user = CurrentUser();
    // Taken after the tail and the flag are cleared, as neither of them is guarded by this mutex.
    std::lock_guard lock(user.mutex);
    user.id.reset();
    user.properties.clear();
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) {
    DependencyStatus status;
    std::chrono::milliseconds delay;
    {
        auto& check = Check();
        std::lock_guard lock(check.mutex);
        status = check.status;
        delay = check.delay;
        // Counted at the start, so the number includes checks still waiting and those without a
        // completion.
        ++check.started;
    }
    // Records the answer when the check is requested, before the delay has passed and the
    // completion has seen it.
    Record().Append({{"call", "checkAndFixDependenciesAsync"}, {"answer", ToString(status)}});
    // With no completion there is nobody to tell, so no thread is started.
    if (!completion) return;
    // Detached like the SDK's task: nothing waits for it, and the completion owns what it touches.
    std::thread([status, delay, completion = std::move(completion)] {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        // Runs with no lock held, so it may start another check. It must not throw: an exception
        // that leaves a std::thread ends the process.
        completion(status);
    }).detach();
}

int FirebaseApp::DependencyChecks() {
    auto& check = Check();
    std::lock_guard lock(check.mutex);
    return check.started;
}

void FirebaseApp::SetDependencyCheck(DependencyStatus status, std::chrono::milliseconds delay) {
    auto& check = Check();
    std::lock_guard lock(check.mutex);
    check.status = status;
    check.delay = delay;
}

// Does not stop workers already started; their completions still run with the status they copied.
void FirebaseApp::Reset() {
    auto& check = Check();
    std::lock_guard lock(check.mutex);
    check.status = DependencyStatus::Available;
    check.delay = std::chrono::milliseconds{0};
    check.started = 0;
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] {
    FirebaseAnalytics::Reset();
    FirebaseApp::Reset();
}};
}  // namespace

}  // namespace platform::firebase
