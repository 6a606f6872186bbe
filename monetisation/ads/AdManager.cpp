/*
 * Runs the banner, interstitial and rewarded ads of the game through one chosen mediation. Init
 * loads the saved counts and starts the load timer, InitAdMediation picks and subscribes to the
 * mediation, and InitAdUnits queues the first loads; show requests are refused until then. A show
 * request stores its key and callbacks, and the mediation's events later take them out and answer
 * the caller. Those events may come from another thread, so work that touches the manager's state
 * is handed to the main thread. After a full-screen ad closes or fails, its next load is
 * scheduled.
 */
#include "monetisation/ads/AdManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/resources/SettingsJson.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/ComponentExtensions.h"
#include "framework/IOUtility.h"
#include "framework/MainThreadActionContainer.h"
#include "framework/RunLogged.h"
#include "monetisation/ads/AdmobAdMediation.h"
#include "monetisation/ads/ApplovinAdMediation.h"
#include "monetisation/ads/BannerBackground.h"
#include "monetisation/ads/DummyAdMediation.h"
#include "monetisation/ads/IronsourceAdMediation.h"
#include "monetisation/ads/MopubAdMediation.h"
#include "monetisation/consent/ConsentManager.h"
#include "platform/ads/AdNetwork.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/DefaultEventKeys.h"
#include "services/conditions/DefaultConditionFactory.h"
#include "services/user/SavedRecord.h"
#include "services/user/UserDataManager.h"

