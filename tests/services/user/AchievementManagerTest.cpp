/*
 * Drives achievement catalogues shipped as JSON through the real start-up, changes the user's
 * statistics and coins, and checks what that unlocks, logs and saves. The key and description
 * tests build entries directly and need no start. In the others the catalogue must be shipped
 * before Start(), which makes the managers afresh from the assets and the saved records, so
 * entries are looked up again by name after each start. TakeEvents() hands over the analytics
 * events since its last call, so a test also calls it to discard those of its own preparation.
 */
#include "services/user/AchievementManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/user/AchievementSystem/Achievement.h"
#include "tests/services/user/AchievementFixture.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using VirovIvevez::Achievement;
using VirovIvevez::AchievementBase;
using VirovIvevez::AchievementType;
using VirovIvevez::AchievementWrapper;
using VirovIvevez::PayCoinAchievement;
using Op = VirovIvevez::Calculator::CompareOperation;

class AchievementManagerTest : public user_testing::AchievementTest {
protected:
    // Looks up by the entry's "name" ("Cat"), while purchases by string use its "itemName"
    // ("cat"). The cast gives null for an entry of another class, so pass the name of a coin
    // entry.
    PayCoinAchievement* Item(const std::string& name) {
        return dynamic_cast<PayCoinAchievement*>(Achievements().Find(name));
    }
};

// A type can be written by name or by number: the 2 of TwoGames is read as TotalGames, as its key
// TotalGames_GTE_2 shows. An entry without "compare" gets greater-than-or-equal. Linked has no
// condition of its own until a test connects one.
constexpr const char* Catalogue = R"({"achievements": [
    {"name": "FirstDay", "type": "TotalLoginDays", "value": 1},
    {"name": "ThreeInARow", "type": "ContinuousLoginDays", "value": 3},
    {"name": "TwoGames", "type": 2, "value": 2},
    {"name": "RingsBest", "type": "BestExtensionParam", "paramName": "Rings", "compare": "Greater", "value": 5},
    {"name": "Cat", "class": "PayCoinAchievement", "itemName": "cat", "paramName": "gem", "value": 100},
    {"name": "Linked", "class": "AchievementWrapper"}
]})";

// Keys are what the unlock record stores, so a change of this format would lock what players have
// already unlocked. The parameter name enters the key for the extension types alone: "ignored" is
// left out for ContinuousLoginDays. A type value without a name falls back to its number, as in
// 7_NOT_1.
TEST(AchievementKeys, NameTypeComparisonAndTarget) {
    struct Case {
        AchievementType type;
        Op compare;
        const char* paramName;
        int value;
        const char* key;
    } cases[] = {
        {AchievementType::TotalGames, Op::GreaterThanOrEqualTo, "", 10, "TotalGames_GTE_10"},
        {AchievementType::ContinuousLoginDays, Op::Equal, "ignored", 3, "ContinuousLoginDays_EQ_3"},
        {AchievementType::BestExtensionParam, Op::Greater, "Rings", 5, "BestExtensionParam_Rings_GT_5"},
        {AchievementType::TotalExtensionParam, Op::LessThanOrEqualTo, "Time", 30,
         "TotalExtensionParam_Time_LTE_30"},
        {static_cast<AchievementType>(7), Op::NotEqual, "", 1, "7_NOT_1"},
    };
    for (const auto& c : cases) {
        Achievement achievement;
        achievement.type = c.type;
        achievement.compare = c.compare;
        achievement.paramName = c.paramName;
        achievement.value = c.value;
        // The first call builds the key even with false, since nothing is cached yet. Raising the
        // value from 10 to 11 then leaves TotalGames_GTE_10 in place until true asks for a
        // rebuild.
        EXPECT_EQ(achievement.GetKey(false), c.key);
        achievement.value = c.value + 1;
        EXPECT_EQ(achievement.GetKey(false), c.key) << "cached until refreshed";
        EXPECT_NE(achievement.GetKey(true), c.key);
    }
    // A coin entry's key joins a fixed prefix, the item, the coin and the price, so a changed
    // price gives a new key. Its description is the bare price.
    PayCoinAchievement item;
    item.itemName = "cat";
    item.paramName = "gem";
    item.value = 100;
    EXPECT_EQ(item.GetKey(false), "ShopItem_cat_gem_100");
    EXPECT_EQ(item.GetDescription(), "100");
}

