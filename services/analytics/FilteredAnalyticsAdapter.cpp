/*
 * Asks the filters in order and stops at the first that accepts, skipping null entries; false
 * means Send was not called.
 */
#include "services/analytics/FilteredAnalyticsAdapter.h"

namespace VirovIvevez {

bool FilteredAnalyticsAdapter::SendBoxedEvent(const IEventKey& key, const EventValues& values) {
    for (const auto& filter : filters) {
        if (filter && filter->IsTargetEventKey(key)) {
            Send(key, values);
            return true;
        }
    }
    return false;
}

}  // namespace VirovIvevez
