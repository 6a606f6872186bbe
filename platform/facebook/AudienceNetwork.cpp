/*
 * Records the data-processing options and keeps the latest set for reading back. Both public
 * overloads go through Set, which writes the JSON line, then replaces the current options and
 * raises the call count under one lock.
 */
#include "platform/facebook/AudienceNetwork.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "platform/SdkRecord.h"

namespace platform::facebook {
namespace {

SdkRecord& Record() {
    static SdkRecord record("audiencenetwork");
    return record;
}

struct State {
    std::mutex mutex;
    std::optional<DataProcessingOptions> current;
    int calls = 0;
};

State& Shared() {
    static State state;
    return state;
}

void Set(DataProcessingOptions options) {
    nlohmann::ordered_json line = {{"call", "setDataProcessingOptions"}, {"options", options.options}};
    // Tests whether a country was given, not its value: a call with 0, 0 records both fields as 0,
    // while the short form leaves them out.
    if (options.country) line["country"] = *options.country;
    if (options.state) line["state"] = *options.state;
    Record().Append(line);
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    // Moved only after the JSON line has been built from the same options.
    state.current = std::move(options);
    ++state.calls;
}

}  // namespace

// The empty braces become absent optionals, so this call differs from one that passes 0, 0.
void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& options) { Set({options, {}, {}}); }

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    Set({options, country, state});
}

std::optional<DataProcessingOptions> AdSettings::Current() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.current;
}

int AdSettings::Calls() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.calls;
}

void AdSettings::Reset() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.current.reset();
    state.calls = 0;
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { AdSettings::Reset(); }};
}  // namespace

}  // namespace platform::facebook
