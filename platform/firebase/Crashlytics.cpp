/*
 * Holds the crash-collection switch and the user id, and records each change. The setters update
 * the shared state under its mutex, release it, then append the JSON line; the getters return
 * copies taken under the same mutex.
 */
#include "platform/firebase/Crashlytics.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "platform/SdkRecord.h"

namespace platform::firebase {
namespace {

SdkRecord& Record() {
    static SdkRecord record("crashlytics");
    return record;
}

struct State {
    std::mutex mutex;
    bool collectionEnabled = true;
    // Absent until SetUserId is called; an empty id passed to it is stored as a present, empty
    // string.
    std::optional<std::string> userId;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void Crashlytics::SetCrashlyticsCollectionEnabled(bool enabled) {
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        state.collectionEnabled = enabled;
    }
    Record().Append({{"call", "setCrashlyticsCollectionEnabled"}, {"enabled", enabled}});
}

void Crashlytics::SetUserId(std::string_view id) {
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        // Copied into an owned string, because the caller's view may not outlive the call.
        state.userId = std::string(id);
    }
    Record().Append({{"call", "setUserId"}, {"id", id}});
}

bool Crashlytics::CollectionEnabled() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.collectionEnabled;
}

std::optional<std::string> Crashlytics::UserId() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.userId;
}

// Restores the same defaults as State's initialisers, so a change to one must be made in the
// other; recorded lines stay.
void Crashlytics::Reset() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.collectionEnabled = true;
    state.userId.reset();
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { Crashlytics::Reset(); }};
}  // namespace

}  // namespace platform::firebase
