// The skin shop in the real game scene, headless: opened from the title with scripted touches.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySkinShop.h"
#include "game/flow/MySkinShopElement.h"
#include "game/flow/MySkinShopPageChanger.h"
#include "game/flow/MySkinShopPanel.h"
#include "game/flow/MySkinShopStatusText.h"
#include "game/flow/SkinUnlockedDialog.h"
#include "game/flow/TitlePanel.h"
#include "game/flow/UIManager.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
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
    ShopSession(const std::filesystem::path& folder, int level, int coins) {
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        if (level > 0) TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        if (coins > 0) engine::Preferences::SetInt(TovariUtilities::MyUserDataManager::CoinNumKey, coins);
        RegisterGameScene();
        world.emplace();
        world->host().LoadScene(kGameSceneName);
    }
    ~ShopSession() {
        world.reset();
        engine::Preferences::Close();
        GameManager::Instance().Reset();
    }

    engine::testing::World& World() { return *world; }
    engine::InputSystem& Input() { return engine::InputSystem::Of(world->host()); }
    MySkinShopPanel& Shop() { return *engine::FindObjectOfType<MySkinShopPanel>(); }

    void Tap(Vector2 at) {
        Input().Press(at);
        World().Step();
        Input().Release(at);
        World().Step(2);
    }
    void Tap(const engine::SceneObject& object) {
        const auto at = engine::RectOf(object).position();
        Tap({at.x, at.y});
    }
    // A drag across the screen, a few pixels a frame.
    void Drag(Vector2 from, Vector2 to, int frames) {
        Input().Press(from);
        World().Step();
        for (int i = 1; i <= frames; ++i) {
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

engine::Bitmap Screenshot(ShopSession& session, const char* name) {
    const auto path = std::filesystem::current_path() / "screenshots" / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_EQ(engine::RenderSystem::Of(session.World().host()).SaveScreenshot(path), "");
    auto image = engine::Bitmap::LoadPng(path);
    EXPECT_TRUE(image) << path;
    return image ? std::move(*image) : engine::Bitmap{};
}

TEST(SkinShopScene, Look) {
    engine::testing::TempFolder folder;
    ShopSession session(folder.Path(), 8, 350);
    session.World().Step(60);
    for (auto* dialog : engine::FindObjectsOfType<SkinUnlockedDialog>()) session.Tap(dialog->okButton->gameObject());
    session.World().Step(30);
    session.Tap(UIManager::Instance()->TitlePanel()->skinButton->gameObject());
    session.World().Step(60);
    EXPECT_TRUE(session.Shop().IsOpen());
    Screenshot(session, "skin-shop.png");
}

}  // namespace
