// ApplovinAdMediation: drives the MAX mediation SDK (the ad-network stand-in, platform/ads/AdNetwork.h). It
// turns the SDK's callbacks into the mediation events, with the SDK's errors prefixed "FailedToLoad:" or
// "FailedToPlay:" and every revenue in "USD". The SDK calls back on its worker thread; the ad manager hands
// the work to the main thread.
#pragma once

#include "monetisation/ads/AdMediation.h"

namespace VirovIvevez {

class ApplovinAdMediation : public AdMediation {
public:
    ApplovinAdMediation() { Type = AdMediationType::ApplovinMax; }

    const char* ClassName() const override { return "ApplovinAdMediation"; }
    std::unique_ptr<AdMediation> Clone() const override { return CloneAs<ApplovinAdMediation>(); }

    // Registers the callbacks, gives the SDK its key and starts it; readiness comes with the SDK's
    // initialised callback.
    void InitSdk() override;

    void InitBanner() override {}
    void LoadBanner(AdPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    bool IsInterstitialLoaded() const override;
    void InitInterstitial() override {}
    void LoadInterstitial() override;
    void ShowInterstitial() override;

    bool IsRewardedAdLoaded() const override;
    void InitRewardedAd() override {}
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;

    // The SDK's banner position for ours; a value outside ours is centred. The SDK numbers them 0, 1, 2, 3,
    // 6, 7, 8.
    static int ToSdkBannerPosition(AdPosition position);

private:
    void RegisterCallbacks();
};

}  // namespace VirovIvevez
