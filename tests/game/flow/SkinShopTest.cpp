// The skin shop built by the scene's own builder on the shipped skins, with a hero, a main camera and
// saved data in a fresh folder, driven by real touches on a 414x736 screen, headless.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CoinSkinShopSettings.h"
#include "game/flow/LevelSkinShopSettings.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySkinShop.h"
#include "game/flow/MySkinShopElement.h"
#include "game/flow/MySkinShopPageChanger.h"
#include "game/flow/MySkinShopPanel.h"
#include "game/flow/MySkinShopPanelSwipeGetter.h"
#include "game/flow/MySkinShopStatusText.h"
#include "game/scene/FollowerPoolBuilder.h"
#include "game/scene/SkinShopBuilder.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/GameManager.h"
#include "game/world/MySkin.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyPrefs.h"
#include "toolkit/MyUserDataManager.h"

namespace {

using engine::Vector2;
using TovariUtilities::MyPrefs;

// Holds one run of the game at a time. Build can be called again within a test to start the game
// anew on the same folder, so saved data carries over while every object is made afresh. The raw
// pointers below lead into the current world and are stale once it is reset, as are any tiles or
// buttons a test has kept, so fetch them again after a second Build.
class SkinShopTest : public ::testing::Test {
protected:
    // A start of the game (the last one's host closed its store): a saved game at a level with coins, and
    // the shop over it (only the given pages when any), on the default 414 x 736 screen.
    void Build(int level, int coins, std::vector<MySkinShopSettings*> pages = {}) {
        // The order matters. The old world goes first, because its host closes the store. The
        // store is then opened and the coins saved while no world exists, so the new game finds
        // them from its first read. The level is set after the world is made, as it belongs to the
        // new host's game.
        world.reset();
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        MyPrefs::SaveInt(TovariUtilities::MyUserDataManager::CoinNumKey, coins);
        world.emplace();
        GameManager::Instance().CurrentLevel = level;  // the new host's game
        // The templates are registered before the builders below run, so that they are there when
        // the objects are built.
        RegisterSkinTemplates();
        RegisterSkinShopTemplates();
        auto& cameraObject = engine::CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        mainCamera = &cameraObject.AddComponent<engine::Camera>();
        mainCamera->orthographicSize = 30;
        skins = &BuildSkinManager();
        hero = &BuildPlayer(world->host(), PlayerSettings{});
        pool = &BuildFollowerPool();
        gameScreens = &engine::CreateUiObject("ScreensCanvas");
        SkinShopScene scene;
        scene.mainCamera = mainCamera;
        scene.hero = hero;
        scene.followerPool = pool;
        scene.canvasContainer = gameScreens;
        scene.pages = std::move(pages);
        shop = &BuildSkinShop(scene);
        Step(2);
    }

