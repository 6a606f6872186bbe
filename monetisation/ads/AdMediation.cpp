/*
 * Turns a network's reports into flag changes and events, and supplies the base behaviour for
 * start-up, id clean-up and copying. A network report enters through an emit method, which updates
 * the format's loaded and shown flags where the report changes them, then raises the matching
 * event on the same thread. The flags change first, so a subscriber that queries the mediation
 * from its handler already sees the new state.
 */
#include "monetisation/ads/AdMediation.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/IOUtility.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/ads/ApplovinAdMediation.h"
#include "monetisation/ads/MopubAdMediation.h"

namespace VirovIvevez {

// An unset id leaves its slot blank: ids "a", "b" and an empty one give "SDK [B:a, I:b, R:]".
std::string AdMediation::ToString() const {
    return fmt::format("SDK [B:{}, I:{}, R:{}]", BannerId, InterstitialId, RewardedVideoId);
}

// The manager is notified inside this call, so an override that starts a real SDK has to make this
// report itself once it is ready.
void AdMediation::InitSdk() { AdManager::Instance().SetInitedAdMediation(); }

void AdMediation::Trim() {
    BannerId = std::string(IOUtility::Trim(BannerId));
    InterstitialId = std::string(IOUtility::Trim(InterstitialId));
    RewardedVideoId = std::string(IOUtility::Trim(RewardedVideoId));
}

// The copy starts with clear flags and no subscribers, so whoever uses it must subscribe again.
// AdmobOpenbidding (30), for example, reaches the default branch and yields null, which callers
// must handle.
std::unique_ptr<AdMediation> AdMediation::Clone() const {
    switch (Type) {
        case AdMediationType::ApplovinMax: return CloneAs<ApplovinAdMediation>();
        case AdMediationType::MopubWaterfall: return CloneAs<MopubAdMediation>();
        default: break;
    }
    engine::Log::Error("Unsupported AdMediation Type");
    return nullptr;
}

// A loaded banner counts as shown at once, as banners have no separate shown report.
void AdMediation::EmitBannerLoadedEvent(const std::string& unitId) {
    IsBannerLoaded = true;
    IsBannerShown = true;
    OnBannerLoaded.Raise(unitId);
}

void AdMediation::EmitBannerClickedEvent(const std::string& unitId) { OnBannerClicked.Raise(unitId); }

void AdMediation::EmitBannerRevenuePaid(const std::string& unitId, const AdRevenue& revenue) {
    OnBannerRevenuePaid.Raise(unitId, revenue);
}

void AdMediation::EmitBannerFailedEvent(const std::string& unitId, const std::string& error) {
    IsBannerLoaded = false;
    IsBannerShown = false;
    // Runs before the event, so a banner that a subscriber requests from its handler is not torn
    // down afterwards.
    DestroyBanner();
    OnBannerFailed.Raise(unitId, error);
}

void AdMediation::EmitInterstitialLoadedEvent(const std::string& unitId) {
    isInterstitialLoaded = true;
    OnInterstitialLoaded.Raise(unitId);
}

// The loaded flag stays set while the ad is on screen; the hidden or failure report clears it.
void AdMediation::EmitInterstitialShownEvent(const std::string& unitId) {
    IsInterstitialShown = true;
    OnInterstitialShown.Raise(unitId);
}

void AdMediation::EmitInterstitialClickedEvent(const std::string& unitId) {
    OnInterstitialClicked.Raise(unitId);
}

void AdMediation::EmitInterstitialHiddenEvent(const std::string& unitId) {
    isInterstitialLoaded = false;
    IsInterstitialShown = false;
    OnInterstitialHidden.Raise(unitId);
}

void AdMediation::EmitInterstitialRevenuePaid(const std::string& unitId, const AdRevenue& revenue) {
    OnInterstitialRevenuePaid.Raise(unitId, revenue);
}

void AdMediation::EmitInterstitialFailedEvent(const std::string& unitId, const std::string& error) {
    isInterstitialLoaded = false;
    IsInterstitialShown = false;
    OnInterstitialFalied.Raise(unitId, error);
}

// Clears the same flags as a failed load, but raises its own event so that subscribers can tell
// the two failures apart.
void AdMediation::EmitInterstitialFailedToPlayEvent(const std::string& unitId, const std::string& error) {
    isInterstitialLoaded = false;
    IsInterstitialShown = false;
    OnInterstitialFailedToPlay.Raise(unitId, error);
}

void AdMediation::EmitRewardedAdLoadedEvent(const std::string& unitId) {
    isRewardedAdLoaded = true;
    OnRewardedAdLoaded.Raise(unitId);
}

void AdMediation::EmitRewardedAdShownEvent(const std::string& unitId) {
    IsRewardedAdShown = true;
    OnRewardedAdShown.Raise(unitId);
}

void AdMediation::EmitRewardedAdClickedEvent(const std::string& unitId) { OnRewardedAdClicked.Raise(unitId); }

void AdMediation::EmitRewardedAdHiddenEvent(const std::string& unitId) {
    isRewardedAdLoaded = false;
    IsRewardedAdShown = false;
    OnRewardedAdHidden.Raise(unitId);
}

// Leaves both flags alone: earning the reward does not end the ad, which still counts as shown
// until it is hidden or fails.
void AdMediation::EmitRewardedAdReceivedRewardEvent(const std::string& unitId, const AdReward& reward) {
    OnRewardedAdReceivedReward.Raise(unitId, reward);
}

void AdMediation::EmitRewardedAdRevenuePaid(const std::string& unitId, const AdRevenue& revenue) {
    OnRewardedAdRevenuePaid.Raise(unitId, revenue);
}

void AdMediation::EmitRewardedAdFailedEvent(const std::string& unitId, const std::string& error) {
    isRewardedAdLoaded = false;
    IsRewardedAdShown = false;
    OnRewardedAdFailed.Raise(unitId, error);
}

void AdMediation::EmitRewardedAdFailedToPlayEvent(const std::string& unitId, const std::string& error) {
    isRewardedAdLoaded = false;
    IsRewardedAdShown = false;
    OnRewardedAdFailedToPlay.Raise(unitId, error);
}

}  // namespace VirovIvevez
