// TenjinAnalyticsAdapter: an attribution adapter that takes the milestone events and sends nothing. No
// build's manager adds it.
#pragma once

#include <memory>
#include <vector>

#include "services/analytics/FilteredAnalyticsAdapter.h"

namespace VirovIvevez {

class TenjinAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    TenjinAnalyticsAdapter() = default;
    // Takes exactly these key objects.
    explicit TenjinAnalyticsAdapter(const std::vector<const IEventKey*>& keys);
    // Takes "play_10_times", "ad_impression_5_times" and "stage_first_end", by name.
    static std::unique_ptr<TenjinAnalyticsAdapter> CreateDefault();

protected:
    void Send(const IEventKey&, const EventValues&) override {}
};

}  // namespace VirovIvevez
