/*
 * Holds the figures of one ad impression in public fields and formats them as text; only the ad
 * format sits behind a setter and a checked getter.
 */
#include "services/analytics/AdRevenue.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/NumberFormat.h"

namespace VirovIvevez {

const char* ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
        case AdType::Banner: return "Banner";
    }
    return "Unknown";
}

AdRevenue::AdRevenue(double revenue, std::string currencyCode, std::string adNetwork,
                     VirovIvevez::AdType adType, std::string adUnitId, std::string adPlacementId,
                     std::string revenuePrecision)
    : Revenue(revenue),
      CurrencyCode(std::move(currencyCode)),
      AdNetwork(std::move(adNetwork)),
      AdType(adType),
      AdUnitId(std::move(adUnitId)),
      AdPlacementId(std::move(adPlacementId)),
      RevenuePrecision(std::move(revenuePrecision)) {}

const std::string& AdRevenue::AdFormat() const {
    if (adForamt.empty()) throw std::logic_error("AdFormat must not be null or empty.");
    return adForamt;
}

// The free ToString needs its namespace here because this member hides it. A revenue of 0.5 in USD
// from network Net, for a banner with precision exact, gives "0.5USD - Net:Banner (exact)".
std::string AdRevenue::ToString() const {
    return fmt::format("{}{} - {}:{} ({})", NumberFormat::Format(Revenue, "0.####"), CurrencyCode, AdNetwork,
                       VirovIvevez::ToString(AdType), RevenuePrecision);
}

}  // namespace VirovIvevez
