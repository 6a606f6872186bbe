/*
 * Passes load, show and hide requests straight to the SDK under this record's unit ids, and turns
 * what the SDK reports back into events. InitSdk has to run first: it installs the callbacks
 * through which every result arrives, since the load and show calls here return nothing. Readiness
 * of full-screen ads is asked of the SDK each time, while the banner's state is kept in
 * IsBannerLoaded and IsBannerShown.
 */
#include "monetisation/ads/ApplovinAdMediation.h"

#include "engine/core/Log.h"
#include "monetisation/ads/AdManager.h"
#include "platform/ads/AdNetwork.h"
#include "services/analytics/AnalyticsServices.h"

namespace VirovIvevez {

namespace {

using platform::ads::AdInfo;
using platform::ads::AdNetwork;
using platform::ads::ErrorInfo;

AdRevenue ToRevenue(const AdInfo& info, AdType type) {
    // The SDK pays in US dollars whatever the account's currency.
    AdRevenue revenue(info.revenue, "USD", info.networkName, type, info.adUnitIdentifier, info.placement,
                      info.revenuePrecision);
    // The format is not among the constructor's arguments, so it is set on the finished record.
    revenue.SetAdFormat(info.adFormat);
    return revenue;
}

// The prefix tells a listener that gets only the text which stage failed: a message "No fill"
// becomes "FailedToLoad:No fill" here and "FailedToPlay:No fill" below.
std::string LoadError(const ErrorInfo& error) { return "FailedToLoad:" + error.message; }
std::string PlayError(const ErrorInfo& error) { return "FailedToPlay:" + error.message; }

}  // namespace

// The order matters: the callbacks and the key must be in place before Initialize, or the
// initialised callback, which reports readiness, could be missed. The backdrop is turned off
// because LoadBanner has the SDK colour the banner's background itself.
void ApplovinAdMediation::InitSdk() {
    ShouldShowVelmoraBannerBackground = false;
    RegisterCallbacks();
    AdNetwork::SetSdkKey(AdManager::Instance().maxSdkKey);
    AdNetwork::Initialize();
}

// Fills one Callbacks value and hands it over in a single call at the end. The ad lambdas capture
// this, so events come from the very object InitSdk was called on, not from a clone of it, and
// that object must stay at its address.
void ApplovinAdMediation::RegisterCallbacks() {
    const bool demo = AnalyticsServices::IsDemoBundleId();
    if (demo) AdNetwork::SetVerboseLogging(true);

    platform::ads::Callbacks callbacks;
    // The record lives as long as the ad manager's settings, which outlive every SDK callback of the run.
    callbacks.onSdkInitialized = [demo](const platform::ads::SdkConfiguration& configuration) {
        // demo was captured by value, as the local is gone when this runs. Demo builds open the
        // debugger first; readiness is reported in either case.
        if (demo) {
            engine::Log::Info("ConsentDialogState: {}",
                              platform::ads::ToString(configuration.consentDialogState));
            AdNetwork::ShowMediationDebugger();
        }
        AdManager::Instance().SetInitedAdMediation();
    };
    callbacks.onBannerLoaded = [this](const std::string& unit, const AdInfo&) {
        EmitBannerLoadedEvent(unit);
    };
    callbacks.onBannerClicked = [this](const std::string& unit, const AdInfo&) {
        EmitBannerClickedEvent(unit);
    };
    // Revenue has its own callback, apart from loading and clicking. The ad type is given here
    // because one ToRevenue serves all three formats.
    callbacks.onBannerRevenuePaid = [this](const std::string& unit, const AdInfo& info) {
        EmitBannerRevenuePaid(unit, ToRevenue(info, AdType::Banner));
    };
    callbacks.onBannerLoadFailed = [this](const std::string& unit, const ErrorInfo& error) {
        EmitBannerFailedEvent(unit, LoadError(error));
    };

    callbacks.onInterstitialLoaded = [this](const std::string& unit, const AdInfo&) {
        EmitInterstitialLoadedEvent(unit);
    };
    callbacks.onInterstitialDisplayed = [this](const std::string& unit, const AdInfo&) {
        EmitInterstitialShownEvent(unit);
    };
    callbacks.onInterstitialClicked = [this](const std::string& unit, const AdInfo&) {
        EmitInterstitialClickedEvent(unit);
    };
    callbacks.onInterstitialHidden = [this](const std::string& unit, const AdInfo&) {
        EmitInterstitialHiddenEvent(unit);
    };
    callbacks.onInterstitialRevenuePaid = [this](const std::string& unit, const AdInfo& info) {
        EmitInterstitialRevenuePaid(unit, ToRevenue(info, AdType::Interstitial));
    };
    callbacks.onInterstitialLoadFailed = [this](const std::string& unit, const ErrorInfo& error) {
        EmitInterstitialFailedEvent(unit, LoadError(error));
    };
    // A failure to display is kept apart from a failure to load: the ad had been requested and
    // loaded, so it gets its own event and prefix.
    callbacks.onInterstitialDisplayFailed = [this](const std::string& unit, const ErrorInfo& error,
                                                   const AdInfo&) {
        EmitInterstitialFailedToPlayEvent(unit, PlayError(error));
    };

    callbacks.onRewardedAdLoaded = [this](const std::string& unit, const AdInfo&) {
        EmitRewardedAdLoadedEvent(unit);
    };
    callbacks.onRewardedAdDisplayed = [this](const std::string& unit, const AdInfo&) {
        EmitRewardedAdShownEvent(unit);
    };
    callbacks.onRewardedAdClicked = [this](const std::string& unit, const AdInfo&) {
        EmitRewardedAdClickedEvent(unit);
    };
    callbacks.onRewardedAdHidden = [this](const std::string& unit, const AdInfo&) {
        EmitRewardedAdHiddenEvent(unit);
    };
    // The reward arrives apart from the hidden callback, so closing an ad does not by itself mean
    // that a reward was earned. The amount becomes a float, which holds whole numbers exactly up
    // to 16,777,216.
    callbacks.onRewardedAdReceivedReward = [this](const std::string& unit,
                                                  const platform::ads::Reward& reward, const AdInfo&) {
        EmitRewardedAdReceivedRewardEvent(unit, AdReward(reward.label, static_cast<float>(reward.amount)));
    };
    callbacks.onRewardedAdRevenuePaid = [this](const std::string& unit, const AdInfo& info) {
        EmitRewardedAdRevenuePaid(unit, ToRevenue(info, AdType::Rewarded));
    };
    callbacks.onRewardedAdLoadFailed = [this](const std::string& unit, const ErrorInfo& error) {
        EmitRewardedAdFailedEvent(unit, LoadError(error));
    };
    callbacks.onRewardedAdDisplayFailed = [this](const std::string& unit, const ErrorInfo& error,
                                                 const AdInfo&) {
        EmitRewardedAdFailedToPlayEvent(unit, PlayError(error));
    };
    // Nothing set above takes effect before this call; a callback added to the struct must be
    // filled in earlier.
    AdNetwork::SetCallbacks(std::move(callbacks));
}

// Maps by name, not by number, because the SDK's numbering skips 4 and 5: BottomLeft is 6 there,
// though it comes right after Centered in this switch.
int ApplovinAdMediation::ToSdkBannerPosition(AdPosition position) {
    using P = platform::ads::BannerPosition;
    switch (position) {
        case AdPosition::TopLeft: return static_cast<int>(P::TopLeft);
        case AdPosition::TopCenter: return static_cast<int>(P::TopCenter);
        case AdPosition::TopRight: return static_cast<int>(P::TopRight);
        case AdPosition::Centered: return static_cast<int>(P::Centered);
        case AdPosition::BottomLeft: return static_cast<int>(P::BottomLeft);
        case AdPosition::BottomCenter: return static_cast<int>(P::BottomCenter);
        case AdPosition::BottomRight: return static_cast<int>(P::BottomRight);
    }
    // Reached only by a number cast to AdPosition that matches no case. With no default label, a
    // compiler can still warn when a new position is left out above.
    return static_cast<int>(P::Centered);
}

// The colour is set after CreateBanner because it addresses the banner by its id. A new banner has
// no ad in it yet, so the loaded flag goes back to false.
void ApplovinAdMediation::LoadBanner(AdPosition position) {
    AdNetwork::CreateBanner(BannerId,
                            static_cast<platform::ads::BannerPosition>(ToSdkBannerPosition(position)));
    AdNetwork::SetBannerBackgroundColor(BannerId, AdManager::Instance().BannerBackgroundColor());
    IsBannerLoaded = false;
}

// The SDK is asked to show the banner even before an ad has loaded, but IsBannerShown is set only
// when there is one to see.
void ApplovinAdMediation::ShowBanner() {
    AdNetwork::ShowBanner(BannerId);
    if (IsBannerLoaded) IsBannerShown = true;
}

// Keeps the banner and both flags, so ShowBanner can bring it back without another LoadBanner.
void ApplovinAdMediation::HideBanner() { AdNetwork::HideBanner(BannerId); }

// Clearing both flags makes a second call do nothing until a banner has loaded again.
void ApplovinAdMediation::DestroyBanner() {
    if (!IsBannerLoaded) return;
    AdNetwork::DestroyBanner(BannerId);
    IsBannerLoaded = false;
    IsBannerShown = false;
}

// Asked of the SDK on every call rather than remembered, so it needs no updating when an ad is
// shown or expires.
bool ApplovinAdMediation::IsInterstitialLoaded() const {
    return AdNetwork::IsInterstitialReady(InterstitialId);
}
void ApplovinAdMediation::LoadInterstitial() { AdNetwork::LoadInterstitial(InterstitialId); }
void ApplovinAdMediation::ShowInterstitial() { AdNetwork::ShowInterstitial(InterstitialId); }

bool ApplovinAdMediation::IsRewardedAdLoaded() const { return AdNetwork::IsRewardedAdReady(RewardedVideoId); }
void ApplovinAdMediation::LoadRewardedAd() { AdNetwork::LoadRewardedAd(RewardedVideoId); }
void ApplovinAdMediation::ShowRewardedAd() { AdNetwork::ShowRewardedAd(RewardedVideoId); }

}  // namespace VirovIvevez
