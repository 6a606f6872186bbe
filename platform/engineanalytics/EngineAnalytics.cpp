/*
 * Records custom analytics events twice: as a JSON line for the log and as a typed entry that
 * Events returns. Both CustomEvent overloads write the line first, then push the entry, and report
 * Ok without checking the name or the data.
 */
#include "platform/engineanalytics/EngineAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::engineanalytics {
namespace {

SdkRecord& Record() {
    static SdkRecord record("engine-analytics");
    return record;
}

RecordedCalls<CustomEventCall>& Logged() {
    static RecordedCalls<CustomEventCall> calls;
    return calls;
}

// Keeps the value but not its C++ kind: an int32 5 and an int64 5 both become 5. The typed entry
// in the tail still tells them apart.
nlohmann::ordered_json ToJson(const Value& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return held;
            }
        },
        value);
}

}  // namespace

AnalyticsResult Analytics::CustomEvent(std::string_view name) {
    Record().Append({{"call", "customEvent"}, {"name", name}});
    // nullopt marks the name-only call, so it does not compare equal to a call with an empty map.
    Logged().Push({std::string(name), std::nullopt});
    return AnalyticsResult::Ok;
}

AnalyticsResult Analytics::CustomEvent(std::string_view name, const EventData& eventData) {
    nlohmann::ordered_json line = {{"call", "customEvent"}, {"name", name}};
    // Made an object up front so that an empty map is recorded as {} and not as null.
    line["data"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : eventData) line["data"][key] = ToJson(value);
    Record().Append(line);
    Logged().Push({std::string(name), eventData});
    return AnalyticsResult::Ok;
}

std::vector<CustomEventCall> Analytics::Events() { return Logged().Snapshot(); }
void Analytics::Reset() { Logged().Clear(); }

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { Analytics::Reset(); }};
}  // namespace

}  // namespace platform::engineanalytics
