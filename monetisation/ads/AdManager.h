// AdManager: the one entry point for advertising. It picks the ad mediation for the running platform and the
// configured network (or the dummy ads of development builds), paces every load through one priority queue
// ticking every few seconds of game time, answers show requests for banners, interstitials and rewarded
// videos (refusing with an error code, or showing the ad and later reporting the outcome), turns the
// mediation's callbacks into the caller's callbacks on the main thread, re-requests ads after they close or
// fail, counts impressions in the saved "AdData" record and reports every step to analytics.
//
// Ads start only when the consent step calls InitAdMediation and then InitAdUnits; before that every show
// request is refused. Settings come from Settings/AdManager.json (the class defaults when missing).
// Every operation is called on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "framework/Event.h"
#include "framework/SerializableTimeSpan.h"
#include "framework/SettingsObject.h"
#include "framework/TimeSpan.h"
#include "monetisation/ads/AdMediation.h"
#include "services/conditions/AdHistory.h"
#include "services/conditions/Condition.h"

namespace VirovIvevez {

class ApplovinAdMediation;
class MopubAdMediation;
class IronsourceAdMediation;
class AdmobAdMediation;
class BannerBackground;

// Why a request was refused or failed.
enum class Error : int {
    None = 0,
    NotAvailable = 1,
    NotDecidedConsent = 2,
    NotInternetReachable = 3,
    NotInitedYet = 4,
    FailedToLoad = 5,
    FailedToPlay = 6,
    NotLoadedYet = 7,
    SkippedByUser = 8,
    SkippedByConditionToShow = 10,
};
const char* ToString(Error error);

// How development builds get their ads.
enum class AdMode : int { MediationTestAds = 0, SameAsRelease = 1, TemplateDummy = 2 };

// The saved impression totals.
struct AdData {
    int TotalImpressionsOfInterstitials = 0;
    int TotalImpressionsOfRewardedVideos = 0;
};

struct AdImpressionEventArgs {
    AdType Type = AdType::Interstitial;
    int Count = 0;  // the new saved total of that type
};

class AdManager : public SettingsObject<AdManager>, public Conditions::IAdHistory {
public:
    static constexpr std::string_view typeName = "AdManager";
    static constexpr std::string_view DefaultBannerAdKey = "default_banner";
    static constexpr std::string_view DefaultInterstitialAdKey = "default_interstitial";
    static constexpr std::string_view DefaultRewardBasedVideoAdKey = "default_reward";
    static constexpr std::string_view AdDataKey = "AdData";

    using Action = std::function<void()>;
    using FailureAction = std::function<void(Error)>;
    using RewardAction = std::function<void(const AdReward&)>;
    // The sender and the arguments.
    using AdImpressionEventHandler = Event<AdManager&, const AdImpressionEventArgs&>;

    AdManager();
    ~AdManager() override;

    void Init() override;
    void InitAdMediation();
    void InitAdUnits();
    void SetInitedAdMediation();

    // Show requests. Any callback may be empty. A refusal calls onFailure inside the call.
    void ShowBanner(Action onSuccess = {}, FailureAction onFailure = {});
    void ShowBanner(AdPosition position, Action onSuccess = {}, FailureAction onFailure = {});
    void ShowBannerWithKey(const std::string& key, Action onSuccess = {}, FailureAction onFailure = {});
    void ShowBannerWithKey(const std::string& key, AdPosition position, Action onSuccess = {},
                           FailureAction onFailure = {});
    void ShowInterstitial(Action onSuccess = {}, FailureAction onFailure = {}, Action onStart = {});
    void ShowInterstitialWithKey(const std::string& key, Action onSuccess = {}, FailureAction onFailure = {},
                                 Action onStart = {});
    void ShowRewardBasedVideo(RewardAction onSuccess = {}, FailureAction onFailure = {}, Action onStart = {});
    void ShowRewardBasedVideoWithKey(const std::string& key, RewardAction onSuccess = {},
                                     FailureAction onFailure = {}, Action onStart = {});

