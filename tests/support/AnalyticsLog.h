// The analytics events as the log adapter writes them: "AnalyticsEvent:" lines in the captured log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

// The events written since the last call, each as "name, parameter=value, ...", and the capture emptied.
inline std::vector<std::string> TakeAnalyticsEvents(LogCapture& log) {
    std::vector<std::string> events;
    const std::string prefix = "AnalyticsEvent:";
    for (const auto& entry : log.Entries())
        if (entry.message.starts_with(prefix)) events.push_back(entry.message.substr(prefix.size()));
    log.Clear();
    return events;
}

}  // namespace engine::testing
