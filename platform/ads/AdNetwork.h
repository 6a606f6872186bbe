// Ad-network stand-in: what a mediation SDK linked into a mobile game would be asked to do, behaving like
// one. It initialises and reports a consent-dialog state, loads ads with a latency and a fill rate, shows a
// full-screen ad view the player sees (a countdown, then a close button; a rewarded ad grants its reward
// only when watched to the end), pays revenue, fails when told to, and delivers every callback on a worker
// thread, as the real SDK does: the subscriber hands its work to the main thread.
//
// Determinism: latencies are counted in the engine's unscaled time, and the callbacks that fall due in a
// frame are delivered by the worker thread at the start of that frame, which the frame waits for. Headless
// runs therefore see the same ads at the same frames on every run.
//
// What it does (fill rate, latencies, failures, the ad lengths) comes from the settings asset
// Settings/AdNetwork.json (the defaults below when missing or malformed, with one log line) and can be
// changed by tests with SetSettings. Every call and callback is one JSON line in <data>/sdk/ads.jsonl
// (platform/SdkRecord.h) and one entry in a bounded in-memory tail.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace platform::ads {

// Whether the player's region needs a consent dialog, as the SDK works it out at initialisation.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
std::string_view ToString(ConsentDialogState state);  // "Unknown", "Applies", "DoesNotApply"

// Banner positions as the SDK numbers them.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

// What the SDK tells about one ad it served.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "BANNER", "INTER" or "REWARDED"
    std::string networkName;
    std::string placement;
    std::string revenuePrecision;  // "exact", "publisher_defined", "estimated" or "undefined"
    double revenue = 0;            // in US dollars
};

struct ErrorInfo {
    int code = 0;  // 204 no fill, -1009 no network, -23 display failed
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// The SDK's events. Every one is raised on the SDK's worker thread; an empty function is skipped.
struct Callbacks {
    std::function<void(const SdkConfiguration&)> onSdkInitialized;

    std::function<void(const std::string& unit, const AdInfo&)> onBannerLoaded;
    std::function<void(const std::string& unit, const AdInfo&)> onBannerClicked;
    std::function<void(const std::string& unit, const AdInfo&)> onBannerRevenuePaid;
    std::function<void(const std::string& unit, const ErrorInfo&)> onBannerLoadFailed;

    std::function<void(const std::string& unit, const AdInfo&)> onInterstitialLoaded;
    std::function<void(const std::string& unit, const AdInfo&)> onInterstitialDisplayed;
    std::function<void(const std::string& unit, const AdInfo&)> onInterstitialClicked;
    std::function<void(const std::string& unit, const AdInfo&)> onInterstitialHidden;
    std::function<void(const std::string& unit, const AdInfo&)> onInterstitialRevenuePaid;
    std::function<void(const std::string& unit, const ErrorInfo&)> onInterstitialLoadFailed;
    std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> onInterstitialDisplayFailed;

    std::function<void(const std::string& unit, const AdInfo&)> onRewardedAdLoaded;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardedAdDisplayed;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardedAdClicked;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardedAdHidden;
    std::function<void(const std::string& unit, const Reward&, const AdInfo&)> onRewardedAdReceivedReward;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardedAdRevenuePaid;
    std::function<void(const std::string& unit, const ErrorInfo&)> onRewardedAdLoadFailed;
    std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> onRewardedAdDisplayFailed;
};

// How the stand-in behaves. The JSON asset uses these member names.
struct NetworkSettings {
    float initSeconds = 0.2f;          // from Initialize to onSdkInitialized
    float loadSeconds = 0.5f;          // from a load request to its loaded or failed callback
    double fillRate = 1.0;             // share of loads that fill, 0..1; the others fail with no fill
    bool offline = false;              // every load fails with no network
    bool failToDisplay = false;        // every show fails to display
    float interstitialSeconds = 5.0f;  // countdown before an interstitial's close button appears
    float rewardedSeconds = 15.0f;     // length of a rewarded video; closing earlier forfeits the reward
    std::string rewardLabel = "coins";
    int rewardAmount = 1;
    double bannerRevenue = 0.0005;  // per banner delivery
    double interstitialRevenue = 0.004;
    double rewardedRevenue = 0.012;
    std::string networkName = "Standin Exchange";
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;  // what initialisation reports
    std::uint32_t seed = 1;                                               // for the fill draws
};

// One call the game made or one callback the SDK raised, as the record file holds it.
struct Call {
    std::string name;  // "initialize", "loadInterstitial", "onInterstitialLoaded", ...
    std::string unit;  // the ad unit, when the call has one
    std::string detail;

