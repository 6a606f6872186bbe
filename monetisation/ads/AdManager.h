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

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/Event.h"
#include "framework/PriorityQueue.h"
#include "framework/SerializableTimeSpan.h"
#include "framework/SettingsObject.h"
#include "framework/TimeSpan.h"
#include "monetisation/ads/AdMediation.h"
#include "services/conditions/AdHistory.h"
#include "services/conditions/Condition.h"
#include "services/user/LocalDateTime.h"

namespace VirovIvevez {

class ApplovinAdMediation;
class MopubAdMediation;
class IronsourceAdMediation;
class AdmobAdMediation;
class BannerBackground;
class MainThreadActionContainer;
class ApplicationStatusDetector;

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

void to_json(nlohmann::ordered_json& json, const AdData& data);
void from_json(const nlohmann::json& json, AdData& data);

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
    // The MAX SDK key of the publisher's account; the settings asset's maxSdkKey replaces it.
    static constexpr std::string_view MaxSdkKey =
        "yFv6ynCQ6THQ3K72STBdenT0MXnKnTkAgiD4B8GbrFYw3L4qxj2aMbP1-9OVN00Qw-yF-FiDaBnr5-CPb_nkkT";
    static constexpr bool confidentialSettings = true;  // the SDK key

    using Action = std::function<void()>;
    using FailureAction = std::function<void(Error)>;
    using RewardAction = std::function<void(const AdReward&)>;
    // The sender and the arguments.
    using AdImpressionEventHandler = Event<AdManager&, const AdImpressionEventArgs&>;

    AdManager();
    ~AdManager() override;

    void Init() override;
    // Tests only: forgets the instance, and the next access starts the manager afresh: the run-time state
    // goes (mediation, queue, callbacks, show times) even when the asset's object is still cached, so a
    // settings value a test changed stays. The saved AdData is read again.
    static void ResetForTests();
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
    void SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition,
                            bool isInternal = false);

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

    // Atomic: the network may report its readiness from its own thread.
    std::atomic<bool> IsInitingAdMediation{false};
    std::atomic<bool> IsInitedAdMediation{false};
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
    std::string maxSdkKey{MaxSdkKey};           // never logged

    // The fallback record, used when no record fits the platform and the network: its formats never load.
    class UnexpectedAdMediaiton : public AdMediation {
    public:
        UnexpectedAdMediaiton();
        const char* ClassName() const override { return "UnexpectedAdMediaiton"; }
    };

    // Tests only: makes this mediation the live one in place of InitAdMediation's choice (subscribed and
    // started, as InitAdMediation does), so a test can script what the network reports; and the number of
    // loads waiting in the queue.
    void InitAdMediationForTests(std::unique_ptr<AdMediation> mediation);
    int PendingLoadCount() const { return AdLoadQueue.Count(); }

private:
    using Work = std::function<void()>;

    void _ShowBanner(const std::string& key, AdPosition position, Action onSuccess, FailureAction onFailure);
    void _ShowInterstitial(const std::string& key, Action onSuccess, FailureAction onFailure, Action onStart);
    void _ShowRewardBasedVideo(const std::string& key, RewardAction onSuccess, FailureAction onFailure,
                               Action onStart);
    void EmitStartInterstitialEvent(const std::string& key);
    void LoadBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void AdLoadRoutine();
    void SetTemplateDummyAdMediation();
    void Subscribe(AdMediation& mediation);
    void OnResume(TimeSpan suspended);
    void OnChangeOrientation();
    void CountImpression();
    void SaveData();
    void ShowLog(const std::string& message) const;
    void InterstitialClosed();
    void RewardedAdClosed();

    // Back to the state of a fresh object, settings kept; for a second Init after ResetForTests.
    void ForgetRunState();

    // Work of a main-thread handler: queued for the main thread's next update, from any thread.
    void OnMainThread(Work work);
    // Work of a calling-thread handler: at once on the main thread, else queued like the others so that it
    // still runs ahead of the ad's later work.
    void NowOrOnMainThread(Work work);
    // A delayed action on the status detector's routines (scaled time); dropped when this manager is gone.
    void DoAfter(const SerializableTimeSpan& delay, Work work);
    // The work, or nothing once this manager is gone (a routine or a queued action may outlive it).
    Work Guarded(Work work) const;

    AdMediation* adMediation = nullptr;
    std::unique_ptr<AdMediation> ownedMediation;  // the live one when made at run time (the dummy, a test's)

    std::string bannerKey;
    Action onSuccessBanner;
    FailureAction onFailureBanner;
    engine::Ref<BannerBackground> bannerBackground;
    bool isBannerHiddenByManager = false;  // an orientation change must not bring a hidden banner back
    bool isMissingBannerBackgroundLogged = false;

    std::string interstitialKey;
    Action onSuccessInterstitial;
    FailureAction onFailureInterstitial;
    bool isInterstitialClicked = false;

    std::string rewardKey;
    RewardAction onSuccessRewardBasedVideo;
    FailureAction onFailureRewardBasedVideo;
    std::optional<AdReward> reward;
    bool isRewardBasedVideoClicked = false;

    std::map<std::string, Conditions::ConditionPtr> conditionsToShow;
    LocalDateTime datetimeOnLastInterstitial = LocalDateTime::MinValue();
    int totalGamesOnLastInterstitial = 0;
    LocalDateTime datetimeOnLastRewardSuccess = LocalDateTime::MinValue();

    std::unique_ptr<MopubAdMediation> DemoMopubAdIdsForAndroid, DemoMopubAdIdsForIos;
    std::unique_ptr<ApplovinAdMediation> TestMaxAdIdsForAndroid, TestMaxAdIdsForIos;
    std::unique_ptr<IronsourceAdMediation> TestIronsourceAdIdsForAndroid, TestIronsourceAdIdsForIos;
    std::unique_ptr<AdmobAdMediation> TestAdmobAdIdsForAndroid, TestAdmobAdIdsForIos;
    std::unique_ptr<UnexpectedAdMediaiton> UnexpectedAdIds;

    AdData data;
    PriorityQueue<PriorityAction> AdLoadQueue;

    std::thread::id mainThread;
    engine::Ref<MainThreadActionContainer> mainThreadQueue;
    engine::Ref<ApplicationStatusDetector> statusDetector;
    int resumeListener = 0;
    int orientationListener = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // expires with this manager (or its run)
    int initedAtReset = 0;
    static inline int resetsForTests = 0;
};

}  // namespace VirovIvevez
