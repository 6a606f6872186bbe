// MopubAdMediation: the id record of a waterfall network this game no longer ships an SDK for. It asks for
// the game's own banner backdrop and overrides no format operation, so nothing ever loads under it.
#pragma once

#include <optional>
#include <string>

#include "monetisation/ads/AdMediation.h"

namespace VirovIvevez {

class MopubAdMediation : public AdMediation {
public:
    MopubAdMediation() { Type = AdMediationType::MopubWaterfall; }

    const char* ClassName() const override { return "MopubAdMediation"; }
    // Only asks for the backdrop; the network never reports readiness.
    void InitSdk() override { ShouldShowVelmoraBannerBackground = true; }
    std::unique_ptr<AdMediation> Clone() const override { return CloneAs<MopubAdMediation>(); }

    // The first id set among the formats the ad manager uses (banner, interstitial, rewarded video); none,
    // with an error line, when there is none.
    std::optional<std::string> GetAnyId() const;
};

}  // namespace VirovIvevez