namespace VirovIvevez {

namespace {

using engine::Log;
using RuntimePlatform = engine::RuntimePlatform;

template <typename... Ts, typename... Values>
void Send(const EventKey<Ts...>& key, Values&&... values) {
    AnalyticsManager::Instance().SendEvent(key, std::forward<Values>(values)...);
}

// InitAdMediation finds a record by its type and platform, so both are set here. An id left empty
// keeps whatever the record's own default is.
template <typename Record>
std::unique_ptr<Record> MakeRecord(AdMediationType type, RuntimePlatform platform, std::string bannerId = {},
                                   std::string interstitialId = {}, std::string rewardedVideoId = {}) {
    auto record = std::make_unique<Record>();
    record->Type = type;
    record->Platform = platform;
    if (!bannerId.empty()) record->BannerId = std::move(bannerId);
    if (!interstitialId.empty()) record->InterstitialId = std::move(interstitialId);
    if (!rewardedVideoId.empty()) record->RewardedVideoId = std::move(rewardedVideoId);
    return record;
}

// An id record of the asset: only the ids are read; the type and the platform belong to the field.
void ReadIds(const nlohmann::json& json, const char* name, AdMediation& record) {
    if (!json.contains(name)) return;
    const auto& ids = json.at(name);
    try {
        engine::ReadField(ids, "BannerId", record.BannerId);
        engine::ReadField(ids, "InterstitialId", record.InterstitialId);
        engine::ReadField(ids, "RewardedVideoId", record.RewardedVideoId);
        // This record type carries an app key besides the unit ids, so the key is read only for
        // it.
        if (auto* ironsource = dynamic_cast<IronsourceAdMediation*>(&record))
            engine::ReadField(ids, "IronsourceAppKey", ironsource->IronsourceAppKey);
    } catch (const engine::SettingsFieldError& error) {
        // Puts the record's name in front of the field's, so the message tells which of the
        // similar records is wrong, as in "maxAdIdsForIos.BannerId".
        throw engine::SettingsFieldError(fmt::format("{}.{}", name, error.FieldPath()), error.Reason(),
                                         error.Found());
    }
    record.Trim();
}

// An enumeration written by name or by number. A value that names nothing keeps the default, with one
// warning, so that one mistyped choice does not cost the rest of the file.
template <typename E>
void ReadEnum(const nlohmann::json& json, const char* name, E& field,
              std::initializer_list<std::pair<const char*, E>> names) {
    auto it = json.find(name);
    if (it == json.end()) return;
    // Text must match a name exactly, including upper and lower case. A value that is neither text
    // nor a whole number, such as true or 1.5, matches nothing and ends at the warning.
    if (it->is_string()) {
        for (const auto& [text, value] : names) {
            if (it->get<std::string>() == text) {
                field = value;
                return;
            }
        }
    } else if (it->is_number_integer()) {
        const auto number = it->get<std::int64_t>();
        for (const auto& [text, value] : names) {
            // Compared as 64-bit numbers: converting the file's number to the enumeration first
            // could turn an out-of-range value into a valid one.
            if (static_cast<std::int64_t>(value) == number) {
                field = value;
                return;
            }
        }
    }
    Log::Warning("Settings/AdManager.json: field \"{}\" names no known value; the default is used", name);
}

// Checks the shape of the key, not whether the network accepts it. The characters are taken as
// unsigned, because std::isalnum is undefined for negative values.
bool IsSdkKeyText(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

std::string SecondsText(double seconds) { return fmt::format("{}", seconds); }

}  // namespace

// The switch has no default case, so a compiler can warn when a new error is left out; the return
// after it covers a number that is no enumerator.
const char* ToString(Error error) {
    switch (error) {
        case Error::None: return "None";
        case Error::NotAvailable: return "NotAvailable";
        case Error::NotDecidedConsent: return "NotDecidedConsent";
        case Error::NotInternetReachable: return "NotInternetReachable";
        case Error::NotInitedYet: return "NotInitedYet";
        case Error::FailedToLoad: return "FailedToLoad";
        case Error::FailedToPlay: return "FailedToPlay";
        case Error::NotLoadedYet: return "NotLoadedYet";
        case Error::SkippedByUser: return "SkippedByUser";
        case Error::SkippedByConditionToShow: return "SkippedByConditionToShow";
    }
    return "Unknown";
}

// The names written here must stay equal to those from_json reads, or the counts already saved on
// a device would be lost to the next start.
void to_json(nlohmann::ordered_json& json, const AdData& data) {
    json =
        nlohmann::ordered_json{{"TotalImpressionsOfInterstitials", data.TotalImpressionsOfInterstitials},
                               {"TotalImpressionsOfRewardedVideos", data.TotalImpressionsOfRewardedVideos}};
}

void from_json(const nlohmann::json& json, AdData& data) {
    engine::ReadField(json, "TotalImpressionsOfInterstitials", data.TotalImpressionsOfInterstitials);
    engine::ReadField(json, "TotalImpressionsOfRewardedVideos", data.TotalImpressionsOfRewardedVideos);
}

// The record InitAdMediation falls back to when no other matches, so that adMediation isn't left
// null.
AdManager::UnexpectedAdMediaiton::UnexpectedAdMediaiton() {
    Type = AdMediationType::Dummy;
    Platform = RuntimePlatform::WindowsPlayer;  // the desktop editor's
    BannerId = InterstitialId = RewardedVideoId = "unexpected";
}

// Creates one record for each network and platform. They must exist before the settings are read,
// because from_json writes through these pointers without testing them.
AdManager::AdManager() {
    using T = AdMediationType;
    const auto android = RuntimePlatform::Android, ios = RuntimePlatform::IPhonePlayer;
    mopubAdIdsForAndroid = MakeRecord<MopubAdMediation>(T::MopubWaterfall, android);
    mopubAdIdsForIos = MakeRecord<MopubAdMediation>(T::MopubWaterfall, ios);
    maxAdIdsForAndroid = MakeRecord<ApplovinAdMediation>(T::ApplovinMax, android);
    maxAdIdsForIos = MakeRecord<ApplovinAdMediation>(T::ApplovinMax, ios);
    ironsourceAdIdsForAndroid = MakeRecord<IronsourceAdMediation>(T::IronsouceWaterfall, android);
    ironsourceAdIdsForIos = MakeRecord<IronsourceAdMediation>(T::IronsouceWaterfall, ios);
    admobAdIdsForAndroid = MakeRecord<AdmobAdMediation>(T::AdmobOpenbidding, android);
    admobAdIdsForIos = MakeRecord<AdmobAdMediation>(T::AdmobOpenbidding, ios);

    // The networks' test units. The stand-in network serves any unit, so these only have to differ from
    // the release units in the records.
    DemoMopubAdIdsForAndroid = MakeRecord<MopubAdMediation>(T::MopubWaterfall, android, "demo-mopub-banner",
                                                            "demo-mopub-interstitial", "demo-mopub-rewarded");
    DemoMopubAdIdsForIos =
        MakeRecord<MopubAdMediation>(T::MopubWaterfall, ios, "demo-mopub-banner-ios",
                                     "demo-mopub-interstitial-ios", "demo-mopub-rewarded-ios");
    TestMaxAdIdsForAndroid =
        MakeRecord<ApplovinAdMediation>(T::ApplovinMax, android, "test-max-banner-android",
                                        "test-max-interstitial-android", "test-max-rewarded-android");
    TestMaxAdIdsForIos = MakeRecord<ApplovinAdMediation>(
        T::ApplovinMax, ios, "test-max-banner-ios", "test-max-interstitial-ios", "test-max-rewarded-ios");
    // These two get an app key in place of unit ids, which stay at the record's defaults.
    TestIronsourceAdIdsForAndroid = MakeRecord<IronsourceAdMediation>(T::IronsouceWaterfall, android);
    TestIronsourceAdIdsForAndroid->IronsourceAppKey = "test-ironsource-appkey-android";
    TestIronsourceAdIdsForIos = MakeRecord<IronsourceAdMediation>(T::IronsouceWaterfall, ios);
    TestIronsourceAdIdsForIos->IronsourceAppKey = "test-ironsource-appkey-ios";
    TestAdmobAdIdsForAndroid = MakeRecord<AdmobAdMediation>(T::AdmobOpenbidding, android, "test-admob-banner",
                                                            "test-admob-interstitial", "test-admob-rewarded");
    TestAdmobAdIdsForIos =
        MakeRecord<AdmobAdMediation>(T::AdmobOpenbidding, ios, "test-admob-banner-ios",
                                     "test-admob-interstitial-ios", "test-admob-rewarded-ios");
    UnexpectedAdIds = std::make_unique<UnexpectedAdMediaiton>();
}

AdManager::~AdManager() {
    // Clears the ad history only while it still points here, so that another manager set in the
    // meantime keeps its place.
    if (&Conditions::AdHistory::Current() == this) Conditions::AdHistory::Set(nullptr);
    // The detector is a scene component and may be gone before the manager; the reference then
    // gives null and there is nothing to remove.
    if (auto* detector = statusDetector.Get()) {
        detector->OnResume.RemoveListener(resumeListener);
        detector->OnChangeOrientation.RemoveListener(orientationListener);
    }
}

// Fills the settings in place. The records are only written into, never replaced, so pointers to
// them stay valid.
void from_json(const nlohmann::json& json, AdManager& settings) {
    using engine::ReadField;
    using T = AdMediationType;
    ReadField(json, "isAvailable", settings.isAvailable);
    ReadField(json, "intervalToRerequest", settings.intervalToRerequest);
    ReadField(json, "intervalToRerequestForFailed", settings.intervalToRerequestForFailed);
    ReadField(json, "intervalAdLoadRoutine", settings.intervalAdLoadRoutine);
    ReadField(json, "setsDefaultConditions", settings.setsDefaultConditions);
    ReadEnum(json, "mediationType", settings.mediationType,
             {{"Dummy", T::Dummy},
              {"MopubWaterfall", T::MopubWaterfall},
              {"ApplovinMax", T::ApplovinMax},
              {"IronsouceWaterfall", T::IronsouceWaterfall},
              {"AdmobOpenbidding", T::AdmobOpenbidding}});
    ReadIds(json, "mopubAdIdsForAndroid", *settings.mopubAdIdsForAndroid);
    ReadIds(json, "mopubAdIdsForIos", *settings.mopubAdIdsForIos);
    ReadIds(json, "maxAdIdsForAndroid", *settings.maxAdIdsForAndroid);
    ReadIds(json, "maxAdIdsForIos", *settings.maxAdIdsForIos);
    ReadIds(json, "ironsourceAdIdsForAndroid", *settings.ironsourceAdIdsForAndroid);
    ReadIds(json, "ironsourceAdIdsForIos", *settings.ironsourceAdIdsForIos);
    ReadIds(json, "admobAdIdsForAndroid", *settings.admobAdIdsForAndroid);
    ReadIds(json, "admobAdIdsForIos", *settings.admobAdIdsForIos);
    ReadField(json, "usesBanner", settings.usesBanner);
    ReadField(json, "showsBannerOnOpen", settings.showsBannerOnOpen);
    using P = AdPosition;
    ReadEnum(json, "bannerPosition", settings.bannerPosition,
             {{"TopLeft", P::TopLeft},
              {"TopCenter", P::TopCenter},
              {"TopRight", P::TopRight},
              {"Centered", P::Centered},
              {"BottomLeft", P::BottomLeft},
              {"BottomCenter", P::BottomCenter},
              {"BottomRight", P::BottomRight}});
    ReadField(json, "bannerBackgroundTemplate", settings.bannerBackgroundTemplate);
    if (json.contains("bannerBackgroundColor")) {
        const auto& color = json.at("bannerBackgroundColor");
        // Read into a copy first: if one component is out of range, the exception leaves the old
        // colour whole instead of half changed.
        engine::Color read = settings.bannerBackgroundColor;
        try {
            ReadField(color, "r", read.r, engine::Between(0, 1));
            ReadField(color, "g", read.g, engine::Between(0, 1));
            ReadField(color, "b", read.b, engine::Between(0, 1));
            ReadField(color, "a", read.a, engine::Between(0, 1));
        } catch (const engine::SettingsFieldError& error) {
            throw engine::SettingsFieldError("bannerBackgroundColor." + error.FieldPath(), error.Reason(),
                                             error.Found());
        }
        settings.bannerBackgroundColor = read;
    }
    ReadField(json, "usesInterstitial", settings.usesInterstitial);
    ReadField(json, "usesRewardBasedVideo", settings.usesRewardBasedVideo);
    ReadField(json, "sendAdRevenueToFirebase", settings.sendAdRevenueToFirebase);
    ReadField(json, "admobAppIdForAndroid", settings.admobAppIdForAndroid);
    ReadField(json, "admobAppIdForIos", settings.admobAppIdForIos);
    ReadField(json, "loadPriorityBanner", settings.loadPriorityBanner);
    ReadField(json, "loadPriorityInterstitial", settings.loadPriorityInterstitial);
    ReadField(json, "loadPriorityReward", settings.loadPriorityReward);
    ReadField(json, "showsDebugLog", settings.showsDebugLog);
    ReadEnum(json, "modeInDevelopmentBuild", settings.modeInDevelopmentBuild,
             {{"MediationTestAds", AdMode::MediationTestAds},
              {"SameAsRelease", AdMode::SameAsRelease},
              {"TemplateDummy", AdMode::TemplateDummy}});
    ReadField(json, "dummyInsterstitialAdsTemplate", settings.dummyInsterstitialAdsTemplate);
    // The text goes into a copy and replaces the current key only after passing the check, so a
    // malformed key never reaches the settings.
    std::string key = settings.maxSdkKey;
    ReadField(json, "maxSdkKey", key);
    if (IsSdkKeyText(key)) {
        settings.maxSdkKey = key;
    } else {
        Log::Warning(
            "Settings/AdManager.json: field \"maxSdkKey\" is not 86 letters, digits, hyphens and "
            "underscores; "
            "the built-in key is used");
    }
}

// Start-up

void AdManager::ResetForTests() {
    SettingsObject<AdManager>::ResetForTests();
    // Init compares this counter with the value it stored, and so notices that a manager it has
    // already set up now belongs to an earlier run.
    ++resetsForTests;
}

// Puts an already used manager back to its state before Init, while keeping the settings and the
// id records. The flags for the mediation and the ad units are not cleared here; Init does that
// right after.
void AdManager::ForgetRunState() {
    if (auto* detector = statusDetector.Get()) {
        detector->OnResume.RemoveListener(resumeListener);
        detector->OnChangeOrientation.RemoveListener(orientationListener);
    }
    alive = std::make_shared<int>(0);  // routines and queued work of the old run do nothing
    resumeListener = orientationListener = 0;
    statusDetector.Reset();
    mainThreadQueue.Reset();
    // The records live on into the next run, and Subscribe adds its handlers again there. Without
    // this clearing each event would be handled twice. All the records are covered, as the next
    // run may choose a different one.
    for (AdMediation* record : std::initializer_list<AdMediation*>{
             mopubAdIdsForAndroid.get(), mopubAdIdsForIos.get(), maxAdIdsForAndroid.get(),
             maxAdIdsForIos.get(), ironsourceAdIdsForAndroid.get(), ironsourceAdIdsForIos.get(),
             admobAdIdsForAndroid.get(), admobAdIdsForIos.get(), DemoMopubAdIdsForAndroid.get(),
             DemoMopubAdIdsForIos.get(), TestMaxAdIdsForAndroid.get(), TestMaxAdIdsForIos.get(),
             TestIronsourceAdIdsForAndroid.get(), TestIronsourceAdIdsForIos.get(),
             TestAdmobAdIdsForAndroid.get(), TestAdmobAdIdsForIos.get(), UnexpectedAdIds.get()}) {
        record->OnBannerLoaded.Clear();
        record->OnBannerClicked.Clear();
        record->OnBannerRevenuePaid.Clear();
        record->OnBannerFailed.Clear();
        record->OnInterstitialLoaded.Clear();
        record->OnInterstitialShown.Clear();
        record->OnInterstitialClicked.Clear();
        record->OnInterstitialHidden.Clear();
        record->OnInterstitialRevenuePaid.Clear();
        record->OnInterstitialFalied.Clear();
        record->OnInterstitialFailedToPlay.Clear();
        record->OnRewardedAdLoaded.Clear();
        record->OnRewardedAdShown.Clear();
        record->OnRewardedAdClicked.Clear();
        record->OnRewardedAdHidden.Clear();
        record->OnRewardedAdReceivedReward.Clear();
        record->OnRewardedAdRevenuePaid.Clear();
        record->OnRewardedAdFailed.Clear();
        record->OnRewardedAdFailedToPlay.Clear();
    }
    // The plain pointer may refer to the owned mediation, so it is cleared before that object is
    // destroyed.
    adMediation = nullptr;
    ownedMediation.reset();
    bannerKey.clear();
    onSuccessBanner = {};
    onFailureBanner = {};
    bannerBackground.Reset();
    isBannerHiddenByManager = false;
    isMissingBannerBackgroundLogged = false;
    interstitialKey.clear();
    onSuccessInterstitial = {};
    onFailureInterstitial = {};
    isInterstitialClicked = false;
    rewardKey.clear();
    onSuccessRewardBasedVideo = {};
    onFailureRewardBasedVideo = {};
    reward.reset();
    isRewardBasedVideoClicked = false;
    conditionsToShow.clear();
    datetimeOnLastInterstitial = LocalDateTime::MinValue();
    totalGamesOnLastInterstitial = 0;
    datetimeOnLastRewardSuccess = LocalDateTime::MinValue();
    AdLoadQueue = PriorityQueue<PriorityAction>();
    IsInitingAdMediation = false;
    AdImpressionEvent.RemoveAllListeners();
}

// Can be called repeatedly: within one run the later calls return at once. A call after
// ResetForTests first forgets the old run and then sets everything up anew.
void AdManager::Init() {
    if (IsInitialized()) {
        if (initedAtReset == resetsForTests) return;
        ForgetRunState();
    }
    SetIsInitialized(true);
    initedAtReset = resetsForTests;
    // Remembered so that later callbacks can tell whether they already run on the main thread;
    // Init must therefore be called there.
    mainThread = std::this_thread::get_id();
    Conditions::AdHistory::Set(this);

    IsInitedAdMediation = false;
    IsInitedAdUnits = false;

    if (setsDefaultConditions) {
        SetConditionToShow(std::string(DefaultInterstitialAdKey),
                           Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds());
    }

    // With no saved record the counts start at 0.
    data = SavedRecord::Load<AdData>(AdDataKey, "AdManager").value_or(AdData{});

    // A tick of no length would run the queue in a loop inside one frame.
    if (!(intervalAdLoadRoutine.ToTotalSeconds() > 0)) {
        Log::Warning("AdManager: intervalAdLoadRoutine must be longer than 0; 5 seconds are used");
        intervalAdLoadRoutine = SerializableTimeSpan::CreateFromTotalSeconds(5);
    }

    if (auto* detector = ApplicationStatusDetector::Instance()) {
        statusDetector = detector;
        // The listener holds a weak token, not the manager's life: once the token has expired,
        // because the manager is gone or a new run began, the call does nothing.
        std::weak_ptr<int> token = alive;
        resumeListener = detector->OnResume.AddListener([this, token](TimeSpan suspended) {
            if (!token.expired()) OnResume(suspended);
        });
    }
    // Started last, because it needs the detector stored above and the corrected interval.
    AdLoadRoutine();
}

// Chooses the mediation for the platform and settings, and starts its SDK. The initing flag stays
// set until SetInitedAdMediation is called, so further calls in between return without starting a
// second time.
void AdManager::InitAdMediation() {
    if (IsInitedAdMediation || IsInitingAdMediation) return;
    IsInitingAdMediation = true;
    mainThreadQueue = MainThreadActionContainer::Instance();

    // A build that is not a development build takes the settings' records whatever the mode says.
    // A development build takes the test records only in the MediationTestAds mode.
    const bool useSettingsRecords =
        !engine::Application::isDevelopmentBuild() || modeInDevelopmentBuild != AdMode::MediationTestAds;
    const std::vector<AdMediation*> candidates =
        useSettingsRecords
            ? std::vector<AdMediation*>{mopubAdIdsForAndroid.get(),      mopubAdIdsForIos.get(),
                                        maxAdIdsForAndroid.get(),        maxAdIdsForIos.get(),
                                        ironsourceAdIdsForAndroid.get(), ironsourceAdIdsForIos.get(),
                                        admobAdIdsForAndroid.get(),      admobAdIdsForIos.get()}
            : std::vector<AdMediation*>{DemoMopubAdIdsForAndroid.get(),      DemoMopubAdIdsForIos.get(),
                                        TestMaxAdIdsForAndroid.get(),        TestMaxAdIdsForIos.get(),
                                        TestIronsourceAdIdsForAndroid.get(), TestIronsourceAdIdsForIos.get(),
                                        TestAdmobAdIdsForAndroid.get(),      TestAdmobAdIdsForIos.get()};
    const auto platform = engine::Application::platform();
    adMediation = nullptr;
    for (auto* candidate : candidates) {
        // Both must match: ApplovinMax on an iPhone gives maxAdIdsForIos, or TestMaxAdIdsForIos
        // among the test records. No candidate has the type Dummy, so that choice ends at the
        // fallback below.
        if (candidate && candidate->Platform == platform && candidate->Type == mediationType) {
            adMediation = candidate;
            break;
        }
    }
    if (!adMediation) {
        Log::Error("AdManager: You must set valid ids.");
        adMediation = UnexpectedAdIds.get();
    }
    // Subscribed before the SDK starts, so that an event raised during the start already finds its
    // handlers.
    Subscribe(*adMediation);
    adMediation->InitSdk();

    // Comes after the normal choice, so that if the dummy can't be built, adMediation still holds
    // a usable record.
    if (ShouldUseDummyInterstitialAds()) SetTemplateDummyAdMediation();
    Log::Info("AdManager.InitAdMediation: {}", adMediation->ClassName());
}

// Replaces the chosen mediation with one that shows its ads through a view made from a template.
// The swap happens only after the view is found; on failure the current mediation stays as it is.
void AdManager::SetTemplateDummyAdMediation() {
    const engine::Template* original = dummyInsterstitialAdsTemplate.empty()
                                           ? nullptr
                                           : engine::Templates::Find(dummyInsterstitialAdsTemplate);
    DummyAds* view = nullptr;
    if (original) view = engine::Instantiate(*original).GetComponent<DummyAds>();
    if (!view) {
        Log::Error("AdManager: the dummy ads template \"{}\" is missing or has no DummyAds; ads stay with {}",
                   dummyInsterstitialAdsTemplate, adMediation ? adMediation->ClassName() : "no mediation");
        return;
    }
    // ownedMediation keeps the object alive, while adMediation merely points to it, just as it
    // points to a record in the other case.
    ownedMediation = std::make_unique<DummyAdMediation>(*view);
    adMediation = ownedMediation.get();
    Subscribe(*adMediation);
    adMediation->InitSdk();
}

// Puts the given mediation in place without looking at records, platform or mode, and takes
// ownership of it. Null is ignored. As with InitAdMediation, the inited flag is left to
// SetInitedAdMediation.
void AdManager::InitAdMediationForTests(std::unique_ptr<AdMediation> mediation) {
    if (!mediation) return;
    IsInitingAdMediation = true;
    mainThreadQueue = MainThreadActionContainer::Instance();
    ownedMediation = std::move(mediation);
    adMediation = ownedMediation.get();
    Subscribe(*adMediation);
    adMediation->InitSdk();
}

// Prepares the formats in use and queues their first loads; later calls do nothing. Without a
// mediation it returns before setting the flag, so it can be called again once there is one.
void AdManager::InitAdUnits() {
    if (IsInitedAdUnits) return;
    if (!adMediation) {
        Log::Error("AdManager.InitAdUnits: no mediation yet; InitAdMediation must come first");
        return;
    }
    Log::Info("AdManager.InitAdUnits: {}", adMediation->ClassName());
    mainThreadQueue = MainThreadActionContainer::Instance();

    if (usesBanner) adMediation->InitBanner();
    if (usesInterstitial) {
        adMediation->InitInterstitial();
        LoadInterstitial();
    }
    if (usesRewardBasedVideo) {
        adMediation->InitRewardedAd();
        LoadRewardedAd();
    }
    // Must be set before the banner is shown below, since _ShowBanner refuses with NotInitedYet
    // while it is false.
    IsInitedAdUnits = true;

    if (usesBanner) {
        if (showsBannerOnOpen) _ShowBanner(std::string(DefaultBannerAdKey), bannerPosition, {}, {});
        auto* detector = statusDetector.Get();
        // A listener id of 0 means none was added yet, which keeps a second one from being
        // registered for the same run.
        if (detector && ApplicationStatusDetector::IsOrientationRotatable() && orientationListener == 0) {
            std::weak_ptr<int> token = alive;
            orientationListener =
                detector->OnChangeOrientation.AddListener([this, token](engine::DeviceOrientation) {
                    if (!token.expired()) OnChangeOrientation();
                });
        }
    }
}

// Ends the phase InitAdMediation began. With the second flag set, InitAdMediation won't run again
// in this run.
void AdManager::SetInitedAdMediation() {
    IsInitingAdMediation = false;
    IsInitedAdMediation = true;
}

void AdManager::OnChangeOrientation() {
    // A banner the manager hid stays hidden: the network still counts it as shown.
    if (!adMediation || !adMediation->IsBannerShown || isBannerHiddenByManager) return;
    // Requests the banner again under the default key, at the position last asked for. Callbacks
    // still waiting are passed on, so the earlier caller gets its answer from the new load.
    _ShowBanner(std::string(DefaultBannerAdKey), bannerPosition, onSuccessBanner, onFailureBanner);
}

// True in the editor whatever the settings say, and in a development build if either the type or
// the mode asks for a dummy. In any other build it is false, so players don't get dummy ads.
bool AdManager::ShouldUseDummyInterstitialAds() const {
    if (engine::Application::isEditor()) return true;
    return engine::Application::isDevelopmentBuild() &&
           (mediationType == AdMediationType::Dummy || modeInDevelopmentBuild == AdMode::TemplateDummy);
}

// The load queue

void AdManager::LoadBanner() {
    // The load waits its turn in the queue and reads bannerPosition only when it runs. If the
    // position changes in between, the newer one is used.
    AdLoadQueue.Enqueue(PriorityAction(loadPriorityBanner, [this] {
        if (adMediation) adMediation->LoadBanner(bannerPosition);
    }));
}

void AdManager::LoadInterstitial() {
    // Only queues the request; the timer in AdLoadRoutine starts it. The mediation is tested when
    // the action runs, because that can be much later, and the analytics event is sent then too.
    AdLoadQueue.Enqueue(PriorityAction(loadPriorityInterstitial, [this] {
        if (!adMediation) return;
        adMediation->LoadInterstitial();
        Send(DefaultEventKeys::StartToLoadInterstitialAdKey);
    }));
}

void AdManager::LoadRewardedAd() {
    AdLoadQueue.Enqueue(PriorityAction(loadPriorityReward, [this] {
        if (!adMediation) return;
        adMediation->LoadRewardedAd();
        Send(DefaultEventKeys::StartToLoadRewardAdKey);
    }));
}

// Starts at most one queued load per interval and then schedules itself again. With an interval of
// 5 seconds, three waiting loads start after about 5, 10 and 15 seconds instead of together.
// Guarded ends the chain when the run it belongs to is over.
void AdManager::AdLoadRoutine() {
    auto* detector = statusDetector.Get();
    if (!detector) return;
    ComponentExtensions::DoAfterSeconds(*detector, intervalAdLoadRoutine.ToTotalSeconds(), Guarded([this] {
        if (AdLoadQueue.Any()) {
            // Taken off the queue before it runs, so a load that fails isn't tried again at the
            // next tick; the failure events schedule the retry for the full-screen formats.
            const PriorityAction next = AdLoadQueue.Dequeue();
            RunLogged("An ad load", [&] { next.Invoke(); });
        }
        AdLoadRoutine();
    }));
}

// Show requests

void AdManager::ShowBanner(Action onSuccess, FailureAction onFailure) {
    // The public show calls only fill in the default key or position and hand over to the private
    // ones, where the checks are. The key decides which condition applies and is sent with the
    // analytics events.
    _ShowBanner(std::string(DefaultBannerAdKey), bannerPosition, std::move(onSuccess), std::move(onFailure));
}
void AdManager::ShowBanner(AdPosition position, Action onSuccess, FailureAction onFailure) {
    _ShowBanner(std::string(DefaultBannerAdKey), position, std::move(onSuccess), std::move(onFailure));
}
void AdManager::ShowBannerWithKey(const std::string& key, Action onSuccess, FailureAction onFailure) {
    _ShowBanner(key, bannerPosition, std::move(onSuccess), std::move(onFailure));
}
void AdManager::ShowBannerWithKey(const std::string& key, AdPosition position, Action onSuccess,
                                  FailureAction onFailure) {
    _ShowBanner(key, position, std::move(onSuccess), std::move(onFailure));
}
void AdManager::ShowInterstitial(Action onSuccess, FailureAction onFailure, Action onStart) {
    _ShowInterstitial(std::string(DefaultInterstitialAdKey), std::move(onSuccess), std::move(onFailure),
                      std::move(onStart));
}
void AdManager::ShowInterstitialWithKey(const std::string& key, Action onSuccess, FailureAction onFailure,
                                        Action onStart) {
    _ShowInterstitial(key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}
void AdManager::ShowRewardBasedVideo(RewardAction onSuccess, FailureAction onFailure, Action onStart) {
    _ShowRewardBasedVideo(std::string(DefaultRewardBasedVideoAdKey), std::move(onSuccess),
                          std::move(onFailure), std::move(onStart));
}
void AdManager::ShowRewardBasedVideoWithKey(const std::string& key, RewardAction onSuccess,
                                            FailureAction onFailure, Action onStart) {
    _ShowRewardBasedVideo(key, std::move(onSuccess), std::move(onFailure), std::move(onStart));
}

// Checks whether a banner may be requested, then stores the request and queues a load. The answer
// comes later from OnBannerLoaded or OnBannerFailed. There is room for one pending request: a
// newer one replaces its callbacks, and the older ones are then not called.
void AdManager::_ShowBanner(const std::string& key, AdPosition position, Action onSuccess,
                            FailureAction onFailure) {
    const auto refuse = [&](Error error) {
        if (onFailure) onFailure(error);
    };
    if (!isAvailable || !usesBanner) return refuse(Error::NotAvailable);
    // The caller is refused for now, and the consent flow is started so that a later request can
    // succeed. The banner isn't requested again from here.
    if (!ConsentManager::IsDecided()) {
        refuse(Error::NotDecidedConsent);
        ConsentManager::Init();
        return;
    }
    if (!IsInitedAdUnits) return refuse(Error::NotInitedYet);
    if (!ShouldShowAd(key)) return refuse(Error::SkippedByConditionToShow);

    bannerKey = key;
    // Wraps the caller's callback so that the backdrop appears when the banner has loaded, not
    // while it is still being fetched.
    onSuccessBanner = [this, onSuccess = std::move(onSuccess)] {
        if (adMediation && adMediation->ShouldShowVelmoraBannerBackground) {
            if (auto* backdrop = GetBannerBackground()) backdrop->Show(bannerBackgroundColor);
        }
        if (onSuccess) onSuccess();
    };
    onFailureBanner = std::move(onFailure);
    bannerPosition = position;
    // A new request cancels an earlier HideBanner; otherwise the loaded handler would leave the
    // new banner hidden.
    isBannerHiddenByManager = false;
    LoadBanner();
}

// Gives the first reason against showing an interstitial, from the lasting ones such as a disabled
// format to the passing ones such as a missing load. None also guarantees that adMediation is set,
// which _ShowInterstitial relies on when it calls it.
Error AdManager::EnsureCanShowInterstitial(const std::string& key) {
    if (!isAvailable || !usesInterstitial) return Error::NotAvailable;
    if (!ConsentManager::IsDecided()) {
        ConsentManager::Init();
        return Error::NotDecidedConsent;
    }
    if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
    if (!IsInitedAdUnits) return Error::NotInitedYet;
    if (adMediation && adMediation->IsInterstitialLoaded()) return Error::None;
    // Without a connection the ad could not have loaded, so the caller learns of that instead of a
    // load still to come.
    return ApplicationStatusDetector::HasNetworkConnection() ? Error::NotLoadedYet
                                                             : Error::NotInternetReachable;
}

// Shows a loaded interstitial or reports why it can't. On success only onStart is called here;
// onSuccess waits until the ad is closed, and onFailure until the mediation reports that it failed
// to play.
void AdManager::_ShowInterstitial(const std::string& key, Action onSuccess, FailureAction onFailure,
                                  Action onStart) {
    const Error error = EnsureCanShowInterstitial(key);
    if (error != Error::None) {
        if (onFailure) onFailure(error);
        if (error == Error::NotLoadedYet) Send(DefaultEventKeys::NotLoadedInterstitialAdKey, key);
        return;
    }
    // The request is stored before the mediation is called, because its events read these fields
    // and may arrive during that call.
    interstitialKey = key;
    onSuccessInterstitial = std::move(onSuccess);
    onFailureInterstitial = std::move(onFailure);
    isInterstitialClicked = false;
    if (onStart) onStart();
    adMediation->ShowInterstitial();
    // The impression is counted here, directly after the show call; the OnInterstitialShown
    // handler only logs, so the ad isn't counted twice.
    EmitStartInterstitialEvent(key);
}

// Counts and saves the impression first, so that the listeners and the analytics see the new
// total.
void AdManager::EmitStartInterstitialEvent(const std::string& key) {
    ShowLog("EventShowInterstitial: " + key);
    data.TotalImpressionsOfInterstitials += 1;
    SaveData();
    AdImpressionEvent.Invoke(
        *this, AdImpressionEventArgs{AdType::Interstitial, data.TotalImpressionsOfInterstitials});
    CountImpression();
    Send(DefaultEventKeys::StartInterstitialAdKey, key);
    // The minimum date means that no interstitial has closed in this run, so there is no interval
    // to send. The stored time is that of the last close, so this measures from the end of one ad
    // to the start of the next.
    if (datetimeOnLastInterstitial != LocalDateTime::MinValue()) {
        const double seconds = TotalSeconds(LocalDateTime::Now() - datetimeOnLastInterstitial);
        Send(DefaultEventKeys::IntervalFromLastInterstitialKey, seconds);
        ShowLog("Interstitial interval end-start: " + SecondsText(seconds));
    }
}

// Follows the same path as the interstitial, but the result depends on a reward: RewardedAdClosed
// calls onSuccess if one was reported and onFailure if not. The impression is counted by the
// OnRewardedAdShown handler.
void AdManager::_ShowRewardBasedVideo(const std::string& key, RewardAction onSuccess, FailureAction onFailure,
                                      Action onStart) {
    const auto refuse = [&](Error error) {
        if (onFailure) onFailure(error);
    };
    if (!isAvailable || !usesRewardBasedVideo) return refuse(Error::NotAvailable);
    if (!ConsentManager::IsDecided()) {
        refuse(Error::NotDecidedConsent);
        ConsentManager::Init();
        return;
    }
    if (!ShouldShowAd(key)) return refuse(Error::SkippedByConditionToShow);
    if (!IsInitedAdUnits) return refuse(Error::NotInitedYet);
    if (adMediation && adMediation->IsRewardedAdLoaded()) {
        rewardKey = key;
        onSuccessRewardBasedVideo = std::move(onSuccess);
        onFailureRewardBasedVideo = std::move(onFailure);
        // A reward the network reported after the previous video closed belongs to that video, not to this.
        reward.reset();
        isRewardBasedVideoClicked = false;
        if (onStart) onStart();
        adMediation->ShowRewardedAd();
        return;
    }
    if (!onFailure) return;
    // Tested before the event is sent, so the event stands for a video that wasn't ready although
    // there was a connection.
    if (!ApplicationStatusDetector::HasNetworkConnection()) return onFailure(Error::NotInternetReachable);
    Send(DefaultEventKeys::NotLoadedRewardAdKey, key);
    onFailure(Error::NotLoadedYet);
}

// Formats and state

bool AdManager::IsInterstitialLoaded() const { return adMediation && adMediation->IsInterstitialLoaded(); }
bool AdManager::IsRewardBasedVideoLoaded() const { return adMediation && adMediation->IsRewardedAdLoaded(); }
bool AdManager::IsBannerShown() const { return adMediation && adMediation->IsBannerShown; }

// Creates the backdrop on first use and keeps it. If the scene object has been destroyed since,
// the reference gives null and a new one is made.
BannerBackground* AdManager::GetBannerBackground() {
    if (auto* live = bannerBackground.Get()) return live;
    const engine::Template* original =
        bannerBackgroundTemplate.empty() ? nullptr : engine::Templates::Find(bannerBackgroundTemplate);
    BannerBackground* made =
        original ? engine::Instantiate(*original).GetComponent<BannerBackground>() : nullptr;
    if (!made) {
        // Asked for with every banner, so a missing template is logged once and not each time.
        if (!isMissingBannerBackgroundLogged) {
            Log::Error(
                "AdManager: the banner backdrop template \"{}\" is missing or has no BannerBackground; "
                "banners show without a backdrop",
                bannerBackgroundTemplate);
            isMissingBannerBackgroundLogged = true;
        }
        return nullptr;
    }
    bannerBackground = made;
    return made;
}

void AdManager::HideBanner() {
    if (!adMediation) return;
    if (adMediation->ShouldShowVelmoraBannerBackground) {
        if (auto* backdrop = GetBannerBackground()) backdrop->Hide();
    }
    // Remembered apart from the mediation's own state: the loaded handler and OnChangeOrientation
    // read this flag, so neither a refreshed banner nor a turned device brings the banner back.
    isBannerHiddenByManager = true;
    adMediation->HideBanner();
}

void AdManager::DestroyBanner() {
    if (!adMediation) return;
    if (adMediation->ShouldShowVelmoraBannerBackground) {
        // Reads the reference directly, not through GetBannerBackground, which would build a
        // backdrop just to destroy it.
        if (auto* backdrop = bannerBackground.Get()) engine::Destroy(backdrop->gameObject());
        bannerBackground.Reset();
    }
    adMediation->DestroyBanner();
}

// Acts only where dummy ads are in use; elsewhere the call does nothing and the ad on screen stays
// until the network reports it closed.
void AdManager::HideInterstitial() {
    if (ShouldUseDummyInterstitialAds() && adMediation) adMediation->HideInterstitial(0);
}

void AdManager::HideRewardBasedVideo() {
    // Hands over a made-up reward of 1, since no network is there to grant one.
    if (ShouldUseDummyInterstitialAds() && adMediation) adMediation->HideRewardedAd(0, AdReward("Dummy", 1));
}

// A key without a condition, like an empty key, is allowed: conditions only hold ads back.
bool AdManager::ShouldShowAd(const std::string& key) const {
    if (key.empty()) return true;
    auto it = conditionsToShow.find(key);
    if (it == conditionsToShow.end() || !it->second) return true;
    return it->second->IsSatisfied();
}

// Replaces an earlier condition for the same key. A null condition is ignored and does not remove
// the one already set.
void AdManager::SetConditionToShow(const std::string& key, Conditions::ConditionPtr condition,
                                   bool /*isInternal*/) {
    if (key.empty() || !condition) return;
    conditionsToShow[key] = std::move(condition);
}

TimeSpan AdManager::GetTimeSpanFromLastInterstitial() const {
    // Before the first interstitial of a run the start is the minimum date, so the span is very
    // long and a condition asking for a minimum wait is met.
    return LocalDateTime::Now() - datetimeOnLastInterstitial;
}
int AdManager::GetTotalGamesOnLastInterstitial() const { return totalGamesOnLastInterstitial; }
TimeSpan AdManager::GetTimeSpanFromLastRewardSuccess() const {
    return LocalDateTime::Now() - datetimeOnLastRewardSuccess;
}
int AdManager::GetTotalImpressionsOfInterstitials() const { return data.TotalImpressionsOfInterstitials; }
int AdManager::GetTotalImpressionsOfRewardedVideos() const { return data.TotalImpressionsOfRewardedVideos; }

void AdManager::SaveData() { IOUtility::Prefs::SaveEncryptedObject(AdDataKey, data); }

void AdManager::ResetData() {
    // The saved and the loaded counts go together; if the loaded ones stayed, the next SaveData
    // would write them back.
    IOUtility::Prefs::DeleteEncryptedKey(AdDataKey);
    data = AdData{};
}

// Called after each counted impression, so the sum passes through 5 one step at a time and the
// event is sent at that moment only. In the conversion value a rewarded video counts double: 3
// interstitials and 2 videos are 5 impressions but give a value of 7.
void AdManager::CountImpression() {
    const int interstitials = data.TotalImpressionsOfInterstitials;
    const int rewarded = data.TotalImpressionsOfRewardedVideos;
    if (interstitials + rewarded == 5) Send(DefaultEventKeys::AdImpression5TimesKey);
    if (UserDataManager::Instance().GetConversionValueType() == ConversionValueType::AdImpressions) {
        AnalyticsServices::Instance().UpdateConversionValue(ConversionValueType::AdImpressions,
                                                            interstitials + 2 * rewarded);
    }
}

void AdManager::OnResume(TimeSpan suspended) {
    if (suspended <= TimeSpan::zero()) return;
    // Moved earlier, so the intervals measured from them also count the time spent away.
    if (datetimeOnLastInterstitial != LocalDateTime::MinValue()) {
        // Ticks are kept from going below 0, in case the time away is longer than the stored date
        // allows. A date still at its minimum is left alone, because it means that no ad was
        // shown.
        datetimeOnLastInterstitial = LocalDateTime::FromTicks(
            std::max<std::int64_t>(0, datetimeOnLastInterstitial.Ticks() - suspended.count()));
    }
    if (datetimeOnLastRewardSuccess != LocalDateTime::MinValue()) {
        datetimeOnLastRewardSuccess = LocalDateTime::FromTicks(
            std::max<std::int64_t>(0, datetimeOnLastRewardSuccess.Ticks() - suspended.count()));
    }
}

// Needs the setting and also a development build or the editor, so a release stays quiet even if
// the setting was left on.
void AdManager::ShowLog(const std::string& message) const {
    if (!showsDebugLog) return;
    if (!engine::Application::isDevelopmentBuild() && !engine::Application::isEditor()) return;
    Log::Info("{}", message);
}

// Asks the platform for the advertising id and delivers the answer on the main thread. The
// callback also runs when the request failed, with whatever id the answer holds, after the error
// is logged.
void AdManager::GetAdversitingID(std::function<void(const std::string&)> onGotId) {
    // The queue is looked up here, on the calling thread, and held as a reference: if it is gone
    // when the answer arrives, the answer is dropped.
    auto queue = MainThreadActionContainer::Instance()
                     ? engine::Ref<MainThreadActionContainer>(MainThreadActionContainer::Instance())
                     : engine::Ref<MainThreadActionContainer>();
    platform::ads::RequestAdvertisingIdentifier(
        [queue, onGotId = std::move(onGotId)](const platform::ads::AdvertisingId& answer) {
            auto* container = queue.Get();
            if (!container) return;
            container->AddActionOnUpdate([answer, onGotId] {
                if (!answer.error.empty()) Log::Error("ERROR: {}", answer.error);
                if (onGotId) onGotId(answer.id);
            });
        });
}

// Names the two mediations listed here; for the others, and before a mediation is chosen, the text
// is empty.
std::string AdManager::GetAdMediationNameForFirebase() const {
    if (!adMediation) return {};
    if (adMediation->Type == AdMediationType::ApplovinMax) return "AppLovin";
    if (adMediation->Type == AdMediationType::IronsouceWaterfall) return "ironSource";
    return {};
}

// Thread hand-off

AdManager::Work AdManager::Guarded(Work work) const {
    // Ties the work to the current run. The work usually captures this, so it must not run after
    // the manager is destroyed or the run forgotten; in both cases the token has expired and the
    // call does nothing.
    std::weak_ptr<int> token = alive;
    return [token, work = std::move(work)] {
        if (!token.expired() && work) work();
    };
}

void AdManager::OnMainThread(Work work) {
    // Queued even on the main thread, as the network's callbacks are: the work runs at the next update.
    auto* queue = mainThreadQueue.Get();
    // The queue is looked up again only on the main thread. On another thread a missing queue
    // means that the work is dropped, with an error in the log.
    if (!queue && std::this_thread::get_id() == mainThread) {
        queue = MainThreadActionContainer::Instance();
        mainThreadQueue = queue;
    }
    if (!queue) {
        Log::Error("AdManager: no main-thread queue for an ad callback; it is dropped");
        return;
    }
    queue->AddActionOnUpdate(Guarded(std::move(work)));
}

// Does the work at once if it can, for things that must not wait for the next update. The close of
// a video is always queued, so a reward reported on the main thread just after it, but before that
// update, is still stored in time.
void AdManager::NowOrOnMainThread(Work work) {
    if (std::this_thread::get_id() == mainThread) {
        work();
        return;
    }
    OnMainThread(std::move(work));
}

// The delay runs on the detector, so without one the work is not scheduled. Guarded also covers a
// run that ends while the delay is still counting.
void AdManager::DoAfter(const SerializableTimeSpan& delay, Work work) {
    auto* detector = statusDetector.Get();
    if (!detector) return;
    ComponentExtensions::DoAfterSeconds(*detector, delay.ToTotalSeconds(), Guarded(std::move(work)));
}

// Mediation callbacks

void AdManager::Subscribe(AdMediation& mediation) {
    // The handlers below outlive this call, so they capture these helpers by value; a reference
    // would dangle once Subscribe returns.
    const auto log = [this](const std::string& name, const std::string& unitId) {
        ShowLog(name + ": " + unitId);
    };
    const auto logError = [this](const std::string& name, const std::string& unitId,
                                 const std::string& error) {
        ShowLog(name + ": " + unitId + " error: " + error);
    };
    const auto logRevenue = [this](const std::string& name, const std::string& unitId,
                                   const AdRevenue& revenue) {
        ShowLog(fmt::format("{}: {}: {} {}", name, unitId, revenue.Revenue, revenue.CurrencyCode));
    };

    mediation.OnBannerLoaded.Add([this, log](const std::string& unitId) {
        log("OnBannerLoaded", unitId);
        OnMainThread([this] {
            // The network delivers refreshed banners too; one the manager hid stays hidden.
            if (adMediation && !isBannerHiddenByManager) adMediation->ShowBanner();
            Send(DefaultEventKeys::ShowBannerKey, bannerKey);
            // Moved out and cleared before the call, so a refreshed banner doesn't call it again
            // and a callback that asks for another banner doesn't lose its new request. The
            // explicit clearing is needed, as a moved-from std::function has no defined content.
            Action onSuccess = std::move(onSuccessBanner);
            onSuccessBanner = {};
            onFailureBanner = {};
            if (onSuccess) onSuccess();
        });
    });
    mediation.OnBannerFailed.Add([this, logError](const std::string& unitId, const std::string& error) {
        logError("OnBannerFailed", unitId, error);
        OnMainThread([this] {
            // The caller is told, and no new load is scheduled here, in contrast to the two
            // full-screen formats.
            FailureAction onFailure = std::move(onFailureBanner);
            onSuccessBanner = {};
            onFailureBanner = {};
            if (onFailure) onFailure(Error::FailedToLoad);
        });
    });
    mediation.OnBannerClicked.Add([this, log](const std::string& unitId) {
        log("OnBannerClicked", unitId);
        OnMainThread([this] { Send(DefaultEventKeys::ClickBannerKey, bannerKey); });
    });
    mediation.OnBannerRevenuePaid.Add(
        [this, logRevenue](const std::string& unitId, const AdRevenue& revenue) {
            logRevenue("OnBannerRevenuePaid", unitId, revenue);
            OnMainThread([revenue] { AnalyticsManager::Instance().SendAdRevenueEvent(revenue); });
        });

    mediation.OnInterstitialLoaded.Add(
        [log](const std::string& unitId) { log("OnInterstitialLoaded", unitId); });
    mediation.OnInterstitialShown.Add(
        [log](const std::string& unitId) { log("OnInterstitialShown", unitId); });
    mediation.OnInterstitialClicked.Add([this, log](const std::string& unitId) {
        log("OnInterstitialClicked", unitId);
        OnMainThread([this] {
            // One ad can be clicked several times, but the event is sent once; the flag is cleared
            // when the next ad is shown or this one closes.
            if (isInterstitialClicked) return;
            isInterstitialClicked = true;
            Send(DefaultEventKeys::ClickInterstitialAdKey, interstitialKey);
        });
    });
    mediation.OnInterstitialHidden.Add([this, log](const std::string& unitId) {
        log("OnInterstitialHidden", unitId);
        OnMainThread([this] { InterstitialClosed(); });
    });
    mediation.OnInterstitialRevenuePaid.Add(
        [this, logRevenue](const std::string& unitId, const AdRevenue& revenue) {
            logRevenue("OnInterstitialRevenuePaid", unitId, revenue);
            // Sent at once when already on the main thread, so the revenue isn't held up until the
            // next update.
            NowOrOnMainThread([revenue] { AnalyticsManager::Instance().SendAdRevenueEvent(revenue); });
        });
    mediation.OnInterstitialFalied.Add([this, logError](const std::string& unitId, const std::string& error) {
        logError("OnInterstitialFailed", unitId, error);
        OnMainThread([this, unitId, error] {
            Log::Warning("AdManager: the interstitial {} failed to load: {}", unitId, error);
            Send(DefaultEventKeys::FailToLoadInterstitialAdKey, error);
            // Waits the separate interval for failures before trying again. The stored callbacks
            // are left alone, because a load isn't tied to a show request.
            DoAfter(intervalToRerequestForFailed, [this] { LoadInterstitial(); });
        });
    });
    mediation.OnInterstitialFailedToPlay.Add(
        [this, logError](const std::string& unitId, const std::string& error) {
            logError("OnInterstitialFailedToPlay", unitId, error);
            OnMainThread([this, unitId, error] {
                Log::Warning("AdManager: the interstitial {} failed to play: {}", unitId, error);
                Send(DefaultEventKeys::FailToPlayInterstitialAdKey, error);
                // Answers the request that could not be played. The callbacks are cleared first,
                // for the same reason as with the banner, and a fresh ad is loaded after the
                // normal interval.
                FailureAction onFailure = std::move(onFailureInterstitial);
                onSuccessInterstitial = {};
                onFailureInterstitial = {};
                if (onFailure) onFailure(Error::FailedToPlay);
                DoAfter(intervalToRerequest, [this] { LoadInterstitial(); });
            });
        });

    mediation.OnRewardedAdLoaded.Add([log](const std::string& unitId) { log("OnRewardedAdLoaded", unitId); });
    mediation.OnRewardedAdShown.Add([this, log](const std::string& unitId) {
        log("OnRewardedAdShown", unitId);
        // The video is counted when the mediation says it is on screen, not when it was asked for,
        // so one that fails to play isn't counted unless it was reported as shown.
        NowOrOnMainThread([this] {
            data.TotalImpressionsOfRewardedVideos += 1;
            SaveData();
            AdImpressionEvent.Invoke(
                *this, AdImpressionEventArgs{AdType::Rewarded, data.TotalImpressionsOfRewardedVideos});
            CountImpression();
            Send(DefaultEventKeys::StartRewardAdKey, rewardKey);
        });
    });
    mediation.OnRewardedAdReceivedReward.Add([this](const std::string& unitId, const AdReward& received) {
        ShowLog(fmt::format("OnRewardedAdReceivedReward: {} label:{} amount:{}", unitId, received.Label,
                            received.Amount));
        // Only stored here. The caller gets it when the video closes, so the game isn't handed a
        // reward behind a video that is still playing.
        NowOrOnMainThread([this, received] { reward = received; });
    });
    mediation.OnRewardedAdClicked.Add([this, log](const std::string& unitId) {
        log("OnRewardedAdClicked", unitId);
        OnMainThread([this] {
            if (isRewardBasedVideoClicked) return;
            isRewardBasedVideoClicked = true;
            Send(DefaultEventKeys::ClickRewardAdKey, rewardKey);
        });
    });
    mediation.OnRewardedAdHidden.Add([this, log](const std::string& unitId) {
        log("OnRewardedAdHidden", unitId);
        OnMainThread([this] { RewardedAdClosed(); });
    });
    mediation.OnRewardedAdRevenuePaid.Add(
        [this, logRevenue](const std::string& unitId, const AdRevenue& revenue) {
            logRevenue("OnRewardedAdRevenuePaid", unitId, revenue);
            NowOrOnMainThread([revenue] { AnalyticsManager::Instance().SendAdRevenueEvent(revenue); });
        });
    mediation.OnRewardedAdFailed.Add([this, logError](const std::string& unitId, const std::string& error) {
        logError("OnRewardedAdFailed", unitId, error);
        OnMainThread([this, unitId, error] {
            Log::Warning("AdManager: the rewarded video {} failed to load: {}", unitId, error);
            Send(DefaultEventKeys::FailToLoadRewardAdKey, error);
            // As with interstitials, only the next load is scheduled; no caller is waiting on this
            // one.
            DoAfter(intervalToRerequestForFailed, [this] { LoadRewardedAd(); });
        });
    });
    mediation.OnRewardedAdFailedToPlay.Add(
        [this, logError](const std::string& unitId, const std::string& error) {
            logError("OnRewardedAdFailedToPlay", unitId, error);
            OnMainThread([this, unitId, error] {
                Log::Warning("AdManager: the rewarded video {} failed to play: {}", unitId, error);
                Send(DefaultEventKeys::FailToPlayRewardAdKey, error);
                // Takes out both callbacks but calls only the failure, so a video that never
                // played can't also report success when a late close arrives.
                FailureAction onFailure = std::move(onFailureRewardBasedVideo);
                onSuccessRewardBasedVideo = {};
                onFailureRewardBasedVideo = {};
                if (onFailure) onFailure(Error::FailedToPlay);
                DoAfter(intervalToRerequest, [this] { LoadRewardedAd(); });
            });
        });
}

// The stored request is taken out before any callback runs: a callback may already ask for the next ad,
// and that request's key and callbacks must survive this close.

void AdManager::InterstitialClosed() {
    // Takes the key out and leaves an empty one behind, so the events below still carry the key of
    // the ad that closed even if the callback starts another.
    const std::string key = std::exchange(interstitialKey, {});
    Action onSuccess = std::move(onSuccessInterstitial);
    onSuccessInterstitial = {};
    onFailureInterstitial = {};
    isInterstitialClicked = false;

    const LocalDateTime now = LocalDateTime::Now();
    // Measured before the stored time is overwritten below. This is the interval from one close to
    // the next, whereas EmitStartInterstitialEvent measures from a close to the next start.
    if (datetimeOnLastInterstitial != LocalDateTime::MinValue()) {
        const double seconds = TotalSeconds(now - datetimeOnLastInterstitial);
        Send(DefaultEventKeys::IntervalBetweenEndOfInterstitialKey, seconds);
        ShowLog("Interstitial interval end-end: " + SecondsText(seconds));
    }
    datetimeOnLastInterstitial = now;
    auto& user = UserDataManager::Instance();
    // The number of games is noted together with the time, so that conditions can ask how many
    // were played since this ad.
    totalGamesOnLastInterstitial = user.GetTotalGames();
    Send(DefaultEventKeys::CountInterstitialAdKey, user.IncrementInterstitialCount());
    Send(DefaultEventKeys::EndInterstitialAdKey, key);
    // Called after the time and game count are stored, so a callback that asks for another ad is
    // already judged by this close.
    if (onSuccess) onSuccess();
    DoAfter(intervalToRerequest, [this] { LoadInterstitial(); });
}

// Settles the request when the video closes: with a reward the caller's onSuccess gets it, without
// one onFailure gets SkippedByUser. Both the count and the end event are sent either way, the
// latter saying whether the video was watched.
void AdManager::RewardedAdClosed() {
    const std::string key = std::exchange(rewardKey, {});
    RewardAction onSuccess = std::move(onSuccessRewardBasedVideo);
    FailureAction onFailure = std::move(onFailureRewardBasedVideo);
    onSuccessRewardBasedVideo = {};
    onFailureRewardBasedVideo = {};
    isRewardBasedVideoClicked = false;
    const std::optional<AdReward> granted = std::move(reward);
    // A moved-from optional still counts as holding a value, so without this reset the next close
    // would find a reward that wasn't earned.
    reward.reset();

    const bool watched = granted.has_value();
    if (granted) {
        if (onSuccess) {
            // Set before the callback, so a condition tested inside it sees this reward. The time
            // is kept only when a caller takes the reward.
            datetimeOnLastRewardSuccess = LocalDateTime::Now();
            onSuccess(*granted);
        }
    } else if (onFailure) {
        onFailure(Error::SkippedByUser);
    }
    Send(DefaultEventKeys::CountRewardAdKey, UserDataManager::Instance().IncrementRewardCount());
    Send(DefaultEventKeys::EndRewardAdKey, key, watched);
    DoAfter(intervalToRerequest, [this] { LoadRewardedAd(); });
}

}  // namespace VirovIvevez
