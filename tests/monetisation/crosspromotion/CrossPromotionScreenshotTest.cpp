// The house-ad button as the player sees it on the 414x736 window, with the shipped games: its clip plays
// in the button (its frames change), the title sits under it. Saved as
// build/<config>/tests/screenshots/CrossPromotionAd.png for review and checked at a few pixels.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/crosspromotion/CrossPromotionAdManager.h"
#include "monetisation/crosspromotion/CrossPromotionAdPlayer.h"
#include "monetisation/crosspromotion/UIVideoPlayer.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using engine::testing::Distance;
using engine::testing::ScreenshotFolder;

using engine::Color;
using engine::Color32;

TEST(CrossPromotionScreenshot, TheButtonPlaysItsClipOverTheGame) {
    engine::testing::TempFolder folder;
    ASSERT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
    ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
    engine::Screen::SetSize(414, 736);
    // Nothing leaves the machine: the shipped links are not fetched in the editor.
    engine::Application::SetEditor(true);
    {
        engine::testing::World world;
        auto& cameraObject = engine::CreateObject("Main Camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>().backgroundColor = Color(0.62f, 0.80f, 0.93f);

        auto* player = VirovIvevez::CrossPromotionAdPlayer::Build();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(world.StepUntil([&] { return player->VideoPart()->Player()->isPlaying(); }, 60));
        world.Step(10);
        ASSERT_TRUE(player->Current().has_value());
        const auto& shown = *player->Current();
        EXPECT_NE(shown.AppIdentifier, engine::Application::identifier()) << "never this game itself";

        auto& render = engine::RenderSystem::Of(world.host());
        const auto path = ScreenshotFolder() / "CrossPromotionAd.png";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_EQ(render.SaveScreenshot(path), "");
        std::cout << "screenshot: " << path.string() << "\n";
        const engine::Bitmap first = render.Capture();

        const auto video = engine::RectOf(player->VideoPart()->gameObject()).worldRect();
        // The clip's sky fills the top of the video; its ground the bottom.
        EXPECT_LE(
            Distance(first.GetPixel(static_cast<int>(video.xMin()) + 3, static_cast<int>(video.yMax()) - 3),
                     Color32(shown.VideoClip.sky)),
            12);
        EXPECT_LE(
            Distance(first.GetPixel(static_cast<int>(video.center().x), static_cast<int>(video.yMin()) + 3),
                     Color32(shown.VideoClip.ground)),
            12);
        // The title under the clip: dark pixels on the card.
        const auto title = engine::RectOf(player->TitlePart()->gameObject()).worldRect();
        int dark = 0;
        for (int x = static_cast<int>(title.xMin()); x < static_cast<int>(title.xMax()); ++x)
            for (int y = static_cast<int>(title.yMin()); y < static_cast<int>(title.yMax()); ++y)
                dark += Distance(first.GetPixel(x, y), Color32(Color(0.99f, 0.98f, 0.96f))) > 200;
        EXPECT_GT(dark, 30) << "the title is drawn";

        // A third of a second later the hero has moved: the clip plays.
        world.Step(20);
        const engine::Bitmap later = render.Capture();
        int changed = 0;
        for (int x = static_cast<int>(video.xMin()); x < static_cast<int>(video.xMax()); ++x)
            for (int y = static_cast<int>(video.yMin()); y < static_cast<int>(video.yMax()); ++y)
                changed += Distance(first.GetPixel(x, y), later.GetPixel(x, y)) > 60;
        EXPECT_GT(changed, 100);
        // Outside the button the game shows through unchanged.
        EXPECT_LE(Distance(later.GetPixel(380, 700), Color32(Color(0.62f, 0.80f, 0.93f))), 6);
    }
    // The host's end took the managers, the flag and the stores with it.
}

}  // namespace
