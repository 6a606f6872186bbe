// The skin shop in the real game scene, headless: opened from the title with scripted touches.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySkinShop.h"
#include "game/flow/MySkinShopElement.h"
#include "game/flow/MySkinShopPageChanger.h"
#include "game/flow/MySkinShopPanel.h"
#include "game/flow/MySkinShopStatusText.h"
#include "game/flow/SkinUnlockedDialog.h"
#include "game/flow/TitlePanel.h"
#include "game/flow/UIManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/GameManager.h"
#include "game/world/MySkin.h"
#include "game/world/PlayerFacade.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/RegisterParameter.h"

namespace {

using engine::Vector2;

// The game scene on a saved game (level and coins), in a data folder that outlives a restart.
class ShopSession {
public:
    // The order matters: the preferences open first, the saved values go in next, and the scene
    // loads last, so it starts on the saved game. The caller owns the folder, which must outlive
    // the session.
    ShopSession(const std::filesystem::path& folder, int level, int coins) {
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        // A level or coin count of 0 is not written, so whatever the folder already holds stays.
        // The restart relies on this by passing 0 for both.
        if (level > 0) TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        if (coins > 0) engine::Preferences::SetInt(TovariUtilities::MyUserDataManager::CoinNumKey, coins);
        RegisterGameScene();
        world.emplace();
        world->host().LoadScene(kGameSceneName);
    }
    // The world goes while realParts still exists. The members' reverse order of destruction would
    // do the same as long as world stays declared after realParts.
    ~ShopSession() { world.reset(); }

    engine::testing::World& World() { return *world; }
    engine::InputSystem& Input() { return engine::InputSystem::Of(world->host()); }
    MySkinShopPanel& Shop() { return *engine::FindObjectOfType<MySkinShopPanel>(); }

    void Tap(Vector2 at) { World().Tap(at, 1); }
    // The rect's position serves directly as the screen point. An object of the game world, such
    // as the hero, has to go through a camera's WorldToScreenPoint instead.
    void Tap(const engine::SceneObject& object) {
        const auto at = engine::RectOf(object).position();
        Tap({at.x, at.y});
    }
    // A drag across the screen, a few pixels a frame.
    void Drag(Vector2 from, Vector2 to, int frames) {
        // The press and the release take a frame each, so the drag lasts frames + 2 frames in all.
        Input().Press(from);
        World().Step();
        for (int i = 1; i <= frames; ++i) {
            // The casts keep the fraction from being an integer division, which would be 0 until
            // the last step. From x 330 to 90 in 8 frames the touch moves 30 pixels a frame: 300,
            // 270 and so on to 90, so the release adds no jump.
            Input().Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            World().Step();
        }
        Input().Release(to);
        World().Step();
    }

private:
    engine::testing::RealStageParts realParts;
    std::optional<engine::testing::World> world;
};

// The picture is read back from the PNG, so the checks see what was written to disk. A failed load
// is recorded and gives a default Bitmap, because a helper that returns a value cannot use ASSERT.
// A second call with the same name writes to the same path.
engine::Bitmap Screenshot(ShopSession& session, const char* name) {
    const auto path = std::filesystem::current_path() / "screenshots" / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_EQ(engine::RenderSystem::Of(session.World().host()).SaveScreenshot(path), "");
    auto image = engine::Bitmap::LoadPng(path);
    EXPECT_TRUE(image) << path;
    return image ? std::move(*image) : engine::Bitmap{};
}

// The sum of the red, green and blue differences, from 0 to 765; alpha is ignored.
int Distance(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels within a few pixels of the point (from the bottom-left) near the colour.
int PixelsNear(const engine::Bitmap& image, Vector2 at, engine::Color32 colour, int radius = 6) {
    // The square has 2 * radius + 1 pixels a side: 169 at the default radius of 6, so a check for
    // more than 60 asks for over a third of it. Points outside the image are skipped and lower the
    // count that can be reached.
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            count += Distance(image.GetPixel(x, y), colour) < 40;
        }
    }
    return count;
}

Vector2 ScreenOf(const engine::SceneObject& object) {
    const auto at = engine::RectOf(object).position();
    return {at.x, at.y};
}

// Pages count from 0. An unknown id throws, which fails the test with the id in its message, so
// callers can use the reference unchecked.
MySkinShopElement& Tile(MySkinShopPanel& shop, int page, const std::string& id) {
    for (auto& tile : shop.Shops().at(static_cast<std::size_t>(page))->elements) {
        if (tile->SkinInfo()->id == id) return *tile.Get();
    }
    throw std::runtime_error("no tile " + id);
}

