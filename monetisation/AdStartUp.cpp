#include "monetisation/AdStartUp.h"

#include <functional>

#include "framework/RuntimeInitializer.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/consent/ConsentManager.h"
#include "services/analytics/AdjustEventManager.h"

namespace VirovIvevez {

void RegisterAdStartUpSteps() {
    // The attribution milestones count the impressions, and sit in a layer below the ad manager.
    AdjustEventManager::SetAdImpressionSource([](AdjustEventManager::ImpressionListener listener) {
        const int id = AdManager::Instance().AdImpressionEvent.AddListener(
            [listener](AdManager&, const AdImpressionEventArgs& args) { listener(args.Type, args.Count); });
        return std::function<void()>([id] { AdManager::Instance().AdImpressionEvent.RemoveListener(id); });
    });
    // The consent flow takes this step over: it asks the player first, then starts ads and analytics.
    RuntimeInitializer::SetStep(RuntimeInitializer::Step::ConsentManager, [] { ConsentManager::Init(); });
}

}  // namespace VirovIvevez