// One object is reused with changing types, so the text has to be worked out at each call and not
// cached as the key is. The special text is set from the beginning but must stay unused until its
// flag is on, even for type 99, which has no text.
TEST(AchievementDescriptions, ByTypeUnlessSpecial) {
    Achievement achievement;
    achievement.type = AchievementType::TotalExtensionParam;
    achievement.paramName = "Rings";
    achievement.value = 40;
    achievement.howToUnlockText = "Collect them all";
    EXPECT_EQ(achievement.GetDescription(), "Complete 40 Rings in total");
    achievement.type = AchievementType::ContinuousLoginDays;
    EXPECT_EQ(achievement.GetDescription(), "Play 40 consecutive days");
    achievement.type = static_cast<AchievementType>(99);
    EXPECT_EQ(achievement.GetDescription(), "");
    achievement.isUsedSpecialDescription = true;
    EXPECT_EQ(achievement.GetDescription(), "Collect them all");
    EXPECT_EQ(achievement, achievement);
}

TEST_F(AchievementManagerTest, FirstLoginUnlocksTheFirstDayOnceAndSavesItsKey) {
    Ship("AchievementManager", Catalogue);
    int raised = 0;
    std::vector<std::string> unlocked;
    // Listening from the first resolution on: Init's own checks raise the event too.
    EXPECT_TRUE(Start());
    // The login counted by Start() makes one total day, which meets the target of 1. Three days in
    // a row are not reached yet.
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"unlock_achievement, achievement_id=TotalLoginDays_GTE_1"}));
    EXPECT_TRUE(Achievements().Find("FirstDay")->IsUnlocked());
    EXPECT_FALSE(Achievements().Find("ThreeInARow")->IsUnlocked());
    EXPECT_EQ(Stored("AchievementDataKey"),
              oracle.Encrypt(R"({"UnlockedAchievementKeys":["TotalLoginDays_GTE_1"]})"));

    Achievements().OnAchievementUnlocked.AddListener([&](const std::vector<Achievement*>& list) {
        ++raised;
        for (auto* achievement : list) unlocked.push_back(achievement->GetKey(false));
    });
    // Total games is now 1 against a target of 2. The check still raises the event, so listeners
    // must cope with an empty list.
    User().IncrementGamePlayCount(false, 1);
    EXPECT_EQ(raised, 1) << "raised with an empty list too";
    // The second game makes 2, and the default comparison accepts equality. The changed first
    // argument has no effect on this total.
    User().IncrementGamePlayCount(true, 1);
    EXPECT_EQ(unlocked, std::vector<std::string>{"TotalGames_GTE_2"});
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"unlock_achievement, achievement_id=TotalGames_GTE_2"}));

    // Restored from the saved keys at the next start, with no second event.
    now = user_testing::At(2026, 3, 15);
    // With the first start on 14 March, the starts on the 15th and 16th make three consecutive
    // days, so ThreeInARow is the one new unlock. The events of both starts are taken together
    // below, which would show a repeated event for a restored entry.
    Start();
    now = user_testing::At(2026, 3, 16);
    Start();
    EXPECT_TRUE(Achievements().Find("FirstDay")->IsUnlocked());
    EXPECT_TRUE(Achievements().Find("TwoGames")->IsUnlocked());
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"unlock_achievement, achievement_id=ContinuousLoginDays_GTE_3"}));
    // Keys are kept in the order of unlocking, not in catalogue order: TwoGames stands before
    // ThreeInARow here.
    EXPECT_EQ(
        Achievements().Data().UnlockedAchievementKeys,
        (std::vector<std::string>{"TotalLoginDays_GTE_1", "TotalGames_GTE_2", "ContinuousLoginDays_GTE_3"}));
}

TEST_F(AchievementManagerTest, ExtensionAchievementsWatchOnlyTheirOwnParameter) {
    Ship("AchievementManager", Catalogue);
    Start();
    // 50 is far above the target of 5, but it belongs to another parameter and must not count for
    // Rings.
    User().RegisterParameter("Coins", 50, VirovIvevez::BestIs::Highest);
    EXPECT_FALSE(Achievements().Find("RingsBest")->IsUnlocked());
    User().RegisterParameter("Rings", 5, VirovIvevez::BestIs::Highest);
    EXPECT_FALSE(Achievements().Find("RingsBest")->IsUnlocked()) << "the comparison is strict";
    // The progress text compares the numbers alone, so it can read 5/5 while the strict comparison
    // still keeps the entry locked.
    EXPECT_EQ(Achievements().Find("RingsBest")->GetRatioText(), "5/5");
    User().RegisterParameter("Rings", 6, VirovIvevez::BestIs::Highest);
    EXPECT_TRUE(Achievements().Find("RingsBest")->IsUnlocked());
    // 6 of 5 would be 1.2; the ratio is capped at 1 so that a gauge is not overfilled.
    EXPECT_FLOAT_EQ(Achievements().Find("RingsBest")->GetRatio(), 1.0f);
}

