/*
 * Tests achievements declared in code, with a function as the condition, whose states are saved in
 * one key-value store file per manager name. Conditions are not saved, so each run has to declare
 * its achievements again, and the saved state is found by group and key. Managers obtained with
 * the same name share one store. In an ordered manager an entry stays locked until the one
 * declared before it is achieved. Restart() stands between runs and makes the stores read their
 * files again.
 */
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "services/user/AchievementSystem/AchievementManager.h"
#include "tests/services/user/PlayerStoreFixture.h"

namespace {

using engine::LogLevel;
using VirovIvevez::KeyValueStore;
using namespace VirovIvevez::User::AchievementSystem;

class AchievementSystemTest : public user_testing::PlayerStoreFixture {
protected:
    // The store's file name is a fixed prefix plus the manager's name; the tests below pass the
    // name alone.
    std::string StoreFile(const std::string& name) const { return File("__VelmoraAchievement." + name); }
    bool StoreFileExists(const std::string& name) const {
        return std::filesystem::exists(StorageFolder() / ("__VelmoraAchievement." + name));
    }
};

// A chain of three stage goals over one counter, declared as the game would on every start.
struct Chain {
    // The conditions capture the counter by reference, so later changes to it are seen and it must
    // outlive the chain. The order of these calls is the order of the links. The addresses are
    // kept while further entries are added, so the manager must not move its entries.
    explicit Chain(const int& clears) : manager(OrderedAchievementManager::Get("Stages")) {
        first = &manager.MakeNewAchievement("one", "Clear a stage", [&clears] { return clears >= 1; });
        second = &manager.MakeNewAchievement("five", "Clear five", [&clears] { return clears >= 5; });
        third = &manager.MakeNewAchievement("ten", "Clear ten", [&clears] { return clears >= 10; });
    }
    OrderedAchievementManager manager;
    OrderedAchievement* first;
    OrderedAchievement* second;
    OrderedAchievement* third;
};

TEST_F(AchievementSystemTest, AnOrderedChainGoesOnAfterARestart) {
    int clears = 5;  // enough for the second link too, but only the first is unlocked yet
    {
        // The block ends the first run's chain before Restart(), so that no pointer into the old
        // entries is used afterwards.
        Chain chain(clears);
        EXPECT_FALSE(chain.first->IsLocked());
        EXPECT_TRUE(chain.second->IsLocked());
        EXPECT_TRUE(chain.first->TryAchieving());
        EXPECT_FALSE(chain.second->IsLocked()) << "unlocked by the first one's achievement";
        // The id in the event, like the key in the store, is the group and the key joined by an
        // underscore.
        EXPECT_EQ(TakeEvents(),
                  (std::vector<std::string>{
                      "unlock_achievement, achievement_group=Ordered, achievement_id=Ordered_one"}));
        // Only the achieved link is saved, at once, with its flags in member order.
        EXPECT_EQ(StoreFile("Stages"), Expected({{"keys", {"Ordered_one"}},
                                                 {"values", {R"({"isAchieved":true,"isLocked":false})"}}}));
    }
    Restart();
    Chain chain(clears);
    EXPECT_TRUE(chain.first->IsAchieved());
    EXPECT_FALSE(chain.first->TryAchieving()) << "achieved before: no second achievement";
    EXPECT_FALSE(chain.second->IsLocked()) << "its predecessor was achieved on the earlier run";
    EXPECT_TRUE(chain.third->IsLocked());
    // The counter is 5, so the second link is achieved and the third, which needs 10, is not.
    chain.manager.CheckAllAchievement();
    EXPECT_TRUE(chain.second->IsAchieved());
    EXPECT_FALSE(chain.third->IsAchieved());
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{
                  "unlock_achievement, achievement_group=Ordered, achievement_id=Ordered_five"}));
    EXPECT_EQ(
        StoreFile("Stages"),
        Expected({{"keys", {"Ordered_one", "Ordered_five"}},
                  {"values",
                   {R"({"isAchieved":true,"isLocked":false})", R"({"isAchieved":true,"isLocked":false})"}}}));
}

// All three conditions hold at 10, and each achievement unlocks the next link while the same pass
// is still running, so the entries must be visited in the order they were declared.
TEST_F(AchievementSystemTest, OneCheckAchievesAWholeChainInOrderWithOneSave) {
    int clears = 10;
    Chain chain(clears);
    bool writtenBeforeTheEnd = true;
    // The listener sits on the last link, so it looks for the file after the earlier achievements
    // of the pass have already changed the store.
    chain.third->AddListenerOnAchieved(
        [&](Achievement&) { writtenBeforeTheEnd = StoreFileExists("Stages"); });
    chain.manager.CheckAllAchievement();
    EXPECT_FALSE(writtenBeforeTheEnd) << "nothing is written during the pass";
    EXPECT_TRUE(chain.third->IsAchieved());
    const auto events = TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].ends_with("achievement_id=Ordered_one"));
    EXPECT_TRUE(events[1].ends_with("achievement_id=Ordered_five"));
    EXPECT_TRUE(events[2].ends_with("achievement_id=Ordered_ten"));
    // After the pass the collected changes are written and saving on each change is on again. The
    // restart then proves that the keys came from the file and not from memory.
    EXPECT_FALSE(chain.manager.Store().IsDirty());
    EXPECT_TRUE(chain.manager.Store().AutoSave());
    Restart();
    KeyValueStore& saved = KeyValueStore::Get("__VelmoraAchievement.Stages");
    EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"Ordered_one", "Ordered_five", "Ordered_ten"}));
}

