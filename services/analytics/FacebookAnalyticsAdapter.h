// FacebookAnalyticsAdapter: events for the Facebook-style app-events SDK, renamed to the SDK's standard
// events and parameters where there is one (EventNameMap, ParameterNameMap). Booleans go as the integers
// 1 and 0; a score goes as the event's value to sum too; a rating carries its maximum, 5.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "services/analytics/FilteredAnalyticsAdapter.h"

namespace VirovIvevez {

class FacebookAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    // Takes every event.
    static std::unique_ptr<FacebookAnalyticsAdapter> CreateDefault();

    static const std::map<std::string, std::string>& EventNameMap();
    static const std::map<std::string, std::string>& ParameterNameMap();
    static const std::set<std::string>& ParamToSum();

protected:
    void Send(const IEventKey& key, const EventValues& values) override;
};

}  // namespace VirovIvevez