TEST_F(AchievementManagerTest, PurchasesChargeOnceAndOnlyWithEnoughCoins) {
    Ship("AchievementManager", Catalogue);
    Start();
    auto& gem = User().GetVirtualCoin("gem");
    // One coin below the price of 100. Earning logs events too, so they are discarded before the
    // purchase is checked.
    User().EarnVirtualCoin(gem, 99);
    TakeEvents();
    auto* cat = Item("Cat");
    EXPECT_EQ(cat->GetRatioText(), "99/100");
    EXPECT_FALSE(Achievements().TryPurchaseAchievement("cat")) << "one short";
    EXPECT_EQ(gem.Current(), 99);
    // A refused purchase leaves no trace: no coins taken, no consume event and no unlock event.
    EXPECT_TRUE(TakeEvents().empty());

    // 99 + 151 gives 250, and the purchase takes 100, leaving 150. The accumulation counts what
    // was earned and is not reduced by spending, so it stays at 250.
    User().EarnVirtualCoin(gem, 151);
    TakeEvents();
    EXPECT_TRUE(Achievements().TryPurchaseAchievement("cat"));
    EXPECT_EQ(gem.Current(), 150);
    EXPECT_EQ(gem.Accumulation(), 250);
    EXPECT_TRUE(Achievements().IsUnlocked(cat));
    // The charge is logged before the unlock, with the quantity as a negative number.
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"virtualcoin_consume, virtualcoin_id=gem, quantity=-100",
                                        "unlock_achievement, achievement_id=ShopItem_cat_gem_100"}));

    // Bought already: refused, nothing charged, the key stays once.
    EXPECT_FALSE(Achievements().TryPurchaseAchievement(cat));
    EXPECT_FALSE(Achievements().TryPurchaseAchievement("cat"));
    // The cast selects the pointer overload. A null entry and an unknown item name are plain
    // refusals, just like an item already owned.
    EXPECT_FALSE(Achievements().TryPurchaseAchievement(static_cast<PayCoinAchievement*>(nullptr)));
    EXPECT_FALSE(Achievements().TryPurchaseAchievement("dog"));
    EXPECT_EQ(gem.Current(), 150);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(
        Stored("AchievementDataKey"),
        oracle.Encrypt(R"({"UnlockedAchievementKeys":["TotalLoginDays_GTE_1","ShopItem_cat_gem_100"]})"));

    // Both the unlock and the reduced balance must come back from the saved records. The entry and
    // the coin are fetched again because the managers are new.
    Start();
    EXPECT_TRUE(Item("Cat")->IsUnlocked());
    EXPECT_EQ(User().GetVirtualCoin("gem").Current(), 150);
}

TEST_F(AchievementManagerTest, AWrapperIsLockedUntilConnectedAndForwardsOnceItIs) {
    Ship("AchievementManager", Catalogue);
    Start();
    auto* wrapper = dynamic_cast<AchievementWrapper*>(Achievements().Find("Linked"));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FALSE(wrapper->IsUnlocked());
    // The manager treats an unconnected wrapper as locked but a null achievement as unlocked, as
    // the last check of this block shows. Null means there is no condition to meet, so the two
    // cases must not be merged.
    EXPECT_FALSE(Achievements().IsUnlocked(wrapper));
    EXPECT_EQ(wrapper->GetKey(true), "");
    EXPECT_EQ(wrapper->GetRatioText(), "");
    EXPECT_FLOAT_EQ(wrapper->GetRatio(), 0.0f);
    EXPECT_TRUE(Achievements().IsUnlocked(nullptr));

    bool condition = false;
    // The wrapper is given the address of this local, so the object has to live as long as calls
    // are forwarded to it.
    VirovIvevez::User::AchievementSystem::Achievement codeBuilt("Collect3", "Stars", "Collect 3 stars",
                                                                [&] { return condition; });
    codeBuilt.RegisterRatioTextFunc([] { return std::string("2/3"); }).RegisterRatioFunc([] {
        return 2.0f / 3;
    });
    wrapper->NewAchievement = &codeBuilt;
    EXPECT_EQ(wrapper->GetKey(false), "Collect3");
    EXPECT_EQ(wrapper->GetDescription(), "Collect 3 stars");
    EXPECT_EQ(wrapper->GetRatioText(), "2/3");
    EXPECT_FLOAT_EQ(wrapper->GetRatio(), 2.0f / 3);
    EXPECT_FALSE(wrapper->IsUnlocked());
    condition = true;
    // TryAchieving() evaluates the condition and records the result; the wrapper then reports that
    // recorded state as its own.
    EXPECT_TRUE(codeBuilt.TryAchieving());
    EXPECT_TRUE(wrapper->IsUnlocked());
    // IsCompleted() is the statistics check, and a wrapper answers false to it even when unlocked.
    // The pass below therefore adds no key for it, and the list keeps the single key of the first
    // login.
    EXPECT_FALSE(wrapper->IsCompleted(100, ""));
    Achievements().CheckAllAchievements();
    EXPECT_TRUE(Achievements().Data().UnlockedAchievementKeys.size() == 1)
        << "only statistic entries are checked";
}

