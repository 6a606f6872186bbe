// The game scene's camera keeps the reference screen's width in whatever window it starts in.
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "game/scene/GameScene.h"
#include "game/world/CameraSettings.h"
#include "game/world/GameManager.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"

namespace {

TEST(GameCameraFit, TheSceneShowsTheReferenceWidthInEveryWindow) {
    const float designSize = CameraSettings{}.orthographicSize;  // the size laid out for 1242 × 2208
    const float designWidth = designSize * 2 * 1242.0f / 2208.0f;
    struct Case {
        int width, height;
        float size;
    } cases[] = {
        {414, 736, designSize},              // the default window has the reference aspect
        {360, 800, designSize * 1.25f},      // a narrower phone sees more sky, not less width
        {600, 736, designSize * 414 / 600},  // a wider window sees less height
    };
    for (const auto& c : cases) {
        engine::testing::TempFolder folder;
        engine::testing::RealStageParts realParts;
        ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        engine::Screen::SetSize(c.width, c.height);
        RegisterGameScene();
        {
            engine::testing::World world;
            world.host().LoadScene(kGameSceneName);
            world.Step(3);
            auto* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f) << c.width << "x" << c.height;
            const float seenWidth =
                camera->ViewportToWorldPoint({1, 0, 1}).x - camera->ViewportToWorldPoint({0, 0, 1}).x;
            EXPECT_NEAR(seenWidth, designWidth, 1e-2f) << c.width << "x" << c.height;
        }
        engine::Preferences::Close();
    }
    engine::Screen::SetSize(414, 736);
}

}  // namespace
