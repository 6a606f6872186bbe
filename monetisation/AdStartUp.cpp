#include "monetisation/AdStartUp.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/RuntimeInitializer.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/consent/ConsentManager.h"
#include "monetisation/consent/ConsentTemplates.h"
#include "monetisation/consent/FacebookConsentSetter.h"
#include "monetisation/consent/SensitiveResion.h"
#include "monetisation/crosspromotion/CrossPromotionAdManager.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace VirovIvevez {

void RegisterAdStartUpSteps() {
    // The attribution milestones count the impressions, and sit in a layer below the ad manager.
    // Letting go only silences the listener: the milestones may outlive the ad manager at exit, when
    // reaching back into it would touch a manager already gone.
    AdjustEventManager::SetAdImpressionSource([](AdjustEventManager::ImpressionListener listener) {
        auto listening = std::make_shared<bool>(true);
        AdManager::Instance().AdImpressionEvent.AddListener(
            [listener, listening](AdManager&, const AdImpressionEventArgs& args) {
                if (*listening) listener(args.Type, args.Count);
            });
        return std::function<void()>([listening] { *listening = false; });
    });
    // Ad revenue goes to Firebase too when the ad manager's settings say so, named by its mediation.
    AnalyticsServices::SetAdRevenueFirebaseSource([]() -> std::optional<std::string> {
        auto& ads = AdManager::Instance();
        if (!ads.SendAdRevenueToFirebase()) return std::nullopt;
        return ads.GetAdMediationNameForFirebase();
    });
    // The attribution's measurement follows the player's answer, as analytics does.
    AdjustEventManager::SetMeasurementConsentSource(
        [] { return ConsentManager::Instance().IsAnalyticsConsented(); });
    AnalyticsServices::SetFacebookConsentSetter(
        [](bool consent) { FacebookConsentSetter::SetConsent(consent); });
    RegisterConsentTemplates();
    // The remote configuration's AB-test fetch starts when the consent flow allows it, and it asks the
    // consent's regions whether the player's is one where its service must hold back.
    ConsentManager::SetRemoteConfigStart(
        [](bool forced) { RemoteConfigManager::Instance().FetchAsyncAndActivateForABTest(forced); });
    RemoteConfigManager::SetGoogleSensitiveRegionCheck(
        [] { return SensitiveResion::IsInGoogleSensitiveRegion(); });
    // The consent flow asks the player where the region requires it, then starts ads, analytics and the
    // remote configuration.
    RuntimeInitializer::SetStep(RuntimeInitializer::Step::ConsentManager, [] { ConsentManager::Init(); });
    RuntimeInitializer::UseManager<CrossPromotionAdManager>(
        RuntimeInitializer::Step::CrossPromotionAdManager);
}

}  // namespace VirovIvevez
