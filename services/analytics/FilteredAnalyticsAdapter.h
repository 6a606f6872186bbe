// FilteredAnalyticsAdapter: a service adapter that takes an event when one of its filters accepts the key,
// and then sends it once. Without filters it takes nothing.
#pragma once

#include <vector>

#include "services/analytics/AnalyticsAdapter.h"
#include "services/analytics/EventKeyFilter.h"

namespace VirovIvevez {

class FilteredAnalyticsAdapter : public AnalyticsAdapter {
public:
    FilteredAnalyticsAdapter() = default;
    explicit FilteredAnalyticsAdapter(std::vector<EventKeyFilterPtr> filters) : filters(std::move(filters)) {}

    template <typename... Filters>
    void AddFilter(Filters... added) {
        (filters.push_back(std::move(added)), ...);
    }
    const std::vector<EventKeyFilterPtr>& Filters() const { return filters; }

protected:
    bool SendBoxedEvent(const IEventKey& key, const EventValues& values) final;
    // An error thrown here goes up to the manager, which reports it and goes on with its other adapters.
    virtual void Send(const IEventKey& key, const EventValues& values) = 0;

private:
    std::vector<EventKeyFilterPtr> filters;
};

}  // namespace VirovIvevez