engine::Color32 HeroBody() {
    // The skin is looked up again on each call, so a change of skin between two calls is seen.
    // This is the sprite's own colour; what reaches the screen is checked with PixelsNear.
    auto* skin = engine::FindObjectOfType<PlayerFacade>()->SkinChanger()->skin();
    return skin->gameObject().Find("Art/Body")->GetComponent<engine::SpriteRenderer>()->color;
}

// The title announces the skins the saved game has earned; its "OK" closes the dialog.
void CloseDialogs(ShopSession& session) {
    // Each round gives dialogs 40 frames to come or go and ends the work when none is left. A
    // button that is not yet active is left for the next round. After three rounds it returns even
    // if a dialog remains.
    for (int i = 0; i < 3; ++i) {
        session.World().Step(40);
        auto dialogs = engine::FindObjectsOfType<SkinUnlockedDialog>();
        if (dialogs.empty()) return;
        for (auto* dialog : dialogs) {
            if (dialog->okButton->gameObject().activeInHierarchy())
                session.Tap(dialog->okButton->gameObject());
        }
    }
}

// From a saved game with coins: the title's "Skins", a swipe to the level page, a tap on an unlocked
// tile; the choice is saved and the next start of the game dresses the hero in it.
TEST(SkinShopScene, ATapOnSkinsASwipeAndATapChooseASkinThatOutlastsARestart) {
    // Declared outside the inner block so that the saved data survives the first session, and
    // before the second one so that it is removed last.
    engine::testing::TempFolder folder;
    const auto berryBody = engine::Color32(*engine::Color::FromHex("#FF5E8A"));
    {
        ShopSession session(folder.Path(), 8, 350);
        CloseDialogs(session);
        auto* title = UIManager::Instance()->TitlePanel();
        auto* skinsButton = title->skinButton.Get();
        ASSERT_TRUE(skinsButton->gameObject().activeInHierarchy()) << "from level 6 on";
        session.Tap(skinsButton->gameObject());
        auto& shop = session.Shop();
        ASSERT_TRUE(shop.IsOpen());
        session.World().Step(40);
        EXPECT_EQ(engine::Camera::main(), nullptr) << "the game's camera is off";
        EXPECT_FALSE(UIManager::Instance()->gameObject().activeSelf()) << "and so are its screens";

        // What a player sees: the hero, the tiles in their colours, the lock on the skin out of reach.
        const auto image = Screenshot(session, "skin-shop.png");
        // No main camera exists while the shop is open, so the hero's place on the screen has to
        // come from the shop's own camera.
        auto* shopCamera = shop.myCamera->GetComponent<engine::Camera>();
        const auto hero =
            shopCamera->WorldToScreenPoint(engine::FindObjectOfType<PlayerFacade>()->transform().position());
        EXPECT_GT(
            PixelsNear(image, {hero.x, hero.y - 14}, engine::Color32(*engine::Color::FromHex("#FF8C26"))), 60)
            << "the hero's orange body in the middle of the upper screen, at " << hero.x << ", " << hero.y;
        auto& mint = Tile(shop, 0, "Mint");
        // The sample is taken 40 pixels left of and above the tile's position, away from the
        // figure, which is checked on its own below.
        EXPECT_GT(PixelsNear(image, ScreenOf(mint.bgImage->gameObject()) + Vector2{-40, 40},
                             engine::Color32(mint.SkinInfo()->BGColor)),
                  60)
            << "the mint tile's own background";
        EXPECT_GT(PixelsNear(image, ScreenOf(mint.thumbnail->gameObject()),
                             engine::Color32(mint.SkinInfo()->bodyColor)),
                  60)
            << "the mint figure";
        auto& grape = Tile(shop, 0, "Grape");
        const auto lockPixel = image.GetPixel(static_cast<int>(ScreenOf(grape.bgImage->gameObject()).x - 40),
                                              static_cast<int>(ScreenOf(grape.bgImage->gameObject()).y + 40));
        // Below 600 in total means the three channels average less than 200.
        EXPECT_LT(lockPixel.r + lockPixel.g + lockPixel.b, 3 * 200) << "the locked tile is dimmed";
        int whiteTitle = 0;
        // Rows count from the bottom, so these are rows 606 to 645. With 230 columns that makes
        // 9200 pixels, of which more than 400 must be nearly white.
        for (int y = 736 - 130; y < 736 - 90; ++y)
            for (int x = 90; x < 320; ++x)
                whiteTitle += Distance(image.GetPixel(x, y), {255, 255, 255, 255}) < 30;
        EXPECT_GT(whiteTitle, 400) << "the page's title in white";

        // Over the hero, where the shop is clear, a touch still goes to the shop and not to the game.
        const auto hits = engine::EventSystem::current().RaycastAll({hero.x, hero.y});
        // front() needs at least one hit, so an empty result has to end the test here.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject->transform().parent(), &shop.transform());

        // A quick swipe to the left: the level page.
        session.Drag({330, 300}, {90, 300}, 8);
        session.World().Step(70);
        EXPECT_EQ(shop.pageChanger->CurrentPageIndex(), 1);
        EXPECT_EQ(shop.titleText->Text(), "LEVEL SKINS");
        auto& berry = Tile(shop, 1, "Berry");
        session.Tap(berry.SelectButton()->gameObject());
        // No further frames run between the tap and these two checks: the button's text and the
        // hero's colour must both have changed by the time Tap returns.
        EXPECT_EQ(berry.selectButtonText->Text(), "SELECTED");
        EXPECT_EQ(HeroBody(), berryBody) << "dressed at once";
        session.World().Step(30);
        const auto chosen = Screenshot(session, "skin-shop-chosen.png");
        const auto frame = ScreenOf(*berry.selectedLimImage.Get());
        // The sample lies 65 pixels above the frame image's position. Radius 4 gives 81 pixels,
        // and more than 10 in the select colour are enough for a thin edge.
        EXPECT_GT(PixelsNear(chosen, {frame.x, frame.y + 65}, engine::Color32(berry.selectColor), 4), 10)
            << "the gold frame round the chosen tile";
        // The hero's screen point from before the swipe is used again, which holds only while the
        // hero and the shop's camera stay where they were.
        EXPECT_GT(PixelsNear(chosen, {hero.x, hero.y - 14}, berryBody), 60) << "the hero in its new skin";
        session.Tap(shop.closeButton->gameObject());
        session.World().Step(40);
        EXPECT_FALSE(shop.IsOpen());
        EXPECT_NE(engine::Camera::main(), nullptr);
        EXPECT_TRUE(UIManager::Instance()->TitlePanel()->container->gameObject().activeInHierarchy())
            << "back on the title";
        EXPECT_EQ(GameManager::Instance().currentState, GameState::Ready);
    }
    // The next start of the game, on the same saved data.
    ShopSession restarted(folder.Path(), 0, 0);
    restarted.World().Step(5);
    // The choice is checked at three levels: the manager's answer, the stored string and the
    // colour on the hero. The tile's id is "Berry", but the saved id carries the category in
    // front, "CharacterBerry".
    EXPECT_EQ(MySkinManager::Instance()->GetCurrentSelectSkinID("Character"), "CharacterBerry");
    EXPECT_EQ(engine::Preferences::GetString("CharacterCurrentSelectSkinID", ""), "CharacterBerry");
    EXPECT_EQ(HeroBody(), berryBody);
    EXPECT_EQ(engine::Preferences::GetInt(TovariUtilities::MyUserDataManager::CoinNumKey, 0), 350)
        << "unlocking by coins spends none";
    // The first session opened the shop and left this key behind; the bot's test below expects it
    // to be absent when the shop was never opened.
    EXPECT_EQ(engine::Preferences::GetInt(MySkinShopPanel::FirstOpenKey, 0), 1);
}