    void Step(int frames = 1) { world->Step(frames); }
    engine::InputSystem& Input() { return engine::InputSystem::Of(world->host()); }
    static Vector2 ScreenOf(const engine::SceneObject& object) {
        const auto at = engine::RectOf(object).position();
        // The element's position is used directly as a screen point, which holds as long as the
        // canvas is laid out in screen pixels. Only x and y matter for a touch.
        return {at.x, at.y};
    }
    void Tap(Vector2 at) { world->Tap(at, 1); }
    void Tap(const engine::SceneObject& object) { Tap(ScreenOf(object)); }
    // A drag over the screen, the same distance each frame, then the release.
    void Drag(Vector2 from, Vector2 to, int frames) {
        Input().Press(from);
        Step();
        // The last move lands exactly on the end point, so the release adds no distance. The frame
        // count sets the speed: 200 pixels in 6 frames is about 33 a frame, a flick, while 300 in
        // 60 is 5 a frame, a slow drag.
        for (int i = 1; i <= frames; ++i) {
            Input().Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Input().Release(to);
        Step();
    }
    void Open() {
        shop->Activate();
        Step(40);  // the pop is over
    }
    void Close() {
        // Closes through the real button, so the shop must be open with that button in reach.
        // Opening calls the panel directly.
        Tap(shop->closeButton->gameObject());
        Step(20);
    }

    MySkinShop& Page(int index) { return *shop->Shops().at(static_cast<std::size_t>(index)).Get(); }
    MySkinShopElement& Tile(int page, const std::string& id) {
        for (auto& tile : Page(page).elements) {
            if (tile->SkinInfo()->id == id) return *tile.Get();
        }
        // An unknown id marks the test as failed but still returns the page's first tile, since a
        // reference has to refer to something. The checks after it then concern the wrong tile, so
        // read the first failure.
        ADD_FAILURE() << "no tile " << id;
        return *Page(page).elements.front().Get();
    }
    MySkinShopPageChanger& Changer() { return *shop->pageChanger.Get(); }
    float ContainerX() { return Changer().pageContiner->localPosition().x; }
    engine::Color HeroBody() {
        auto* skin = hero->SkinChanger()->skin();
        // A hero without a skin gives the clear colour, so a comparison fails instead of crashing.
        return skin ? skin->gameObject().Find("Art/Body")->GetComponent<engine::SpriteRenderer>()->color
                    : engine::Color::clear();
    }

    // Declared before the world, so it is destroyed after it and the files outlast the game using
    // them.
    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;
    engine::Camera* mainCamera = nullptr;
    MySkinManager* skins = nullptr;
    PlayerFacade* hero = nullptr;
    PlayerMimicryCharacterPool* pool = nullptr;
    engine::SceneObject* gameScreens = nullptr;
    MySkinShopPanel* shop = nullptr;
};

struct TileState {
    const char* id;
    bool locked;
    const char* condition;
    bool selected = false;
};

void ExpectTiles(MySkinShop& page, std::initializer_list<TileState> expected) {
    // An ASSERT, because the loop below indexes the page's tiles by the expected list and must not
    // run past them. It leaves only this helper, and the calling test goes on.
    ASSERT_EQ(page.elements.size(), expected.size());
    std::size_t i = 0;
    for (const auto& want : expected) {
        auto& tile = *page.elements[i++].Get();
        SCOPED_TRACE(want.id);
        EXPECT_EQ(tile.SkinInfo()->id, want.id);
        EXPECT_EQ(tile.lockImage->activeSelf(), want.locked);
        EXPECT_EQ(tile.SelectButton()->Interactable(), !want.locked);
        EXPECT_EQ(tile.selectedLimImage->activeSelf(), want.selected);
        EXPECT_EQ(tile.selectButtonText->Text(), want.selected ? "SELECTED" : "SELECT");
        EXPECT_EQ(tile.unlockConditionsText->Text(), want.condition);
        // Compared as 8-bit colours, so tiny float differences do not count.
        EXPECT_EQ(engine::Color32(tile.bgImage->Color()), engine::Color32(tile.SkinInfo()->BGColor));
    }
}

TEST_F(SkinShopTest, PagesShowEveryTileWithItsStatusAndThePageStatus) {
    // With 350 coins the skins at 100 and 300 are unlocked and the one at 600 is not. At level 8
    // the level 5 skin is unlocked, those of 10 and 20 are not. With the default that makes 4 of
    // 7.
    Build(8, 350);
    Open();
    ASSERT_EQ(shop->Shops().size(), 2u);
    EXPECT_EQ(shop->titleText->Text(), "COIN SKINS");
    EXPECT_EQ(shop->getSkinRatioText->Text(), "4 / 7") << "the default, two coin skins and one level skin";
    ExpectTiles(Page(0), {{"Default", false, "0", true},
                          {"Mint", false, "100"},
                          {"Sky", false, "300"},
                          {"Grape", true, "600"}});
    ExpectTiles(Page(1), {{"Berry", false, "LV 5"}, {"Lemon", true, "LV 10"}, {"Ocean", true, "LV 20"}});
    // Both pages have their status text filled in, but only the current page's is active, so the
    // two never show together.
    EXPECT_EQ(Page(0).StatusText()->Text(), "350");
    EXPECT_EQ(Page(1).StatusText()->Text(), "LEVEL 8");
    EXPECT_TRUE(Page(0).StatusText()->gameObject().activeSelf());
    EXPECT_FALSE(Page(1).StatusText()->gameObject().activeSelf());
    EXPECT_EQ(MyPrefs::LoadInt("CoinNum", 0), 350) << "unlocking by coins spends none";

    // The game's camera and screens give way to the shop's camera, and come back when it closes.
    EXPECT_FALSE(mainCamera->gameObject().activeSelf());
    EXPECT_FALSE(gameScreens->activeSelf());
    EXPECT_TRUE(shop->myCamera->activeSelf());
    Close();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(mainCamera->gameObject().activeSelf());
    EXPECT_TRUE(gameScreens->activeSelf());
    EXPECT_FALSE(shop->myCamera->activeSelf());
    EXPECT_FALSE(shop->container->gameObject().activeSelf()) << "faded out";
}

TEST_F(SkinShopTest, SelectingACoinTileSelectsTheSkinDressesTheHeroAndRefreshesEveryPage) {
    Build(8, 350);
    Open();
    // Taken from the pool before the tap, so there is a follower already dressed in the old skin
    // to see changing.
    auto* follower = pool->GetInstance();
    ASSERT_NE(follower, nullptr);
    // Kept only to compare addresses later. The skin may be gone after the change, so it must not
    // be read through this pointer.
    auto* followerSkin = follower->GetComponent<ActorSkinChanger>()->skin();
    auto& mint = Tile(0, "Mint");
    Tap(mint.SelectButton()->gameObject());
    // The selection is stored under the full id, the group's name followed by the tile's id:
    // "Character" and "Mint" give "CharacterMint".
    EXPECT_EQ(skins->GetCurrentSelectSkinID("Character"), "CharacterMint");
    EXPECT_EQ(MyPrefs::LoadString("CharacterCurrentSelectSkinID", ""), "CharacterMint") << "saved at once";
    EXPECT_EQ(engine::Color32(HeroBody()), engine::Color32(mint.SkinInfo()->bodyColor));
    EXPECT_EQ(MyPrefs::LoadInt("CoinNum", 0), 350) << "coins are never spent";
    EXPECT_EQ(shop->missionText->Text(), "EARN 100 COINS");
    EXPECT_TRUE(mint.selectedLimImage->activeSelf());
    EXPECT_EQ(mint.selectButtonText->Text(), "SELECTED");
    EXPECT_EQ(engine::Color32(mint.selectButtonText->Color()), engine::Color32(mint.selectColor));
    EXPECT_TRUE(mint.SkinInfo()->IsUsed().GetValue()) << "seen selected: no longer new";
    EXPECT_NE(hero->AnimationChanger()->LastState().find("Goal"), std::string::npos) << "a goal pose";
    EXPECT_NE(follower->GetComponent<ActorSkinChanger>()->skin(), followerSkin)
        << "the followers dress again";

    // Another page's tile takes the selection over; the first tile goes back to "SELECT".
    Tap(shop->pageChanger->rightButtons.front()->gameObject());
    // A page's scroll takes one second, about 60 frames, so 70 leave it at rest and the tile under
    // the finger is the one meant.
    Step(70);
    auto& berry = Tile(1, "Berry");
    Tap(berry.SelectButton()->gameObject());
    EXPECT_EQ(skins->GetCurrentSelectSkinID("Character"), "CharacterBerry");
    EXPECT_EQ(engine::Color32(HeroBody()), engine::Color32(berry.SkinInfo()->bodyColor));
    EXPECT_EQ(shop->missionText->Text(), "FINISH LEVEL 5");
    // Mint is on the page now scrolled away. Its text changes all the same, so a selection has to
    // refresh the tiles of every page, not just those in view.
    EXPECT_EQ(mint.selectButtonText->Text(), "SELECT");
    EXPECT_FALSE(mint.selectedLimImage->activeSelf());
    EXPECT_EQ(MyPrefs::LoadInt("CoinNum", 0), 350);
}

TEST_F(SkinShopTest, LockedTilesCannotBeSelectedAndUnlockOnOpeningOnceTheirConditionHolds) {
    Build(3, 50);
    Open();
    // These references are used again after the shop has been closed and reopened. That works
    // because opening updates the existing tiles, and no second Build comes in between.
    auto& mint = Tile(0, "Mint");
    auto& berry = Tile(1, "Berry");
    EXPECT_TRUE(mint.lockImage->activeSelf());
    EXPECT_TRUE(berry.lockImage->activeSelf()) << "level 5 is not finished yet";
    Tap(mint.SelectButton()->gameObject());
    EXPECT_EQ(skins->GetCurrentSelectSkinID("Character"), "CharacterDefault")
        << "a locked tile's button is off";
    EXPECT_EQ(engine::Color32(HeroBody()),
              engine::Color32(skins->GetSkinInfo("CharacterDefault")->bodyColor));
    Close();

    // Enough coins and levels later, the next opening unlocks both tiles and lists them for the title.
    MyPrefs::SaveInt("CoinNum", 101);
    GameManager::Instance().CurrentLevel = 6;
    Open();
    EXPECT_FALSE(mint.lockImage->activeSelf());
    EXPECT_FALSE(berry.lockImage->activeSelf());
    // The list follows page order, coin skins before level skins. The default skin was unlocked
    // from the start and is not on it.
    ASSERT_EQ(skins->NewUnlockedSkinList.size(), 2u);
    EXPECT_EQ(skins->NewUnlockedSkinList[0]->FullID(), "CharacterMint");
    EXPECT_EQ(skins->NewUnlockedSkinList[1]->FullID(), "CharacterBerry");
    EXPECT_EQ(Tile(0, "Sky").lockImage->activeSelf(), true) << "300 coins are still far off";
    EXPECT_EQ(MyPrefs::LoadInt("CoinNum", 0), 101);
}

TEST_F(SkinShopTest, TheFirstOpeningIsReportedOnceEver) {
    // Made before Build, so that nothing logged from the start on is missed. It spans both runs of
    // the game, so the count staying at 1 at the end covers the second run too.
    engine::LogCapture capture;
    Build(8, 0);
    EXPECT_FALSE(MyPrefs::LoadBool(MySkinShopPanel::FirstOpenKey, false));
    Open();
    Close();
    Open();
    EXPECT_EQ(capture.Count("FirstOpenSkinShop"), 1);
    EXPECT_TRUE(MyPrefs::LoadBool(MySkinShopPanel::FirstOpenKey, false));
    Close();
    // The next start of the game remembers it.
    Build(8, 0);
    Open();
    EXPECT_EQ(capture.Count("FirstOpenSkinShop"), 1);
}

TEST_F(SkinShopTest, SideButtonsAndDotsFollowThePage) {
    Build(8, 350);
    Open();
    auto& changer = Changer();
    auto* left = changer.leftButtons.front().Get();
    auto* right = changer.rightButtons.front().Get();
    ASSERT_EQ(changer.Toggles().size(), 2u);
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_TRUE(right->gameObject().activeSelf());
    EXPECT_EQ(engine::Color32(changer.Toggles()[0]->Color()), engine::Color32(engine::Color::black()));
    EXPECT_EQ(engine::Color32(changer.Toggles()[1]->Color()), engine::Color32(engine::Color::white()));
    const float distance = changer.PageDistance();
    // The width of the page is thus 1210, and 1210 - 70 = 1140 is how far the container moves for
    // each page.
    EXPECT_FLOAT_EQ(distance, 1140) << "the page's width less the 70 of its margins";

    Tap(right->gameObject());
    // Index, title, status, buttons and dots are checked right after the tap, while the pages are
    // still scrolling: they change when the turn starts, not when it ends.
    EXPECT_EQ(changer.CurrentPageIndex(), 1);
    EXPECT_EQ(shop->titleText->Text(), "LEVEL SKINS");
    EXPECT_TRUE(Page(1).StatusText()->gameObject().activeSelf());
    EXPECT_FALSE(Page(0).StatusText()->gameObject().activeSelf());
    EXPECT_TRUE(left->gameObject().activeSelf());
    EXPECT_FALSE(right->gameObject().activeSelf());
    EXPECT_FALSE(changer.rightFadeImage->activeSelf());
    EXPECT_EQ(engine::Color32(changer.Toggles()[1]->Color()), engine::Color32(engine::Color::black()));
    // One page of distance takes scrollAnimationSpeed (1 s): half-way it is well past the middle (out-quad).
    Step(30);
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, about 855 of 1140. A linear scroll would
    // be at 0.5, so the limit of 0.6 tells the two apart and still allows a few frames either way.
    EXPECT_LT(ContainerX(), -0.6f * distance);
    EXPECT_GT(ContainerX(), -distance);
    Step(40);
    EXPECT_FLOAT_EQ(ContainerX(), -distance);
}

TEST_F(SkinShopTest, ADragPastTheFirstPageStopsAtATenthOfThreeAndSnapsBack) {
    Build(8, 350);
    Open();
    const float distance = Changer().PageDistance();
    // Slowly (no flick), well past the first page's edge.
    Input().Press({100, 300});
    Step();
    for (int i = 1; i <= 60; ++i) {
        Input().Move({100 + 5.0f * static_cast<float>(i), 300});
        Step();
    }
    // The finger has moved 300 pixels to the right, yet the container stops at 0.3 * 1140 = 342.
    // The value is read before the release, because the snap back starts then.
    EXPECT_FLOAT_EQ(ContainerX(), 0.3f * distance);
    Input().Release({400, 300});
    Step(70);
    EXPECT_EQ(Changer().CurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(ContainerX(), 0);
}

TEST_F(SkinShopTest, FlicksTurnOnePageAndStopAtTheEnds) {
    Build(8, 350);
    Open();
    // The rows run in order, each from the page the last one left. The swipes are centred on 207,
    // the middle of the 414 wide screen, so +200 goes from 107 to 307.
    struct Flick {
        float dx;
        int page;
    } flicks[] = {
        {+200, 0},  // right, on the first page: stays
        {-200, 1},  // left: the next page
        {-200, 1},  // left, on the last page: stays
        {+200, 0},  // right: back
    };
    for (auto flick : flicks) {
        SCOPED_TRACE(flick.dx);
        Drag({207 - flick.dx / 2, 300}, {207 + flick.dx / 2, 300}, 6);
        Step(70);
        EXPECT_EQ(Changer().CurrentPageIndex(), flick.page);
        // Page 0 rests at 0 and page 1 at -1140: the container moves left as the index rises.
        EXPECT_FLOAT_EQ(ContainerX(), -Changer().PageDistance() * static_cast<float>(flick.page));
    }
    // A slow drag snaps to the nearer page instead: past the middle, the next; short of it, back.
    Drag({380, 300}, {80, 300}, 60);
    Step(70);
    EXPECT_EQ(Changer().CurrentPageIndex(), 1);
    // Starts from page 1, where the drag before ended. 100 pixels are less than half the screen's
    // width, so the pages go back to where they were, while the 300 before were past the middle.
    Drag({150, 300}, {250, 300}, 60);
    Step(70);
    EXPECT_EQ(Changer().CurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(ContainerX(), -Changer().PageDistance());
}

TEST_F(SkinShopTest, AOnePageShopHasNoDotsNoSideButtonsAndIgnoresSwipes) {
    auto* coins = engine::Resources::LoadSettings<CoinSkinShopSettings>(CoinSkinShopSettings::Path);
    ASSERT_NE(coins, nullptr);
    // The given list replaces the scene's usual pages, so the shop is built with the coin page
    // alone.
    Build(8, 350, {coins});
    Open();
    auto& changer = Changer();
    EXPECT_EQ(shop->Shops().size(), 1u);
    EXPECT_TRUE(changer.Toggles().empty());
    EXPECT_FALSE(changer.leftButtons.front()->gameObject().activeSelf());
    EXPECT_FALSE(changer.rightButtons.front()->gameObject().activeSelf());
    EXPECT_FALSE(changer.enabled());
    // One quick and one slow drag, because turning by a flick and following the finger are
    // separate ways to move the pages, and neither may act here.
    Drag({300, 300}, {100, 300}, 6);
    Drag({100, 300}, {350, 300}, 40);
    EXPECT_FLOAT_EQ(ContainerX(), 0);
    EXPECT_EQ(changer.CurrentPageIndex(), 0);
    EXPECT_EQ(shop->titleText->Text(), "COIN SKINS");
}

// The notched phones' tall screens: pages change by the side buttons only, the page area scrolls up and
// down instead.
TEST_F(SkinShopTest, OnANotchedScreenPagesDoNotSwipe) {
    // Set ahead of Build, so the shop is built with the tall size in force. Its height is about
    // 2.17 times its width, against 1.78 on the default screen.
    engine::Screen::SetSize(1125, 2436);
    Build(8, 350);
    Open();
    EXPECT_FALSE(Changer().CanSwipe);
    EXPECT_TRUE(shop->scrollRect->vertical);
    EXPECT_FALSE(shop->scrollRect->horizontal);
    Drag({900, 900}, {200, 900}, 6);
    Step(70);
    EXPECT_EQ(Changer().CurrentPageIndex(), 1) << "a flick still turns the page";
    Drag({200, 900}, {1000, 900}, 60);
    // Read right after the release, before any time for snapping back, so the pages cannot have
    // moved and returned.
    EXPECT_FLOAT_EQ(ContainerX(), -Changer().PageDistance()) << "a drag does not move the pages";
    Step(70);
    Tap(Changer().leftButtons.front()->gameObject());
    Step(70);
    EXPECT_EQ(Changer().CurrentPageIndex(), 0);
}

// Pages no wider than the 70 of their margins stand no distance apart: they change in place.
TEST_F(SkinShopTest, PagesNoWiderThanTheirMarginsChangeWithoutScrolling) {
    // The distance is the width less 70, giving 0, -30 and -70. Zero and negative distances both
    // have to be caught, as a scroll time or page index worked out by dividing by them would be
    // infinite or have the wrong sign.
    for (float width : {70.0f, 40.0f, 0.0f}) {
        SCOPED_TRACE(width);
        engine::LogCapture capture;
        // Replaces the world of the previous width. The page changer is built by hand on bare
        // pages, without Build, since the shipped pages have a fixed width.
        world.emplace();
        auto& root = engine::CreateUiObject("Pages");
        auto& changer = root.AddComponent<MySkinShopPageChanger>();
        changer.pageContiner = engine::RectOf(root);
        std::vector<engine::Ref<MySkinShop>> pages;
        for (int i = 0; i < 3; ++i) {
            auto& page = engine::CreateUiObject("Page", &root.transform());
            engine::RectOf(page).SetSizeDelta({width, 100});
            pages.emplace_back(&page.AddComponent<MySkinShop>());
        }
        Step();
        changer.Init(pages);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "no distance apart"), 1);
        changer.ChangePage(2);
        Step(5);
        EXPECT_EQ(changer.CurrentPageIndex(), 2);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pages[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i == 2)
                << "one page at a time";
        EXPECT_TRUE(std::isfinite(changer.pageContiner->localPosition().x));
        // Called directly instead of through touches, so the page changer itself has to ignore the
        // drag and does not depend on the input being switched off.
        changer.OnSwipe({300, 0});
        changer.OnSwipeEnd();
        Step(5);
        EXPECT_EQ(changer.CurrentPageIndex(), 2) << "a drag changes nothing";
        EXPECT_FLOAT_EQ(changer.pageContiner->localPosition().x, 0);
    }
}

}  // namespace
