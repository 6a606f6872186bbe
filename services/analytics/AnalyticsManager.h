// AnalyticsManager: the one way analytics events leave the game. A send goes to every adapter in turn: the
// log always, then the Firebase-style SDK, and in a release build the Facebook-style SDK and the engine's
// own service too. An adapter that fails is reported and skipped; the others still get the event.
//
//   AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PostBestScoreKey, 120);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsAdapter.h"

namespace VirovIvevez {

class AdRevenue;
struct AdjustPurchase;

class AnalyticsManager final : public AnalyticsAdapter {
public:
    // Made on first use with the adapters of the running build (development or release).
    static AnalyticsManager& Instance();
    // The next Instance is made afresh, for the build flag as it is then; the end of each host does this.
    static void ResetForTests();

    // The adapters of a development or of a release build.
    explicit AnalyticsManager(bool developmentBuild);
    // Exactly these adapters (tests); Activate then acts as in the given build.
    AnalyticsManager(std::vector<std::unique_ptr<IAdapter>> adapters, bool developmentBuild);

    // Starts the SDKs behind the adapters with the user's analytics consent; called once per run by the
    // consent flow. A release build also starts the attribution service, whatever the consent.
    void Activate(bool active);

    // One paid ad impression, from the ad manager; forwarded to the analytics services.
    void SendAdRevenueEvent(const AdRevenue& revenue);
    // One granted purchase with the store's receipt, from the purchase flow; forwarded to the analytics
    // services.
    void SendPurchaseEvent(const AdjustPurchase& product, const std::string& receipt);

    const std::vector<std::unique_ptr<AnalyticsAdapter>>& Adapters() const { return adapters; }

protected:
    bool SendBoxedEvent(const IEventKey& key, const EventValues& values) override;

private:
    // Anything missing or not an AnalyticsAdapter is ignored.
    void AddAdapter(std::unique_ptr<IAdapter> adapter);
    // Takes out the first occurrence.
    void RemoveAdapter(const IAdapter* adapter);

    bool developmentBuild;
    std::vector<std::unique_ptr<AnalyticsAdapter>> adapters;
};

}  // namespace VirovIvevez