    bool operator==(const Call&) const = default;
};

class AdNetwork {
public:
    // Replaces the subscriber; the stand-in raises its events to one subscriber, as the SDK's
    // static callbacks do. Safe from any thread.
    static void SetCallbacks(Callbacks callbacks);

    static void SetSdkKey(std::string_view key);  // recorded without the key itself
    static void SetVerboseLogging(bool enabled);
    static void Initialize();  // once; onSdkInitialized follows after initSeconds
    static bool IsInitialized();
    // A further listener to the initialisation, beside the subscriber's onSdkInitialized (which the
    // subscriber owns and replaces): the SDK's event takes any number of them. Raised on the worker
    // thread right after onSdkInitialized; one added once the SDK is up hears nothing (read
    // GetSdkConfiguration then). Reset drops them.
    static void AddSdkInitializedListener(std::function<void(const SdkConfiguration&)> listener);
    // What the initialisation reported; empty until the SDK is up.
    static std::optional<SdkConfiguration> GetSdkConfiguration();
    static void ShowMediationDebugger();  // recorded; the stand-in has no debugger screen

    // Privacy flags the consent step sets.
    static void SetHasUserConsent(bool consent);
    static std::optional<bool> HasUserConsent();  // empty until set

    static void CreateBanner(const std::string& unit, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static void DestroyBanner(const std::string& unit);

    static void LoadInterstitial(const std::string& unit);
    static bool IsInterstitialReady(const std::string& unit);
    static void ShowInterstitial(const std::string& unit, const std::string& placement = {},
                                 const std::string& customData = {});

    static void LoadRewardedAd(const std::string& unit);
    static bool IsRewardedAdReady(const std::string& unit);
    static void ShowRewardedAd(const std::string& unit, const std::string& placement = {},
                               const std::string& customData = {});

    // The full-screen view, for the player (its buttons) and for bots and tests (the same actions).
    // An interstitial's close button appears when its countdown (interstitialSeconds) ends; a rewarded
    // ad's is there from the start, and its reward comes only when it is closed after rewardedSeconds.
    // Showing a unit that is not ready, or while another ad is on screen, fails to display; a ready ad
    // is used up by its show even when the network then fails to display it.
    static bool IsAdOnScreen();
    static bool IsCloseButtonShown();  // the countdown has ended (or, rewarded, the player may skip)
    // Where a finger must go down to press the close button, in screen pixels from the bottom left.
    static std::optional<engine::Vector2> CloseButtonScreenPosition();
    static void Click();  // a tap on the ad itself; the clicked callback comes once per ad
    static void Close();  // what the close button does; recorded and ignored while the button is not shown

    // Settings: the asset's on the first call of any operation, unless a test set its own.
    static const NetworkSettings& Settings();
    static void SetSettings(NetworkSettings settings);

    // Tests: the newest calls and callbacks, oldest first; Reset forgets everything (settings, ads,
    // callbacks, the view) and the next call reads the asset again.
    static std::vector<Call> Calls();
    static void Reset();
};

// The platform's advertising identifier. The answer comes on the worker thread, like the SDK's.
// The stand-in answers with an all-zero identifier and tracking off, as a device with ad tracking
// limited does.
struct AdvertisingId {
    std::string id;
    bool trackingEnabled = false;
    std::string error;
};
void RequestAdvertisingIdentifier(std::function<void(const AdvertisingId&)> answer);

}  // namespace platform::ads
