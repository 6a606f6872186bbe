// The rating prompt as the player sees it on the 414x736 window, three stars lit by a finger still down:
// saved as build/<config>/tests/screenshots/RateDialog.png for review and checked at a few pixels.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "monetisation/rating/RateDialog.h"
#include "monetisation/rating/RateManager.h"
#include "monetisation/rating/RateStar.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/Screenshots.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using engine::testing::Distance;
using engine::testing::ScreenshotFolder;

using engine::Color;
using engine::Color32;

// One press and drag lights three stars, and the finger stays down while the window is captured.
// Lifting it submits the rating and takes the dialog away, so the release comes only after the
// last pixel check.
TEST(RateDialogScreenshot, ThreeStarsLitOverTheGame) {
    engine::testing::TempFolder folder;
    ASSERT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
    ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
    engine::Screen::SetSize(414, 736);
    engine::Application::SetUrlOpenerEnabled(false);  // lifting the finger rates, and opens the feedback mail
    {
        engine::testing::World world;
        auto& cameraObject = engine::CreateObject("Main Camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>().backgroundColor = Color(0.62f, 0.80f, 0.93f);

        auto& manager = VirovIvevez::RateManager::Instance();
        ASSERT_TRUE(manager.ShowRateDialog());
        auto& dialog = *manager.Dialog();
        // The dialog ignores touches for its first half second. These frames carry it past that,
        // because a press begun earlier would never count as a rating.
        world.Step(31);
        // Gives a star's centre on the screen. The same point is used to place the finger and
        // later to read a pixel.
        const auto star = [&](int index) {
            return engine::testing::ScreenCentre(dialog.Stars()[index]->gameObject());
        };
        auto& input = engine::InputSystem::Of(world.host());
        // The press and the move are given separate frames, so the drag starts on the first star
        // and then reaches the third. Index 2 under the finger makes the score 3.
        input.Press(star(0));
        world.Step();
        input.Move(star(2));
        world.Step(40);  // the pops have settled
        ASSERT_EQ(dialog.RateScore(), 3);

        auto& render = engine::RenderSystem::Of(world.host());
        const auto path = ScreenshotFolder() / "RateDialog.png";
        std::filesystem::create_directories(path.parent_path());
        // The expected result is an empty string. Any other text fails the test here and is
        // printed with the failure.
        ASSERT_EQ(render.SaveScreenshot(path), "");
        std::cout << "screenshot: " << path.string() << "\n";
        const engine::Bitmap image = render.Capture();
        // Star centres are used directly as pixel coordinates below, which holds only if the
        // capture is as wide as the 414 window.
        ASSERT_EQ(image.width, 414);

        const Color32 lit(Color(1.00f, 0.76f, 0.20f));
        const Color32 unlit(Color(0.84f, 0.86f, 0.90f));
        const Color32 cardColor(Color(0.99f, 0.98f, 0.96f));
        for (int index = 0; index < 5; ++index) {
            // Indices 0 to 2 must show the lit colour and 3 and 4 the unlit one, within a distance
            // of 12.
            const auto at = star(index);
            EXPECT_LE(Distance(image.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                               index < 3 ? lit : unlit),
                      12)
                << "star " << index + 1;
        }
        const auto card = engine::testing::ScreenCentre(*dialog.gameObject().Find("Background/Dialog"));
        EXPECT_LE(Distance(image.GetPixel(static_cast<int>(card.x) - 150, static_cast<int>(card.y) - 40),
                           cardColor),
                  6)
            << "the card";
        // Behind the card the sky is dimmed.
        const Color32 sky = image.GetPixel(6, 6);
        // The camera clears to a blue of 0.93, about 237 of 255, so a value below 200 can only
        // come from dimming. Blue staying above red shows that the sky still shows through and was
        // not simply painted black.
        EXPECT_LT(sky.b, 200);
        EXPECT_GT(sky.b, sky.r);
        // The title's words: dark pixels along its line.
        const auto title =
            engine::testing::ScreenCentre(*dialog.gameObject().Find("Background/Dialog/Title"));
        // Counts pixels far from the card's colour in a 180 by 16 box around the title's centre,
        // 2880 in all. More than 40 are needed, so a missing title fails while the exact glyph
        // shapes do not matter.
        int dark = 0;
        for (int x = static_cast<int>(title.x) - 90; x < static_cast<int>(title.x) + 90; ++x)
            for (int y = static_cast<int>(title.y) - 8; y < static_cast<int>(title.y) + 8; ++y)
                dark += Distance(image.GetPixel(x, y), cardColor) > 200;
        EXPECT_GT(dark, 40) << "the title is drawn";
        input.Release(star(2));
        world.Step();
    }
    // The host's end took the managers, the opener's switch and the stores with it.
}

}  // namespace
