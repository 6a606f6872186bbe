// AdmobAdMediation: the id record of an open-bidding network this game ships no SDK for. It asks for the
// game's own banner backdrop and overrides no format operation, so nothing ever loads under it and it never
// reports readiness.
#pragma once

#include "monetisation/ads/AdMediation.h"

namespace VirovIvevez {

class AdmobAdMediation : public AdMediation {
public:
    AdmobAdMediation() {
        Type = AdMediationType::AdmobOpenbidding;
        ShouldShowVelmoraBannerBackground = true;
    }

    const char* ClassName() const override { return "AdmobAdMediation"; }
    void InitSdk() override {}
    std::unique_ptr<AdMediation> Clone() const override { return CloneAs<AdmobAdMediation>(); }
};

}  // namespace VirovIvevez
