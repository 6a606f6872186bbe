// The UI video player: a clip played into the image on its object through the video player stand-in.
#include "monetisation/crosspromotion/UIVideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "support/World.h"

namespace {

using platform::video::VideoClip;
using platform::video::VideoPlayer;

// Follows one clip through preparing, start, natural end, replay and stop, counting how often the
// start action runs.
TEST(UIVideoPlayer, StartsTheClipInItsImageAndTellsTheCallerOnce) {
    engine::testing::World world;
    auto& object = engine::CreateUiObject("Video");
    auto* target = &object.AddComponent<engine::Image>();
    auto* player = &object.AddComponent<VideoPlayer>();
    auto& ui = object.AddComponent<VirovIvevez::UIVideoPlayer>();
    const auto layersShown = [&] {
        auto* frame = object.Find("VideoFrame");
        return frame ? static_cast<int>(frame->GetComponentsInChildren<engine::Image>().size()) : 0;
    };
    // One second without looping lets the routine end by itself within the 70 steps below.
    player->clip.lengthSeconds = 1;
    player->isLooping = false;
    // The copy keeps the length and changes only the name, so the later name check shows that the
    // clip passed in was taken.
    VideoClip clip = player->clip;
    clip.name = "other";
    int started = 0;
    ui.Play(clip, [&] { ++started; });
    world.Step(10);
    // After ten steps the clip is still preparing: the routine runs, but the start action has not.
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(ui.IsRunning());
    ASSERT_TRUE(world.StepUntil([&] { return started > 0; }, 30));
    EXPECT_EQ(player->clip.name, "other");
    EXPECT_EQ(player->targetImage.Get(), target);
    EXPECT_GT(layersShown(), 0);
    world.Step(70);
    EXPECT_FALSE(ui.IsRunning()) << "the routine ends with the clip";
    // Without arguments the same clip plays again and the earlier action is not kept, so the count
    // stays at 1.
    ui.Play();
    ASSERT_TRUE(world.StepUntil([&] { return player->isPlaying(); }, 30));
    EXPECT_EQ(started, 1) << "replaying has no start action";
    ui.Stop();
    EXPECT_FALSE(ui.IsRunning());
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
