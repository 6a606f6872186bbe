// AdRevenue: one paid ad impression, as an ad mediation reports it and the analytics services pass it on.
// It lives beside analytics, below the ad mediations that make it, so that analytics can take it without
// knowing about advertising.
#pragma once

#include <string>

namespace VirovIvevez {

enum class AdType : int { Interstitial = 0, Rewarded = 1, Banner = 2 };
const char* ToString(AdType type);  // the enumerator's name

class AdRevenue {
public:
    AdRevenue() = default;
    AdRevenue(double revenue, std::string currencyCode, std::string adNetwork, AdType adType,
              std::string adUnitId, std::string adPlacementId, std::string revenuePrecision);

    double Revenue = 0;
    std::string CurrencyCode;
    std::string AdNetwork;
    VirovIvevez::AdType AdType = VirovIvevez::AdType::Interstitial;
    std::string AdUnitId;
    std::string AdPlacementId;
    std::string RevenuePrecision;

    void SetAdFormat(std::string format) { adForamt = std::move(format); }
    // The SDK's name of the ad format. Throws std::logic_error "AdFormat must not be null or empty." when
    // none was set.
    const std::string& AdFormat() const;

    // "{0:0.####}{1} - {2}:{3} ({4})": at most four decimals, the currency straight after the amount.
    std::string ToString() const;

private:
    std::string adForamt;
};

}  // namespace VirovIvevez
