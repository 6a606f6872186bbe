// AnalyticsAdapter: the typed sends every analytics target offers. A send boxes the values, in the key's
// parameter order, and hands them to SendBoxedEvent, which each target implements; the result says whether
// the target took the event.
//
//   manager.SendEvent(DefaultEventKeys::PostBestScoreKey, 120);
#pragma once

#include <string>

#include "services/analytics/EventKey.h"

namespace VirovIvevez {

class IAdapter {
public:
    virtual ~IAdapter() = default;
};

class AnalyticsAdapter : public IAdapter {
public:
    // The values' types are the key's, checked by the compiler.
    template <EventParameterType... Ts>
    bool SendEvent(const EventKey<Ts...>& key, EventArgument<Ts>... values) {
        return SendBoxedEvent(key, EventValues{BoxEventValue<Ts>(std::move(values))...});
    }

protected:
    friend class AnalyticsManager;  // hands one event to each of its adapters

    // values holds one entry per parameter of the key, in order; it is not kept after the call.
    virtual bool SendBoxedEvent(const IEventKey& key, const EventValues& values) = 0;
};

// The text form of a value, as logs and text parameters show it: "True"/"False", decimal numbers, the text
// itself, and an empty text for a missing value.
std::string ToText(const EventValue& value);

}  // namespace VirovIvevez
