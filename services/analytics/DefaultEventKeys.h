// DefaultEventKeys: the framework's catalogue of standard analytics events, with the event and parameter
// names that are the contract with the analytics dashboards. Ten names are the analytics SDK's own
// predefined names, read from its client library.
//
// The ready-made keys are built together when the program starts (before main), in the order below; the
// lazy ones on their first read. Do not send catalogue events from another file's static initialiser:
// these keys may not be built yet. The factories build a new key on every call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics/EventKey.h"

namespace VirovIvevez {

// Has no instance state: the nested classes supply the name texts, and the static members and
// functions supply keys made from them. To add an event, add its name, declare the key here and
// define it in the source file with names in the order of the template arguments.
class DefaultEventKeys {
public:
    // Holds names, not keys. The text is what is reported, so changing a text starts a new event
    // on the dashboards, while renaming a constant changes nothing there.
    class EventName {
    public:
        // These four are functions so that their texts can be read from the SDK wrapper in the
        // source file, and this header need not include it.
        static std::string_view BeginTutorial();
        static std::string_view CompleteTutorial();
        static std::string_view PostScore();
        static std::string_view UnlockAchievement();

        // Compile-time constants, so they are ready before any key is built, whatever the order of
        // initialisation.
        static constexpr std::string_view PostBestScore = "post_best_score";
        static constexpr std::string_view PostRateScore = "post_rate_score";
        static constexpr std::string_view FailToShowRateDialog = "fail_to_show_rate_dialog";
        static constexpr std::string_view StartStage = "stage_start";
        static constexpr std::string_view EndStage = "stage_end";
        static constexpr std::string_view StartStageFirst = "stage_first_start";
        // The words differ: the constant says clear, the reported text says end. Search dashboards
        // for the text.
        static constexpr std::string_view ClearStageFirst = "stage_first_end";
        static constexpr std::string_view StartPlaythrough = "playthrough_start";
        static constexpr std::string_view AdImpression5Times = "ad_impression_5_times";
        static constexpr std::string_view Play10Times = "play_10_times";
        static constexpr std::string_view PaidAdRevenue = "ad_revenue_paid";
        static constexpr std::string_view StartToLoadInterstitialAd = "ad_interstitial_starttoload";
        static constexpr std::string_view FailToLoadInterstitialAd = "ad_interstitial_failtoload";
        static constexpr std::string_view StartInterstitialAd = "ad_interstitial_start";
        static constexpr std::string_view FailToPlayInterstitialAd = "ad_interstitial_failtoplay";
        static constexpr std::string_view NotLoadedInterstitialAd = "ad_interstitial_notloaded";
        static constexpr std::string_view ClickInterstitialAd = "ad_interstitial_click";
        static constexpr std::string_view EndInterstitialAd = "ad_interstitial_end";
        static constexpr std::string_view StartToLoadRewardAd = "ad_reward_starttoload";
        static constexpr std::string_view FailToLoadRewardAd = "ad_reward_failtoload";
        static constexpr std::string_view CountInterstitialAd = "ad_interstitial_count";
        static constexpr std::string_view StartRewardAd = "ad_reward_start";
        static constexpr std::string_view FailToPlayRewardAd = "ad_reward_failtoplay";
        static constexpr std::string_view NotLoadedRewardAd = "ad_reward_notloaded";
        static constexpr std::string_view ClickRewardAd = "ad_reward_click";
        static constexpr std::string_view EndRewardAd = "ad_reward_end";
        static constexpr std::string_view CountRewardAd = "ad_reward_count";
        static constexpr std::string_view ShowBanner = "ad_banner_show";
        static constexpr std::string_view ClickBanner = "ad_banner_click";
        static constexpr std::string_view StartCrossPromotionAd = "ad_crosspromotion_start";
        static constexpr std::string_view ClickCrossPromotionAd = "ad_crosspromotion_click";
        static constexpr std::string_view IntervalFromLastInterstitial = "interval_from_last_interstitial";
        static constexpr std::string_view IntervalBetweenEndOfInterstitial =
            "interval_between_end_of_interstitial";
        static constexpr std::string_view GetSkin = "skin_get";
        static constexpr std::string_view ChangeSkin = "skin_change";
        // A pattern, not a name to send: {0} stands for the item type, so "coin" gives "coin_get".
        // Only the two item factories fill it in.
        static constexpr std::string_view GetAnyItem = "{0}_get";
        static constexpr std::string_view ConsumeAnyItem = "{0}_consume";
        static constexpr std::string_view ConversionValue = "conversion_value";
    };

    // Several keys share one parameter name, so changing a text here changes the parameter in each
    // event that uses it.
    class ParameterName {
    public:
        static std::string_view Success();
        static std::string_view Score();
        static std::string_view AchievementId();
        static std::string_view StageName();
        static std::string_view Quantity();
        static std::string_view CurrencyCode();
        // Declared as a function like the SDK names, but its text is the framework's own.
        static std::string_view FailureCountBeforeClear();

