// The windowed loop lends its renderer to the render system, which draws and presents every frame,
// and lets go of it (and its textures) when the window closes.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Runner.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderScene.h"

using namespace engine;

namespace {

struct WindowWatcher : Behaviour {
    int framesWithRenderer = 0;
    void Update() override { framesWithRenderer += Runner::WindowRenderer() != nullptr; }
};

TEST(WindowRender, RenderSystemDrawsIntoTheWindowWhileItIsOpen) {
    engine::testing::RenderScene scene;
    scene.AddSquare({0, 0, 0}, Color::red());
    CreateObject("Label").AddComponent<TextMesh>().text = "hello";
    auto& watcher = CreateObject("Watcher").AddComponent<WindowWatcher>();
    RunOptions options;
    options.frames = 3;
    const auto result = Runner::Run(scene.world.host(), options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(watcher.framesWithRenderer, 3);
    EXPECT_EQ(Runner::WindowRenderer(), nullptr) << "gone with the window";
    // Drawing in memory still works after the window's renderer (and its textures) are gone.
    EXPECT_EQ(scene.Capture().GetPixel(207, 368), Color32(255, 0, 0));
}

}  // namespace