TEST_F(AchievementSystemTest, ManagersOfOneNameShareTheirSavedStates) {
    bool met = true;
    auto first = AchievementManager::Get("Extra");
    auto& grouped = first.MakeNewAchievement(
        "coins", "Collect coins", [&met] { return met; }, "Shop");
    auto& plain = first.MakeNewAchievement("login", "Log in", [&met] { return met; });
    EXPECT_EQ(grouped.GroupName(), "Shop");
    // The named entry is left out of the question and the others must be achieved. With neither
    // achieved, leaving out the login still leaves the coins open, so the answer is no; once the
    // coins are achieved it turns to yes.
    EXPECT_FALSE(first.IsAchievedAllExceptFor(plain));
    grouped.TryAchieving();
    EXPECT_TRUE(first.IsAchievedAllExceptFor(plain));
    EXPECT_FALSE(first.IsAchievedAllExceptFor(grouped));
    plain.TryAchieving();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                "unlock_achievement, achievement_group=Shop, achievement_id=Shop_coins",
                                "unlock_achievement, achievement_group=, achievement_id=login",
                            }))
        << "an empty group gives the key alone as the id";

    auto second = AchievementManager::Get("Extra");
    EXPECT_EQ(&second.Store(), &first.Store());
    // The state comes from the shared store when the entry is made, so the condition can be null
    // here. Without the group the saved key differs and nothing is found.
    EXPECT_TRUE(second.MakeNewAchievement("coins", "", nullptr, "Shop").IsAchieved());
    EXPECT_FALSE(second.MakeNewAchievement("coins", "", nullptr).IsAchieved())
        << "another group, another entry";
    ASSERT_TRUE(second.GetAchievement("login", ""));
    EXPECT_TRUE(second.GetAchievement("login", "")->IsAchieved());
    // A name that was neither declared nor saved gives an empty result, not a new entry.
    EXPECT_FALSE(second.GetAchievement("never", ""));

    // The reset goes by name and reaches managers already handed out: the second one loses its
    // entries, and the file is deleted.
    AchievementManager::ResetAllAchievement("Extra");
    EXPECT_FALSE(second.GetAchievement("login", ""));
    EXPECT_FALSE(StoreFileExists("Extra"));
}

// A pass holds back saving until its end. An exception from a condition must neither stop the
// remaining checks nor leave saving switched off, which the later achievement proves.
TEST_F(AchievementSystemTest, AThrowingConditionIsLoggedAndTheStoreSavesAgain) {
    auto manager = AchievementManager::Get("Faulty");
    auto& broken =
        manager.MakeNewAchievement("broken", "", []() -> bool { throw std::runtime_error("no data"); });
    auto& fine = manager.MakeNewAchievement("fine", "", [] { return true; });
    manager.CheckAllAchievement();
    EXPECT_EQ(log.Count(LogLevel::Error, "_broken failed: no data"), 1);
    EXPECT_FALSE(broken.IsAchieved());
    EXPECT_TRUE(fine.IsAchieved()) << "the others are still checked";
    EXPECT_TRUE(manager.Store().AutoSave());
    // With an empty group the stored key still begins with the underscore, unlike the id in the
    // event. The broken entry was not achieved, so nothing is stored for it, and an unordered
    // entry has no lock flag.
    EXPECT_EQ(StoreFile("Faulty"), Expected({{"keys", {"_fine"}}, {"values", {R"({"isAchieved":true})"}}}));
    // Saving after every change is back on: a later achievement is written at once.
    auto& later = manager.MakeNewAchievement("later", "", [] { return true; });
    later.TryAchieving();
    EXPECT_EQ(StoreFile("Faulty"),
              Expected({{"keys", {"_fine", "_later"}},
                        {"values", {R"({"isAchieved":true})", R"({"isAchieved":true})"}}}));
}

TEST_F(AchievementSystemTest, AnUnreadableEntryIsLoggedAndTakenAsNotAchieved) {
    // The broken text goes through the store itself, so the file is well formed and a single value
    // in it is not. Restart() then makes the manager meet it as a saved entry.
    KeyValueStore::Get("__VelmoraAchievement.Damaged").Set("_a", std::string("{not json"));
    Restart();
    auto manager = AchievementManager::Get("Damaged");
    auto& a = manager.MakeNewAchievement("a", "", [] { return false; });
    EXPECT_FALSE(a.IsAchieved());
    EXPECT_EQ(log.Count(LogLevel::Warning, "_a of __VelmoraAchievement.Damaged is unreadable"), 1);
}

}  // namespace
