// Event keys, the name validator and the event catalogue.
#include "services/analytics/EventKey.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/analytics/DefaultEventKeys.h"
#include "services/analytics/EventKeyValidator.h"

using namespace VirovIvevez;

namespace {

using Errors = std::vector<std::string>;

TEST(EventKeyValidator, RepairsEveryNameAndListsWhatItRepaired) {
    // Five characters over the limit of 40, so the repaired name is the first 40.
    const std::string fortyFive(45, 'a');
    // Exactly 40 characters, so it fits as it stands. Only the "X" put before its reserved prefix
    // makes it 41, and it is then cut again.
    const std::string gaForty = "ga_" + std::string(37, 'b');
    // The rows show the order of the repairs. Characters come first: "ga.test" turns into
    // "ga_test" and only then hits the reserved prefix. The length comes last, because the "X" can
    // push a name over the limit. A space, dot, hyphen or plus becomes an underscore, while other
    // characters outside the set are removed. Every bad character is listed, repeats included, and
    // a name with nothing left becomes "Invalid".
    struct Case {
        std::string name;
        std::string validName;
        Errors errors;
    } cases[] = {
        {"stage_start", "stage_start", {}},
        {"post best score", "post_best_score", {"Wrong char: ", "Wrong char: "}},
        {"a.b-c+d", "a_b_c_d", {"Wrong char:.", "Wrong char:-", "Wrong char:+"}},
        // Characters outside the set are dropped whole, however many bytes they take in UTF-8.
        {"caf\u00e9_open", "caf_open", {"Wrong char:\u00e9"}},
        {"price\u20ac", "price", {"Wrong char:\u20ac"}},
        {"item_{0}_id", "item_0_id", {"Wrong char:{", "Wrong char:}"}},
        {"\U0001F600smile", "smile", {"Wrong char:\U0001F600"}},
        {"firebase_x", "Xfirebase_x", {"Invalid prefix:firebase_"}},
        {"google_x", "Xgoogle_x", {"Invalid prefix:google_"}},
        {"engine_x", "Xengine_x", {"Invalid prefix:engine_"}},
        {"Firebase_x", "Firebase_x", {}},  // the prefix test is case-sensitive
        {"ga.test", "Xga_test", {"Wrong char:.", "Invalid prefix:ga_"}},
        {"@@", "Invalid", {"Wrong char:@", "Wrong char:@", "Name is empty"}},
        {"", "Invalid", {"Name is empty"}},
        {fortyFive, std::string(40, 'a'), {"Name is too long"}},
        {std::string(40, 'a'), std::string(40, 'a'), {}},
        {gaForty, ("X" + gaForty).substr(0, 40), {"Invalid prefix:ga_", "Name is too long"}},
        // A byte that begins no UTF-8 sequence is one dropped character, shown as U+FFFD.
        {"bad\xff_byte", "bad_byte", {"Wrong char:\uFFFD"}},
    };
    for (const auto& c : cases) {
        // Names the row in any failure below, since the expectations themselves do not say which
        // one they belong to.
        SCOPED_TRACE(c.name);
        const auto validation = EventKeyValidator::Validate(c.name);
        EXPECT_EQ(validation.validName, c.validName);
        EXPECT_EQ(validation.errors, c.errors);
        // HasError() must agree with the list, so callers can test the flag without reading the
        // errors.
        EXPECT_EQ(validation.HasError(), !c.errors.empty());
        // The variant without an assertion must repair and report exactly as Validate() does, so
        // that callers can choose either without getting another name.
        const auto again = EventKeyValidator::ValidateWithoutAssertion(c.name);
        EXPECT_EQ(again.validName, validation.validName);
        EXPECT_EQ(again.errors, validation.errors);
    }
    // One error to a line, with no line break after the last. The second error ends in the space
    // it complains about.
    EXPECT_EQ(EventKeyValidator::Validate("a.b c").ToString(), "Wrong char:.\nWrong char: ");
    EXPECT_EQ(EventKeyValidator::Validate("ok").ToString(), "");
}

TEST(EventKey, KeepsItsArityTypesAndValidatedNames) {
    // The template arguments give the number and types of the parameters, the constructor their
    // names. A key without parameters still needs its event name repaired.
    const EventKey<> none{"no params"};
    EXPECT_EQ(none.EventName(), "no_params");
    EXPECT_EQ(none.ParameterCount(), 0);
    EXPECT_TRUE(none.ParameterNames().empty());
    EXPECT_TRUE(none.ParameterTypes().empty());
    // Zero is also the answer when there are no parameters, so ParameterCount() must be checked
    // before the index is used.
    EXPECT_EQ(none.MainParamIndex(), 0);

    // Ten parameters that cover all six types. "b-1" and "{c}" show that parameter names are
    // repaired on construction just as event names are: the hyphen is replaced and the braces are
    // dropped.
    const EventKey<bool, int, std::int64_t, float, double, std::string, int, int, int, std::string> ten{
        "ten", "a", "b-1", "{c}", "d", "e", "f", "g", "h", "i", "j"};
    EXPECT_EQ(ten.ParameterCount(), 10);
    EXPECT_EQ(ten.ParameterNames(),
              (std::vector<std::string>{"a", "b_1", "c", "d", "e", "f", "g", "h", "i", "j"}));
    // Types follow the order of the template arguments, and std::int64_t is the one reported as
    // Long.
    EXPECT_EQ(ten.ParameterTypes(),
              (std::vector<ParameterType>{ParameterType::Bool, ParameterType::Int, ParameterType::Long,
                                          ParameterType::Float, ParameterType::Double, ParameterType::String,
                                          ParameterType::Int, ParameterType::Int, ParameterType::Int,
                                          ParameterType::String}));
}

// Every name of every catalogue key, as the dashboards expect it: validation leaves each unchanged.
TEST(DefaultEventKeys, EveryNameOfTheCataloguePassesValidationUnchanged) {
    // Keys with different parameters are different types, so the list holds pointers to their
    // common interface. The entries with parentheses are functions that return a key built on
    // first use; taking their address is sound because each returns the same object every time.
    std::vector<const IEventKey*> keys = {
        &DefaultEventKeys::BeginTutorialKey,
        &DefaultEventKeys::CompleteTutorialKey,
        &DefaultEventKeys::PostScoreKey,
        &DefaultEventKeys::PostBestScoreKey,
        &DefaultEventKeys::UnlockAchievementKey,
        &DefaultEventKeys::PostRateScoreKey,
        &DefaultEventKeys::FailToShowRateDialogKey,
        &DefaultEventKeys::AdImpression5TimesKey,
        &DefaultEventKeys::Play10TimesKey,
        &DefaultEventKeys::PaidAdRevenue,
        &DefaultEventKeys::ShowBannerKey,
        &DefaultEventKeys::ClickBannerKey,
        &DefaultEventKeys::StartToLoadInterstitialAdKey,
        &DefaultEventKeys::FailToLoadInterstitialAdKey,
        &DefaultEventKeys::StartInterstitialAdKey,
        &DefaultEventKeys::FailToPlayInterstitialAdKey,
        &DefaultEventKeys::ClickInterstitialAdKey,
        &DefaultEventKeys::EndInterstitialAdKey,
        &DefaultEventKeys::CountInterstitialAdKey,
        &DefaultEventKeys::NotLoadedInterstitialAdKey,
        &DefaultEventKeys::StartToLoadRewardAdKey,
        &DefaultEventKeys::FailToLoadRewardAdKey,
        &DefaultEventKeys::StartRewardAdKey,
        &DefaultEventKeys::FailToPlayRewardAdKey,
        &DefaultEventKeys::ClickRewardAdKey,
        &DefaultEventKeys::EndRewardAdKey,
        &DefaultEventKeys::CountRewardAdKey,
        &DefaultEventKeys::NotLoadedRewardAdKey,
        &DefaultEventKeys::StartCrossPromotionAdKey,
        &DefaultEventKeys::ClickCrossPromotionAdKey,
        &DefaultEventKeys::IntervalFromLastInterstitialKey,
        &DefaultEventKeys::IntervalBetweenEndOfInterstitialKey,
        &DefaultEventKeys::GetSkinKey,
        &DefaultEventKeys::ChangeSkinKey,
        &DefaultEventKeys::ConversionValueEventKey,
        &DefaultEventKeys::UnlockGroupAchievementKey(),
        &DefaultEventKeys::StartStageKey(),
        &DefaultEventKeys::EndStageKey(),
        &DefaultEventKeys::FirstStartStageKey(),
        &DefaultEventKeys::FirstClearStageKey(),
        &DefaultEventKeys::StartPlaythroughKey(),
        &DefaultEventKeys::PostStageScoreKey(),
    };
    // Catches an entry lost from the list above. A key newly added to the catalogue is not noticed
    // here, so it has to be added to the list and the count by hand.
    EXPECT_EQ(keys.size(), 42u);
    for (const auto* key : keys) {
        EXPECT_FALSE(EventKeyValidator::Validate(key->EventName()).HasError()) << key->EventName();
        for (const auto& name : key->ParameterNames()) {
            EXPECT_FALSE(EventKeyValidator::Validate(name).HasError()) << key->EventName() << ": " << name;
        }
        // The group achievement's main parameter is its second; every other key uses the first.
        // The comparison is by address, which works because the function hands out one single
        // object.
        EXPECT_EQ(key->MainParamIndex(), key == &DefaultEventKeys::UnlockGroupAchievementKey() ? 1 : 0)
            << key->EventName();
    }
    // The SDK's predefined names, exactly as its client library publishes them, and unchanged by validation.
    const std::pair<std::string_view, const char*> predefined[] = {
        {DefaultEventKeys::EventName::BeginTutorial(), "tutorial_begin"},
        {DefaultEventKeys::EventName::CompleteTutorial(), "tutorial_complete"},
        {DefaultEventKeys::EventName::PostScore(), "post_score"},
        {DefaultEventKeys::EventName::UnlockAchievement(), "unlock_achievement"},
        {DefaultEventKeys::ParameterName::Success(), "success"},
        {DefaultEventKeys::ParameterName::Score(), "score"},
        {DefaultEventKeys::ParameterName::AchievementId(), "achievement_id"},
        {DefaultEventKeys::ParameterName::StageName(), "level_name"},
        {DefaultEventKeys::ParameterName::Quantity(), "quantity"},
        {DefaultEventKeys::ParameterName::CurrencyCode(), "currency"},
    };
    // The name of a constant and its text can differ: StageName() is "level_name". The text is
    // what reaches the dashboards, so it is the text that must not change.
    for (const auto& [name, expected] : predefined) {
        EXPECT_EQ(name, expected);
        EXPECT_EQ(EventKeyValidator::Validate(name).validName, expected);
        EXPECT_FALSE(EventKeyValidator::Validate(name).HasError()) << expected;
    }
    // The order matters as well as the names, since values are matched to parameters by position.
    EXPECT_EQ(DefaultEventKeys::PostScoreKey.ParameterNames(),
              (std::vector<std::string>{"score", "score_group", "continue_count"}));
    EXPECT_EQ(DefaultEventKeys::EndStageKey().ParameterNames(),
              (std::vector<std::string>{"level_name", "success"}));
    // The second parameter of the stage score is 64 bits wide; narrowing it to Int would change
    // the type that is sent.
    EXPECT_EQ(DefaultEventKeys::PostStageScoreKey().ParameterTypes()[1], ParameterType::Long);
}

TEST(DefaultEventKeys, LazyKeysAreBuiltOnceAndFactoriesEveryTime) {
    // Equal addresses show that the second call returned the stored key and did not build another.
    EXPECT_EQ(&DefaultEventKeys::StartStageKey(), &DefaultEventKeys::StartStageKey());
    auto first = DefaultEventKeys::CreateExtKey("MaxCombo");
    auto second = DefaultEventKeys::CreateExtKey("MaxCombo");
    EXPECT_NE(&first, &second);
    // The extension name is lower-cased before it goes between "post_ext_" and the optional
    // "_best", so "MaxCombo" and "maxcombo" give the same event.
    EXPECT_EQ(first.EventName(), "post_ext_maxcombo");
    EXPECT_EQ(second.EventName(), first.EventName());
    EXPECT_EQ(first.ParameterNames(), std::vector<std::string>{"value"});
    EXPECT_EQ(DefaultEventKeys::CreateExtBestKey("MaxCombo").EventName(), "post_ext_maxcombo_best");

    // The item word is taken as it is (not lower-cased); the validator replaces a space or a hyphen.
    const auto gained = DefaultEventKeys::CreateGetAnyItemEventKey("Gold coin");
    EXPECT_EQ(gained.EventName(), "Gold_coin_get");
    // The item word also starts the id parameter's name, and is repaired there in the same way:
    // "Gold coin_id" becomes "Gold_coin_id". The quantity's name is fixed.
    EXPECT_EQ(gained.ParameterNames(), (std::vector<std::string>{"Gold_coin_id", "quantity"}));
    EXPECT_EQ(gained.ParameterTypes(),
              (std::vector<ParameterType>{ParameterType::String, ParameterType::Int}));
    const auto spent = DefaultEventKeys::CreateConsumeAnyItemEventKey("gem-pack");
    EXPECT_EQ(spent.EventName(), "gem_pack_consume");
    EXPECT_EQ(spent.ParameterNames()[0], "gem_pack_id");

    // Past 26 characters the best-value name is cut to 40, so two long names can meet.
    const auto longA = DefaultEventKeys::CreateExtBestKey("abcdefghijklmnopqrstuvwxyz_shared_a");
    const auto longB = DefaultEventKeys::CreateExtBestKey("abcdefghijklmnopqrstuvwxyz_shared_b");
    // "post_ext_" and "_best" take 14 of the 40 characters, which leaves 26 for the name. These
    // names have 35, so the full event name would be 49 long; the cut keeps "post_ext_", the 26
    // letters and "_shar". The differing last letter is lost, and so is "_best".
    EXPECT_EQ(longA.EventName().size(), 40u);
    EXPECT_EQ(longA.EventName(), longB.EventName());
}

}  // namespace