// The bot never opens the shop, and leaves alone a shop a test opened.
TEST(SkinShopScene, TheBotStaysOutOfTheShop) {
    {
        engine::testing::TempFolder folder;
        ShopSession session(folder.Path(), 6, 0);
        engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        ASSERT_TRUE(session.World().StepUntil(
            [] { return GameManager::Instance().currentState == GameState::InGame; }, 60 * 10));
        EXPECT_FALSE(session.Shop().IsOpen());
        EXPECT_FALSE(engine::Preferences::HasKey(MySkinShopPanel::FirstOpenKey)) << "never opened";
    }
    // A new folder, so nothing the bot saved in the first half carries over.
    engine::testing::TempFolder folder;
    ShopSession session(folder.Path(), 6, 0);
    CloseDialogs(session);
    session.Shop().Activate();
    // The bot is created only once the shop is open. Made earlier, it could start the play from
    // the title, as the first half shows.
    auto& bot = engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    session.World().Step(120);
    EXPECT_EQ(bot.strokesDrawn, 0);
    EXPECT_TRUE(session.Shop().IsOpen());
    EXPECT_EQ(session.Shop().pageChanger->CurrentPageIndex(), 0);
    session.Tap(session.Shop().closeButton->gameObject());
    // This shows that the open shop was what held the bot back: the same bot starts the play after
    // the shop closes, within 600 frames.
    EXPECT_TRUE(session.World().StepUntil(
        [] { return GameManager::Instance().currentState == GameState::InGame; }, 60 * 10))
        << "once the shop is closed the bot plays";
}

}  // namespace