TEST_F(AchievementManagerTest, ARatioOfTargetZeroIsComplete) {
    Ship("AchievementManager", R"({"achievements": [
        {"name": "Zero", "type": "TotalScore", "compare": "Less", "value": 0},
        {"name": "Free", "class": "PayCoinAchievement", "itemName": "free", "paramName": "gem", "value": 0}]})");
    Start();
    // A score of 0 is not less than 0, so the entry stays locked although its ratio is complete.
    // The ratio for a target of zero must be answered without dividing by it.
    EXPECT_FALSE(Achievements().Find("Zero")->IsUnlocked());
    EXPECT_FLOAT_EQ(Achievements().Find("Zero")->GetRatio(), 1.0f);
    EXPECT_FLOAT_EQ(Achievements().Find("Free")->GetRatio(), 1.0f);
    EXPECT_EQ(Achievements().Find("Free")->GetRatioText(), "0/0");
}

TEST_F(AchievementManagerTest, SavedKeysMatchingNoEntryAreIgnoredAndChangedTargetsRelock) {
    Ship("AchievementManager", Catalogue);
    // The record is written before Start() because that is when it is read. Both the preference
    // name and its value are enciphered. TwoGames is restored from its key alone, although no game
    // has been played, while the unknown and the empty key match nothing.
    Preferences::SetString(
        oracle.Encrypt("AchievementDataKey"),
        oracle.Encrypt(R"({"UnlockedAchievementKeys":["Gone_GTE_1","TotalGames_GTE_2",""]})"));
    Start();
    EXPECT_TRUE(Achievements().Find("TwoGames")->IsUnlocked());
    // The target of 3 changes the key to TotalGames_GTE_3, which the saved TotalGames_GTE_2 no
    // longer matches.
    Ship("AchievementManager",
         R"({"achievements": [{"name": "TwoGames", "type": "TotalGames", "value": 3}]})");
    Start();
    EXPECT_FALSE(Achievements().Find("TwoGames")->IsUnlocked()) << "a new target is a new key";
}

TEST_F(AchievementManagerTest, ResetForgetsEveryUnlock) {
    Ship("AchievementManager", Catalogue);
    Start();
    // The reset clears the flags in memory and also deletes the record, instead of saving an empty
    // list.
    Achievements().ResetData();
    EXPECT_FALSE(Achievements().Find("FirstDay")->IsUnlocked());
    EXPECT_EQ(Stored("AchievementDataKey"), "<missing>");
}

TEST_F(AchievementManagerTest, AMalformedCatalogueLogsOnceAndStartsEmpty) {
    // The class is one the loader does not know. The warning names the exact place in the asset,
    // the list is left empty, and the start goes on and still reports the new login.
    Ship("AchievementManager", R"({"achievements": [{"class": "Trophy"}]})");
    EXPECT_TRUE(Start());
    EXPECT_EQ(log.Count(LogLevel::Warning, "achievements[0].class"), 1);
    EXPECT_TRUE(Achievements().Achievements().empty());
}

}  // namespace

namespace {

// Days are counted by calendar date, not by elapsed hours. A second start at 22:00 on 14 March is
// no new login, while 06:00 on the 15th, eight hours later, is one and makes the run two days
// long. No catalogue is shipped here, and the achievement manager still has to end up initialized.
TEST_F(AchievementManagerTest, TheStartUpHookKeepsTheLoginAnswer) {
    EXPECT_TRUE(Start());
    EXPECT_EQ(User().GetTotalLoginDays(), 1);
    now = user_testing::At(2026, 3, 14, 22);
    EXPECT_FALSE(Start());
    now = user_testing::At(2026, 3, 15, 6);
    EXPECT_TRUE(Start());
    EXPECT_EQ(User().GetContinuousLoginDays(), 2);
    EXPECT_TRUE(Achievements().IsInitialized());
}

}  // namespace