        static constexpr std::string_view ScoreGroup = "score_group";
        static constexpr std::string_view ContinueCount = "continue_count";
        static constexpr std::string_view InterstitialCount = "interstitial_count";
        static constexpr std::string_view RewardCount = "reward_count";
        static constexpr std::string_view SuperplayCount = "superplay_count";
        // Carries different types by event: a double in PaidAdRevenue, an int in the conversion
        // value key and in the keys from CreateExtKey and CreateExtBestKey.
        static constexpr std::string_view Value = "value";
        static constexpr std::string_view Reason = "reason";
        static constexpr std::string_view AdKey = "ad_key";
        static constexpr std::string_view AdWatchAll = "ad_watch_all";
        static constexpr std::string_view AppIdentifierKey = "app_identifier";
        static constexpr std::string_view AdFileNameKey = "ad_file_name";
        static constexpr std::string_view SkinId = "skin_id";
        // The item type goes into the parameter name as well, so each item type has its own id
        // parameter, such as "coin_id".
        static constexpr std::string_view AnyItemId = "{0}_id";
        static constexpr std::string_view AchievementGroup = "achievement_group";
        static constexpr std::string_view Interval = "interval";
        static constexpr std::string_view AdType = "ad_type";
        // The same text as AnalyticsServices::AdNetworkPropertyName. That one names a user
        // property for the install's network; this one is a parameter of a single paid ad event.
        static constexpr std::string_view AdNetwork = "ad_network";
        static constexpr std::string_view FirstInstallVersion = "first_install_version";
        static constexpr std::string_view FirstInstallTime = "first_install_time";
    };

    // The template arguments are the values a send must pass, in that order. The keys are built in
    // the order of their definitions in the source file, so reordering these declarations has no
    // effect on it.
    static const EventKey<> BeginTutorialKey;
    static const EventKey<bool> CompleteTutorialKey;
    static const EventKey<int, std::string, int> PostScoreKey;
    static const EventKey<int> PostBestScoreKey;
    static const EventKey<std::string> UnlockAchievementKey;
    static const EventKey<int> PostRateScoreKey;
    static const EventKey<> FailToShowRateDialogKey;
    static const EventKey<> AdImpression5TimesKey;
    static const EventKey<> Play10TimesKey;
    // Has no Key suffix and shares its name with EventName::PaidAdRevenue: this is the key, that
    // is the text. The values are amount, currency code, ad type and ad network.
    static const EventKey<double, std::string, std::string, std::string> PaidAdRevenue;
    static const EventKey<std::string> ShowBannerKey;
    static const EventKey<std::string> ClickBannerKey;
    static const EventKey<> StartToLoadInterstitialAdKey;
    static const EventKey<std::string> FailToLoadInterstitialAdKey;
    static const EventKey<std::string> StartInterstitialAdKey;
    static const EventKey<std::string> FailToPlayInterstitialAdKey;
    static const EventKey<std::string> ClickInterstitialAdKey;
    static const EventKey<std::string> EndInterstitialAdKey;
    static const EventKey<int> CountInterstitialAdKey;
    static const EventKey<std::string> NotLoadedInterstitialAdKey;
    static const EventKey<> StartToLoadRewardAdKey;
    static const EventKey<std::string> FailToLoadRewardAdKey;
    static const EventKey<std::string> StartRewardAdKey;
    static const EventKey<std::string> FailToPlayRewardAdKey;
    static const EventKey<std::string> ClickRewardAdKey;
    // Takes the ad key and then the bool for "ad_watch_all", whereas EndInterstitialAdKey takes
    // the ad key alone.
    static const EventKey<std::string, bool> EndRewardAdKey;
    static const EventKey<int> CountRewardAdKey;
    static const EventKey<std::string> NotLoadedRewardAdKey;
    static const EventKey<std::string, std::string> StartCrossPromotionAdKey;
    static const EventKey<std::string, std::string> ClickCrossPromotionAdKey;
    // The two interval keys take the same single double, so the compiler cannot notice when one is
    // sent in place of the other.
    static const EventKey<double> IntervalFromLastInterstitialKey;
    static const EventKey<double> IntervalBetweenEndOfInterstitialKey;
    static const EventKey<std::string, int> GetSkinKey;
    static const EventKey<std::string> ChangeSkinKey;
    // Takes the number first and the type as text second; the names are "value" and "type".
    static const EventKey<int, std::string> ConversionValueEventKey;

    // These return a reference to one object per function, which lasts until the program's statics
    // are destroyed. Callers may keep the reference, and repeated calls give the same identity to
    // compare. Bind it as a reference, because a key cannot be copied.
    static const EventKey<std::string, std::string>& UnlockGroupAchievementKey();
    static const EventKey<std::string>& StartStageKey();
    static const EventKey<std::string, bool>& EndStageKey();
    static const EventKey<std::string>& FirstStartStageKey();
    static const EventKey<std::string, int>& FirstClearStageKey();
    static const EventKey<>& StartPlaythroughKey();
    // The stage's counterpart of PostScoreKey under the same event name. It takes the stage name,
    // a 64-bit score and the continue count.
    static const EventKey<std::string, std::int64_t, int>& PostStageScoreKey();

    // "post_ext_<name>" and "post_ext_<name>_best" with the name in lower case; one parameter "value".
    static EventKey<int> CreateExtKey(std::string_view name);
    // Each call returns a different object even for the same name, so a filter that compares keys
    // by identity will not match a second one. Build the key once and reuse it where identity
    // matters.
    static EventKey<int> CreateExtBestKey(std::string_view name);
    // "<type>_get" and "<type>_consume" with the parameters "<type>_id" and the quantity; the item type
    // word is taken as it is.
    static EventKey<std::string, int> CreateGetAnyItemEventKey(std::string_view itemType);
    // The letter case is kept when the name is formed: "Coin" and "coin" give different texts
    // before validation, unlike the two factories above, which lower the name first.
    static EventKey<std::string, int> CreateConsumeAnyItemEventKey(std::string_view itemType);
};

}  // namespace VirovIvevez