    bool ShouldUseDummyInterstitialAds() const;
    Error EnsureCanShowInterstitial(const std::string& key = std::string(DefaultInterstitialAdKey));
    bool IsInterstitialLoaded() const;
    bool IsRewardBasedVideoLoaded() const;
    bool IsBannerShown() const;
    void HideBanner();
    void DestroyBanner();
    void HideInterstitial();
    void HideRewardBasedVideo();

    bool ShouldShowAd(const std::string& key) const;
    void SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition, bool isInternal = false);

    TimeSpan GetTimeSpanFromLastInterstitial() const override;
    int GetTotalGamesOnLastInterstitial() const override;
    TimeSpan GetTimeSpanFromLastRewardSuccess() const override;
    int GetTotalImpressionsOfInterstitials() const;
    int GetTotalImpressionsOfRewardedVideos() const;
    void ResetData();

    void GetAdversitingID(std::function<void(const std::string&)> onGotId);
    std::string GetAdMediationNameForFirebase() const;

    AdImpressionEventHandler AdImpressionEvent;

    bool IsAvailable() const { return isAvailable; }
    AdMediationType MediationType() const { return mediationType; }
    bool UsesBanner() const { return usesBanner; }
    AdPosition BannerPosition() const { return bannerPosition; }
    BannerBackground* GetBannerBackground();  // made from its template on first use; null without one
    engine::Color BannerBackgroundColor() const { return bannerBackgroundColor; }
    bool UsesInterstitial() const { return usesInterstitial; }
    bool UsesRewardBasedVideo() const { return usesRewardBasedVideo; }
    bool SendAdRevenueToFirebase() const { return sendAdRevenueToFirebase; }
    const std::string& AdmobAppIdForAndorid() const { return admobAppIdForAndroid; }
    const std::string& AdmobAppIdForIos() const { return admobAppIdForIos; }

    bool IsInitingAdMediation = false;
    bool IsInitedAdMediation = false;
    bool IsInitedAdUnits = false;

    // The live mediation; null until InitAdMediation.
    AdMediation* LiveMediation() const { return adMediation; }

    friend void from_json(const nlohmann::json& json, AdManager& settings);

    // Settings (the asset's member names).
    bool isAvailable = true;
    SerializableTimeSpan intervalToRerequest = SerializableTimeSpan::CreateFromTotalSeconds(1);
    SerializableTimeSpan intervalToRerequestForFailed = SerializableTimeSpan::CreateFromTotalSeconds(10);
    SerializableTimeSpan intervalAdLoadRoutine = SerializableTimeSpan::CreateFromTotalSeconds(5);
    bool setsDefaultConditions = true;
    AdMediationType mediationType = AdMediationType::ApplovinMax;
    std::unique_ptr<MopubAdMediation> mopubAdIdsForAndroid, mopubAdIdsForIos;
    std::unique_ptr<ApplovinAdMediation> maxAdIdsForAndroid, maxAdIdsForIos;
    std::unique_ptr<IronsourceAdMediation> ironsourceAdIdsForAndroid, ironsourceAdIdsForIos;
    std::unique_ptr<AdmobAdMediation> admobAdIdsForAndroid, admobAdIdsForIos;
    bool usesBanner = true;
    bool showsBannerOnOpen = true;
    AdPosition bannerPosition = AdPosition::BottomCenter;
    std::string bannerBackgroundTemplate;  // the template's name in the template store; empty: none
    engine::Color bannerBackgroundColor{1, 1, 1, 1};
    bool usesInterstitial = true;
    bool usesRewardBasedVideo = true;
    bool sendAdRevenueToFirebase = false;
    std::string admobAppIdForAndroid, admobAppIdForIos;
    int loadPriorityBanner = 1;
    int loadPriorityInterstitial = 2;
    int loadPriorityReward = 3;
    bool showsDebugLog = false;
    AdMode modeInDevelopmentBuild = AdMode::TemplateDummy;
    std::string dummyInsterstitialAdsTemplate;  // the template's name in the template store; empty: none

private:
    AdMediation* adMediation = nullptr;
    // The implementation keeps the rest of its run-time state behind this.
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace VirovIvevez
