/*
 * Checks skin unlocking, selection, shop texts and hero dressing against a real preference store
 * in a temporary folder. The fixture opens the store and builds two groups, one coin page and one
 * level page in memory. A test puts coins, a level or a saved selection in place, asks for a
 * manager, and reads the outcome from the manager, the skins or the store. What a new manager
 * should find saved must be written before it is made. The last test leaves these groups aside and
 * follows the game's own skins from the manager to the hero's body colour.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "game/flow/CoinSkinShopSettings.h"
#include "game/flow/LevelSkinShopSettings.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/SkinUnlockedDialog.h"
#include "game/scene/FollowerPoolBuilder.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/GameManager.h"
#include "game/world/MySkin.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyPrefs.h"

namespace {

using engine::Color;
using TovariUtilities::MyPrefs;

// A group "Character" made in code: Default, Coin100 (100 coins), Level5 (finish level 5), Spare.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open returns an empty optional on success, so false here means the store is open.
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        for (const char* id : {"Default", "Coin100", "Level5", "Spare"}) {
            // The reference is to the skin on the heap, not to the vector slot, so it and the raw
            // pointer kept in the group stay valid while the vector grows.
            auto& skin = *skins.emplace_back(std::make_unique<MySkinInfo>());
            skin.id = id;
            group.SkinList.push_back(&skin);
        }
        group.GroupID = "Character";
        other.GroupID = "Hat";
        // Both groups have a skin with the id "Default". The full ID puts the group first, so
        // "HatDefault" and "CharacterDefault" stay apart.
        hatSkin.id = "Default";
        other.SkinList.push_back(&hatSkin);
        // Skin() finds an entry only after the loop above has filled the list; called earlier it
        // would put null on the page.
        coins.elements = {{"coins", 100, Skin("Coin100")}};
        levels.elements = {{"level", 5, Skin("Level5")}};
    }
    // TearDown runs before the fixture's members are destroyed, so the store is closed while its
    // folder object still exists.
    void TearDown() override { engine::Preferences::Close(); }

    // Searches by the short id among the "Character" skins only, so "Default" can't return the
    // hat. An unknown id gives null.
    MySkinInfo* Skin(const std::string& id) {
        for (auto& skin : skins)
            if (skin->id == id) return skin.get();
        return nullptr;
    }
    // A fresh manager, as at the next start of the game: everything is read again from the store.
    MySkinManager& Manager() {
        // The first call has nothing to destroy. Later calls destroy the old object and run a
        // frame before the next is made, so a manager reference from an earlier call must not be
        // used afterwards.
        if (managerObject) engine::Destroy(*managerObject);
        world.Step();
        managerObject = &world.host().CreateObject("Skins");
        auto& manager = managerObject->AddComponent<MySkinManager>();
        // The groups, skins and pages are the fixture's and outlive each manager. A restart renews
        // only the manager, and pointers from Skin() can be compared across it.
        manager.SetSkinData({&group, &other}, {&coins, &levels});
        return manager;
    }

    // Members are destroyed in reverse order, so the folder, declared first, goes after the world
    // and the skins.
    engine::testing::TempFolder folder;
    engine::testing::World world;
    // Owns the skins; the groups and pages hold plain pointers into it.
    std::vector<std::unique_ptr<MySkinInfo>> skins;
    MySkinInfo hatSkin;
    MySkinGroup group, other;
    CoinSkinShopSettings coins;
    LevelSkinShopSettings levels;
    engine::SceneObject* managerObject = nullptr;
};

TEST_F(SkinTest, CoinsMustExceedTheNumberAndAreNotSpent) {
    // The limit is strict: with a number of 100, exactly 100 coins leave the skin locked and 101
    // unlock it.
    struct Case {
        int coins;
        bool unlocked;
    } cases[] = {{99, false}, {100, false}, {101, true}, {500, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.coins);
        // Each case starts from an empty store. Otherwise an unlock saved at 101 coins would still
        // hold at 500, and that check would list nothing new.
        engine::Preferences::DeleteAll();
        MyPrefs::SaveInt("CoinNum", c.coins);
        auto& manager = Manager();
        manager.CheckUnlockedSkin();
        EXPECT_EQ(Skin("Coin100")->Available(), c.unlocked);
        EXPECT_EQ(MyPrefs::LoadInt("CoinNum", 0), c.coins);
        // The count covers both pages, so it also relies on Level5 staying locked here; a second
        // unlock would make it 2.
        EXPECT_EQ(manager.NewUnlockedSkinList.size(), c.unlocked ? 1u : 0u);
    }
}

TEST_F(SkinTest, LevelSkinsUnlockOnceTheirLevelIsFinished) {
    // CurrentLevel is the level being played. At 5 that level is not finished yet, at 6 it is, so
    // only the second case unlocks.
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        engine::Preferences::DeleteAll();
        GameManager::Instance().CurrentLevel = level;
        Manager().CheckUnlockedSkin();
        EXPECT_EQ(Skin("Level5")->Available(), level == 6);
    }
}

TEST_F(SkinTest, OneCheckListsEveryUnlockAndTheStatusFollowsSelection) {
    // 1000 coins exceed 100 and level 9 is past 5, so a single check meets both conditions.
    MyPrefs::SaveInt("CoinNum", 1000);
    GameManager::Instance().CurrentLevel = 9;
    auto& manager = Manager();
    EXPECT_TRUE(Skin("Default")->Available()) << "the default skin is always unlocked";
    // The status is 0 while locked, 1 once unlocked and 2 while selected; the lines below walk
    // through all three.
    EXPECT_EQ(manager.GetElementStatus("CharacterCoin100"), 0);
    manager.CheckUnlockedSkin();
    ASSERT_EQ(manager.NewUnlockedSkinList.size(), 2u);
    EXPECT_EQ(manager.NewUnlockedSkinList[0], Skin("Coin100"));
    EXPECT_EQ(manager.NewUnlockedSkinList[1], Skin("Level5"));
    // A second check finds nothing new: unlocked skins are left alone.
    manager.CheckUnlockedSkin();
    // The size stays 2: the second check neither adds the same skins again nor empties the list.
    EXPECT_EQ(manager.NewUnlockedSkinList.size(), 2u);

    EXPECT_TRUE(manager.ContainsNew());
    EXPECT_EQ(manager.GetElementStatus("CharacterCoin100"), 1);
    EXPECT_TRUE(Skin("Coin100")->IsNew());
    manager.SetCurrentSelectSkin("CharacterCoin100");
    EXPECT_EQ(manager.GetElementStatus("CharacterCoin100"), 2);
    EXPECT_FALSE(Skin("Coin100")->IsNew()) << "seen selected: no longer new";
    // The flag's key is the full ID followed by "IsUsed".
    EXPECT_EQ(MyPrefs::LoadBool("CharacterCoin100IsUsed", false), true);
}

TEST_F(SkinTest, SelectionIsSavedPerGroup) {
    auto& manager = Manager();
    // Nothing is saved yet, so the group's default skin counts as selected.
    EXPECT_EQ(manager.GetCurrentSelectSkinID("Character"), "CharacterDefault");
    // An unknown group gives the text "NULL" as ID, not an empty string, while the skin itself is
    // a null pointer.
    EXPECT_EQ(manager.GetCurrentSelectSkinID("Nothing"), "NULL");
    EXPECT_EQ(manager.GetCurrentSelectSkin("Nothing"), nullptr);
    // Spare is on neither shop page and nothing unlocks it here, yet the selection takes it.
    manager.SetCurrentSelectSkin("CharacterSpare");
    auto& restarted = Manager();
    EXPECT_EQ(restarted.GetCurrentSelectSkin("Character"), Skin("Spare"));
    // Only the Character group was changed, so the hat keeps its default. One key shared by both
    // groups would fail here.
    EXPECT_EQ(restarted.GetCurrentSelectSkinID("Hat"), "HatDefault");
    EXPECT_EQ(MyPrefs::LoadString("CharacterCurrentSelectSkinID", ""), "CharacterSpare");
}

// A skin removed in an update may still be the saved selection: the hero must not go bare.
TEST_F(SkinTest, ASavedSelectionOfARemovedSkinFallsBackToTheDefault) {
    MyPrefs::SaveString("CharacterCurrentSelectSkinID", "CharacterRemoved");
    // The capture starts before the manager is made, so a warning given while the selection is
    // read is counted too.
    engine::LogCapture capture;
    auto& manager = Manager();
    EXPECT_EQ(manager.GetCurrentSelectSkin("Character"), Skin("Default"));
    EXPECT_EQ(manager.GetCurrentSelectSkinID("Character"), "CharacterDefault");
    EXPECT_EQ(manager.GetElementStatus("CharacterDefault"), 2);
    // Exactly one warning: the three reads above must not log it again.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "CharacterRemoved"), 1);
}

TEST_F(SkinTest, ShopTextsFollowThePage) {
    MyPrefs::SaveInt("CoinNum", 42);
    GameManager::Instance().CurrentLevel = 7;
    Manager();
    EXPECT_EQ(coins.GetConditionsText(*Skin("Coin100")), "100");
    // A skin that is not on the page gives "0" rather than an empty text.
    EXPECT_EQ(coins.GetConditionsText(*Skin("Spare")), "0");
    EXPECT_EQ(coins.GetConditionsFullText(*Skin("Coin100")), "EARN 100 COINS");
    // The status text shows what the player has, here 42 coins, not what a skin asks for.
    EXPECT_EQ(coins.GetStatusText(), "42");
    EXPECT_EQ(levels.GetConditionsText(*Skin("Level5")), "LV 5");
    EXPECT_EQ(levels.GetConditionsFullText(*Skin("Level5")), "FINISH LEVEL 5");
    EXPECT_EQ(levels.GetStatusText(), "LEVEL 7");
    ASSERT_EQ(coins.SkinList().size(), 1u);
    EXPECT_EQ(coins.SkinList()[0], Skin("Coin100"));
}

TEST_F(SkinTest, ThumbnailIsTheFigureInTheSkinsColours) {
    Manager();
    auto& skin = *Skin("Spare");
    // The colours are set before the first Thumbnail() call, because the picture is drawn once and
    // the same one is returned afterwards.
    skin.bodyColor = Color{1, 0, 0, 1};
    skin.subColor = Color{0, 0, 1, 1};
    const auto thumbnail = skin.Thumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->name(), "CharacterSpareThumbnail");
    EXPECT_EQ(thumbnail, skin.Thumbnail()) << "drawn once";
    const int middle = thumbnail->width() / 2;
    EXPECT_EQ(thumbnail->GetPixel(0, 0).a, 0) << "a clear background";
    // The sample rows 15 and 26 depend on the thumbnail's size and layout; a change to either
    // moves the body and scarf away from them.
    EXPECT_EQ(thumbnail->GetPixel(middle, 15), engine::Color32(255, 0, 0, 255)) << "the body";
    EXPECT_EQ(thumbnail->GetPixel(middle, 26), engine::Color32(0, 0, 255, 255)) << "the scarf";
}

// The shipped assets: every skin on a shop page is in the group, and the hero wears the selection.
TEST_F(SkinTest, TheGameSkinsDressTheHero) {
    RegisterSkinTemplates();
    auto& manager = BuildSkinManager();
    auto* character = manager.GetSkinGroup("Character");
    ASSERT_NE(character, nullptr);
    // A lower bound, so skins can be added without touching the test. The count of available skins
    // below is exact, as the store is empty.
    EXPECT_GE(character->TotalSkinCount(), 5);
    EXPECT_EQ(character->AvailableSkinCount(), 1) << "only the default at first";
    for (auto* page : manager.shopSettings) {
        EXPECT_FALSE(page->SkinList().empty());
        // Compares addresses, so a page skin that is missing from the group, or is only a copy of
        // one in it, fails.
        for (auto* skin : page->SkinList()) EXPECT_EQ(manager.GetSkinInfo(skin->FullID()), skin);
    }
    auto* mint = manager.GetSkinInfo("CharacterMint");
    ASSERT_NE(mint, nullptr);
    // Unlocked and selected before the hero is built, so the hero's first frame already finds Mint
    // as the selection.
    manager.UnlockSkin("CharacterMint");
    manager.SetCurrentSelectSkin("CharacterMint");

    auto& hero = BuildPlayer(world.host(), PlayerSettings{});
    world.Step();  // the hero dresses on its first frame
    auto* skin = hero.SkinChanger()->skin();
    ASSERT_NE(skin, nullptr);
    auto* body = skin->gameObject().Find("Art/Body");
    ASSERT_NE(body, nullptr);
    // Compared as 8-bit colours, so tiny float differences don't matter.
    EXPECT_EQ(engine::Color32(body->GetComponent<engine::SpriteRenderer>()->color),
              engine::Color32(mint->bodyColor));
    EXPECT_EQ(hero.ColorChanger(), skin->GetSkinColorChanger());

    // The unlocked-skin dialog's "use" selects another skin and dresses the hero in it at once.
    auto* defaultSkin = manager.GetSkinInfo("CharacterDefault");
    ASSERT_NE(defaultSkin, nullptr);
    auto& dialogObject = *engine::Instantiate(SkinUnlockedDialog::DialogPath);
    auto* dialog = dialogObject.GetComponent<SkinUnlockedDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->Init(*defaultSkin);
    EXPECT_EQ(dialog->thumbnailImage->Sprite(), defaultSkin->ThumbnailShapeName());
    // No frame is stepped after the click, so the checks below hold only if the selection and the
    // dressing happen within the call.
    dialog->useButton->OnClick().Invoke();
    EXPECT_EQ(manager.GetCurrentSelectSkinID("Character"), "CharacterDefault");
    auto* dressed = hero.SkinChanger()->skin();
    ASSERT_NE(dressed, nullptr);
    // The old skin is compared by address only and must not be read here, since the hero no longer
    // wears it.
    EXPECT_NE(dressed, skin);
    EXPECT_EQ(engine::Color32(
                  dressed->gameObject().Find("Art/Body")->GetComponent<engine::SpriteRenderer>()->color),
              engine::Color32(defaultSkin->bodyColor));
}

}  // namespace
