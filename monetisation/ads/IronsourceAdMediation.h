// IronsourceAdMediation: the id record of a network configured by its app key alone (its ad units need no
// ids). It asks for the game's own banner backdrop and overrides no format operation, so nothing ever loads
// under it and it never reports readiness.
#pragma once

#include <string>

#include "monetisation/ads/AdMediation.h"

namespace VirovIvevez {

class IronsourceAdMediation : public AdMediation {
public:
    static constexpr const char* NeedlessId = "NEEDLESS_TO_SET";

    IronsourceAdMediation() {
        Type = AdMediationType::IronsouceWaterfall;
        ShouldShowVelmoraBannerBackground = true;
        BannerId = InterstitialId = RewardedVideoId = NeedlessId;
    }

    const char* ClassName() const override { return "IronsourceAdMediation"; }
    void InitSdk() override {}
    std::unique_ptr<AdMediation> Clone() const override {
        auto copy = CloneAs<IronsourceAdMediation>();
        static_cast<IronsourceAdMediation&>(*copy).IronsourceAppKey = IronsourceAppKey;
        return copy;
    }

    std::string IronsourceAppKey;
};

}  // namespace VirovIvevez
