/*
 * Formats an event as its name followed by name=value pairs and logs it, accepting every key
 * because no filter is consulted.
 */
#include "services/analytics/LogAnalyticsAdapter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace VirovIvevez {

bool LogAnalyticsAdapter::SendBoxedEvent(const IEventKey& key, const EventValues& values) {
    std::string text = fmt::format("AnalyticsEvent:{0}", key.EventName());
    const auto& names = key.ParameterNames();
    // Stops at the shorter list, so surplus values or names are left out.
    for (std::size_t i = 0; i < values.size() && i < names.size(); ++i) {
        text += ", ";
        text += fmt::format("{0}={1}", names[i], ToText(values[i]));
    }
    engine::Log::Info(text);
    return true;
}

}  // namespace VirovIvevez
