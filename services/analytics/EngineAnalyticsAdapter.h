// EngineAnalyticsAdapter: events for the engine's own analytics service, as custom events with a map from
// parameter name to value. The service's answer is not read.
#pragma once

#include <memory>

#include "services/analytics/FilteredAnalyticsAdapter.h"

namespace VirovIvevez {

class EngineAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    // Takes every event.
    static std::unique_ptr<EngineAnalyticsAdapter> CreateDefault();

protected:
    void Send(const IEventKey& key, const EventValues& values) override;
};

}  // namespace VirovIvevez
