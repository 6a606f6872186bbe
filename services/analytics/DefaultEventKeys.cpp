/*
 * Gives the framework's analytics events their keys: each ties an event name to the names of its
 * parameters, if it has any, taking the texts from the Firebase-style SDK's constants or from the
 * framework's own literals. The EventKey constructor validates and stores them, so a sender picks
 * a key and passes values in that key's order. Keys at namespace scope are built in the order
 * written here, those inside functions once on the first call, and the factories format a name
 * into a new key each time.
 */
#include "services/analytics/DefaultEventKeys.h"

#include <fmt/format.h>

#include "platform/firebase/FirebaseAnalytics.h"

namespace VirovIvevez {

using platform::firebase::FirebaseAnalytics;
using Event = DefaultEventKeys::EventName;
using Parameter = DefaultEventKeys::ParameterName;

// These return views of the SDK's text. A key copies the text into its own string when it is built
// and does not refer to the view afterwards.
std::string_view Event::BeginTutorial() { return FirebaseAnalytics::EventTutorialBegin; }
std::string_view Event::CompleteTutorial() { return FirebaseAnalytics::EventTutorialComplete; }
std::string_view Event::PostScore() { return FirebaseAnalytics::EventPostScore; }
std::string_view Event::UnlockAchievement() { return FirebaseAnalytics::EventUnlockAchievement; }

std::string_view Parameter::Success() { return FirebaseAnalytics::ParameterSuccess; }
std::string_view Parameter::Score() { return FirebaseAnalytics::ParameterScore; }
std::string_view Parameter::AchievementId() { return FirebaseAnalytics::ParameterAchievementId; }
// Stages are reported under the SDK's level-name parameter. The stage keys below all take the name
// from here, so a change moves them together.
std::string_view Parameter::StageName() { return FirebaseAnalytics::ParameterLevelName; }
std::string_view Parameter::Quantity() { return FirebaseAnalytics::ParameterQuantity; }
std::string_view Parameter::CurrencyCode() { return FirebaseAnalytics::ParameterCurrency; }
// The framework's own text, unlike its neighbours, which forward SDK constants.
std::string_view Parameter::FailureCountBeforeClear() { return "failure_count"; }

// In the catalogue's order: they are built in this order.
const EventKey<> DefaultEventKeys::BeginTutorialKey{Event::BeginTutorial()};
// The template arguments fix the number and types of the values, but the names are all plain text
// views. The compiler catches a missing name, not two names in the wrong order, so keep names and
// types in step by hand.
const EventKey<bool> DefaultEventKeys::CompleteTutorialKey{Event::CompleteTutorial(), Parameter::Success()};
// Shares its event name with PostStageScoreKey but has other parameters: here the score comes
// first, as a 32-bit int, followed by the group and the continue count.
const EventKey<int, std::string, int> DefaultEventKeys::PostScoreKey{
    Event::PostScore(), Parameter::Score(), Parameter::ScoreGroup, Parameter::ContinueCount};
const EventKey<int> DefaultEventKeys::PostBestScoreKey{Event::PostBestScore, Parameter::Score()};
const EventKey<std::string> DefaultEventKeys::UnlockAchievementKey{Event::UnlockAchievement(),
                                                                   Parameter::AchievementId()};
const EventKey<int> DefaultEventKeys::PostRateScoreKey{Event::PostRateScore, Parameter::Score()};
const EventKey<> DefaultEventKeys::FailToShowRateDialogKey{Event::FailToShowRateDialog};
// The count is part of the event name and there is no parameter. The key counts nothing itself, so
// the sender decides when the fifth impression has happened.
const EventKey<> DefaultEventKeys::AdImpression5TimesKey{Event::AdImpression5Times};
const EventKey<> DefaultEventKeys::Play10TimesKey{Event::Play10Times};
// The amount comes first, so the default main parameter index of 0 points at it. The currency goes
// along as a separate text because the number alone does not tell it.
const EventKey<double, std::string, std::string, std::string> DefaultEventKeys::PaidAdRevenue{
    Event::PaidAdRevenue, Parameter::Value, Parameter::CurrencyCode(), Parameter::AdType,
    Parameter::AdNetwork};
const EventKey<std::string> DefaultEventKeys::ShowBannerKey{Event::ShowBanner, Parameter::AdKey};
const EventKey<std::string> DefaultEventKeys::ClickBannerKey{Event::ClickBanner, Parameter::AdKey};
const EventKey<> DefaultEventKeys::StartToLoadInterstitialAdKey{Event::StartToLoadInterstitialAd};
// The failtoload and failtoplay events carry a reason, while the notloaded events carry the ad
// key.
const EventKey<std::string> DefaultEventKeys::FailToLoadInterstitialAdKey{Event::FailToLoadInterstitialAd,
                                                                          Parameter::Reason};
const EventKey<std::string> DefaultEventKeys::StartInterstitialAdKey{Event::StartInterstitialAd,
                                                                     Parameter::AdKey};
const EventKey<std::string> DefaultEventKeys::FailToPlayInterstitialAdKey{Event::FailToPlayInterstitialAd,
                                                                          Parameter::Reason};
const EventKey<std::string> DefaultEventKeys::ClickInterstitialAdKey{Event::ClickInterstitialAd,
                                                                     Parameter::AdKey};
const EventKey<std::string> DefaultEventKeys::EndInterstitialAdKey{Event::EndInterstitialAd,
                                                                   Parameter::AdKey};
const EventKey<int> DefaultEventKeys::CountInterstitialAdKey{Event::CountInterstitialAd,
                                                             Parameter::InterstitialCount};
const EventKey<std::string> DefaultEventKeys::NotLoadedInterstitialAdKey{Event::NotLoadedInterstitialAd,
                                                                         Parameter::AdKey};
const EventKey<> DefaultEventKeys::StartToLoadRewardAdKey{Event::StartToLoadRewardAd};
const EventKey<std::string> DefaultEventKeys::FailToLoadRewardAdKey{Event::FailToLoadRewardAd,
                                                                    Parameter::Reason};
const EventKey<std::string> DefaultEventKeys::StartRewardAdKey{Event::StartRewardAd, Parameter::AdKey};
const EventKey<std::string> DefaultEventKeys::FailToPlayRewardAdKey{Event::FailToPlayRewardAd,
                                                                    Parameter::Reason};
const EventKey<std::string> DefaultEventKeys::ClickRewardAdKey{Event::ClickRewardAd, Parameter::AdKey};
// The only ad end event with a second value: the bool goes out as "ad_watch_all", next to the ad
// key.
const EventKey<std::string, bool> DefaultEventKeys::EndRewardAdKey{Event::EndRewardAd, Parameter::AdKey,
                                                                   Parameter::AdWatchAll};
const EventKey<int> DefaultEventKeys::CountRewardAdKey{Event::CountRewardAd, Parameter::RewardCount};
const EventKey<std::string> DefaultEventKeys::NotLoadedRewardAdKey{Event::NotLoadedRewardAd,
                                                                   Parameter::AdKey};
const EventKey<std::string, std::string> DefaultEventKeys::StartCrossPromotionAdKey{
    Event::StartCrossPromotionAd, Parameter::AppIdentifierKey, Parameter::AdFileNameKey};
const EventKey<std::string, std::string> DefaultEventKeys::ClickCrossPromotionAdKey{
    Event::ClickCrossPromotionAd, Parameter::AppIdentifierKey, Parameter::AdFileNameKey};
// Both interval keys use the parameter "interval" and differ only in the event name. The key fixes
// the type, double, but no unit.
const EventKey<double> DefaultEventKeys::IntervalFromLastInterstitialKey{Event::IntervalFromLastInterstitial,
                                                                         Parameter::Interval};
const EventKey<double> DefaultEventKeys::IntervalBetweenEndOfInterstitialKey{
    Event::IntervalBetweenEndOfInterstitial, Parameter::Interval};
const EventKey<std::string, int> DefaultEventKeys::GetSkinKey{Event::GetSkin, Parameter::SkinId,
                                                              Parameter::Quantity()};
const EventKey<std::string> DefaultEventKeys::ChangeSkinKey{Event::ChangeSkin, Parameter::SkinId};
// "type" is written out here because ParameterName has no constant for it. The number comes first
// and so stays the main parameter.
const EventKey<int, std::string> DefaultEventKeys::ConversionValueEventKey{Event::ConversionValue,
                                                                           Parameter::Value, "type"};

// Sends the same event name as UnlockAchievementKey, with the group added in front of the
// achievement id. That moves the id from index 0 to index 1, which is why the main index has to be
// set.
const EventKey<std::string, std::string>& DefaultEventKeys::UnlockGroupAchievementKey() {
    // Not const, because SetMainParamIndex changes the key. The static below is initialised after
    // it and only once, so the index is set before the first caller gets the key and not written
    // again here.
    static EventKey<std::string, std::string> key{Event::UnlockAchievement(), Parameter::AchievementGroup,
                                                  Parameter::AchievementId()};
    // The achievement id, the second parameter, carries the event's main value.
    static const bool marked = (key.SetMainParamIndex(1), true);
    (void)marked;
    return key;
}

// A function-local static is built on the first call, once even if threads race, and later calls
// return the same object. That keeps comparison by identity working.
const EventKey<std::string>& DefaultEventKeys::StartStageKey() {
    static const EventKey<std::string> key{Event::StartStage, Parameter::StageName()};
    return key;
}

const EventKey<std::string, bool>& DefaultEventKeys::EndStageKey() {
    static const EventKey<std::string, bool> key{Event::EndStage, Parameter::StageName(),
                                                 Parameter::Success()};
    return key;
}

const EventKey<std::string>& DefaultEventKeys::FirstStartStageKey() {
    static const EventKey<std::string> key{Event::StartStageFirst, Parameter::StageName()};
    return key;
}

// The second value goes out as "failure_count": a stage cleared on the fourth try after three
// failures would send the stage name and 3.
const EventKey<std::string, int>& DefaultEventKeys::FirstClearStageKey() {
    static const EventKey<std::string, int> key{Event::ClearStageFirst, Parameter::StageName(),
                                                Parameter::FailureCountBeforeClear()};
    return key;
}

const EventKey<>& DefaultEventKeys::StartPlaythroughKey() {
    static const EventKey<> key{Event::StartPlaythrough};
    return key;
}

// The score is 64-bit here: 3,000,000,000 fits, while the int of PostScoreKey ends at
// 2,147,483,647. The stage name comes first, so main index 0 is the stage, not the score.
const EventKey<std::string, std::int64_t, int>& DefaultEventKeys::PostStageScoreKey() {
    static const EventKey<std::string, std::int64_t, int> key{Event::PostScore(), Parameter::StageName(),
                                                              Parameter::Score(), Parameter::ContinueCount};
    return key;
}

namespace {

// Invariant lower case: only ASCII letters change. Other letters are dropped by the validator anyway.
std::string LowerInvariant(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Done by hand because std::tolower depends on the locale and is undefined for negative
        // char values. 'B' is 66, and 66 - 65 + 97 gives 98, 'b'. The cast is needed because the
        // arithmetic yields an int.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

// "Rank" gives the event "post_ext_rank", which the key's constructor then validates. Returning
// the temporary directly is required, since a key can be neither copied nor moved.
EventKey<int> DefaultEventKeys::CreateExtKey(std::string_view name) {
    return EventKey<int>(fmt::format("post_ext_{0}", LowerInvariant(name)), Parameter::Value);
}

// "Rank" gives "post_ext_rank_best", so the best score is a separate event from the plain one.
EventKey<int> DefaultEventKeys::CreateExtBestKey(std::string_view name) {
    return EventKey<int>(fmt::format("post_ext_{0}_best", LowerInvariant(name)), Parameter::Value);
}

EventKey<std::string, int> DefaultEventKeys::CreateGetAnyItemEventKey(std::string_view itemType) {
    // With "coin" the event is "coin_get" and the parameters are "coin_id" and the quantity.
    // fmt::runtime leaves the pattern to be parsed during the call, so a broken placeholder would
    // throw instead of failing the build. The formatted temporaries live until the constructor has
    // copied them.
    return EventKey<std::string, int>(fmt::format(fmt::runtime(Event::GetAnyItem), itemType),
                                      fmt::format(fmt::runtime(Parameter::AnyItemId), itemType),
                                      Parameter::Quantity());
}

// With "coin" the event is "coin_consume". The id parameter uses the same pattern as the get
// event, so both report the item under "coin_id".
EventKey<std::string, int> DefaultEventKeys::CreateConsumeAnyItemEventKey(std::string_view itemType) {
    return EventKey<std::string, int>(fmt::format(fmt::runtime(Event::ConsumeAnyItem), itemType),
                                      fmt::format(fmt::runtime(Parameter::AnyItemId), itemType),
                                      Parameter::Quantity());
}

}  // namespace VirovIvevez
