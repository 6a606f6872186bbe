/*
 * Sets up which events the adapter takes: by key object through the constructor, or by event name
 * through CreateDefault.
 */
#include "services/analytics/TenjinAnalyticsAdapter.h"

#include "services/analytics/DefaultEventKeys.h"

namespace VirovIvevez {

// Repeated pointers collapse in the set, and an empty list gives a filter that accepts no key.
TenjinAnalyticsAdapter::TenjinAnalyticsAdapter(const std::vector<const IEventKey*>& keys)
    : FilteredAnalyticsAdapter(
          {std::make_shared<EventKeyListFilter>(std::set<const IEventKey*>(keys.begin(), keys.end()))}) {}

std::unique_ptr<TenjinAnalyticsAdapter> TenjinAnalyticsAdapter::CreateDefault() {
    using Event = DefaultEventKeys::EventName;
    // Starts without filters, so the name filter added next is the only way in.
    auto adapter = std::make_unique<TenjinAnalyticsAdapter>();
    adapter->AddFilter(std::make_shared<EventNameFilter>(std::initializer_list<std::string>{
        std::string(Event::Play10Times), std::string(Event::AdImpression5Times),
        std::string(Event::ClearStageFirst)}));
    return adapter;
}

}  // namespace VirovIvevez
