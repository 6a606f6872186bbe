/*
 * Turns a key and its values into the engine service's custom event, pairing names with values by
 * position.
 */
#include "services/analytics/EngineAnalyticsAdapter.h"

#include "platform/engineanalytics/EngineAnalytics.h"

namespace VirovIvevez {

namespace engineanalytics = platform::engineanalytics;

std::unique_ptr<EngineAnalyticsAdapter> EngineAnalyticsAdapter::CreateDefault() {
    return std::make_unique<EngineAnalyticsAdapter>(
        std::vector<EventKeyFilterPtr>{std::make_shared<AllFilter>()});
}

void EngineAnalyticsAdapter::Send(const IEventKey& key, const EventValues& values) {
    // An event without values uses the overload that takes no map.
    if (values.empty()) {
        engineanalytics::Analytics::CustomEvent(key.EventName());
        return;
    }
    engineanalytics::EventData data;
    const auto& names = key.ParameterNames();
    const std::size_t count = static_cast<std::size_t>(key.ParameterCount());
    // The shortest of the three lengths wins: two values for three names fill two entries.
    for (std::size_t i = 0; i < count && i < values.size() && i < names.size(); ++i) {
        // Two equal names would share one entry, and the later value would stay.
        data[names[i]] =
            std::visit([](const auto& held) -> engineanalytics::Value { return held; }, values[i]);
    }
    engineanalytics::Analytics::CustomEvent(key.EventName(), data);
}

}  // namespace VirovIvevez
