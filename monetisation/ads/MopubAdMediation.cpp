/*
 * Finds one usable ad unit id by asking the ad manager which formats are in use; a format whose id
 * is empty is passed over, so a later one can still supply it.
 */
#include "monetisation/ads/MopubAdMediation.h"

#include "engine/core/Log.h"
#include "monetisation/ads/AdManager.h"

namespace VirovIvevez {

std::optional<std::string> MopubAdMediation::GetAnyId() const {
    const auto& manager = AdManager::Instance();
    if (manager.UsesBanner() && !BannerId.empty()) return BannerId;
    if (manager.UsesInterstitial() && !InterstitialId.empty()) return InterstitialId;
    if (manager.UsesRewardBasedVideo() && !RewardedVideoId.empty()) return RewardedVideoId;
    engine::Log::Error("MopubAdMediation: no ad unit id is set for the formats in use");
    return std::nullopt;
}

}  // namespace VirovIvevez
