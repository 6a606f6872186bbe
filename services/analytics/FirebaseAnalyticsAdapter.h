// FirebaseAnalyticsAdapter: events for the Firebase-style analytics SDK. Each waits up to 30 seconds of game
// time for the SDK to be ready (AnalyticsServices) and is dropped without a word when it is not; so the
// events of a run without analytics consent all drop. Parameters are typed by the key's declared types:
// integers and booleans as 64-bit integers, floats and doubles as doubles, the rest as texts.
#pragma once

#include <memory>
#include <vector>

#include "platform/firebase/FirebaseAnalytics.h"
#include "services/analytics/FilteredAnalyticsAdapter.h"

namespace VirovIvevez {

class FirebaseAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    static constexpr float ReadyTimeoutSeconds = 30;

    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    // Takes every event.
    static std::unique_ptr<FirebaseAnalyticsAdapter> CreateDefault();

    // The SDK's parameters for the values. A value that is missing, or that its declared type cannot take,
    // throws std::invalid_argument naming the parameter: the event is not sent.
    static std::vector<platform::firebase::Parameter> ToParameters(const IEventKey& key,
                                                                   const EventValues& values);

protected:
    void Send(const IEventKey& key, const EventValues& values) override;
};

}  // namespace VirovIvevez
