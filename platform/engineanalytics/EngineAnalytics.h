// Stand-in for the engine's own analytics service: custom events with an optional map of values. Every
// call is one JSON line in <data>/sdk/engine-analytics.jsonl (platform/SdkRecord.h) and, for tests, one
// entry in a bounded in-memory tail.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::engineanalytics {

using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
using EventData = std::map<std::string, Value>;

enum class AnalyticsResult { Ok, NotInitialized, AnalyticsDisabled, TooManyItems, InvalidData };

struct CustomEventCall {
    std::string name;
    std::optional<EventData> data;  // absent for the name-only call

    bool operator==(const CustomEventCall&) const = default;
};

class Analytics {
public:
    static AnalyticsResult CustomEvent(std::string_view name);
    static AnalyticsResult CustomEvent(std::string_view name, const EventData& eventData);

    // Tests: the newest calls, oldest first.
    static std::vector<CustomEventCall> Events();
    static void Reset();
};

}  // namespace platform::engineanalytics
