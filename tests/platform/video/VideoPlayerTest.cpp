// The video player stand-in: the frames its generated clips draw, and preparing, playing, looping and
// stopping in real time on a headless host.
#include "platform/video/VideoPlayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/World.h"

namespace {

using platform::video::DrawFrame;
using platform::video::FrameLayer;
using platform::video::VideoClip;
using platform::video::VideoPlayer;

// The hero is the second-last layer (its eye is the last).
const FrameLayer& Hero(const std::vector<FrameLayer>& layers) { return layers[layers.size() - 2]; }

// Keeps the recorded order, so comparing the whole list also catches an extra or repeated call.
std::vector<std::string> CallKinds() {
    std::vector<std::string> kinds;
    for (const auto& call : VideoPlayer::Calls()) kinds.push_back(call.kind);
    return kinds;
}

TEST(VideoClipFrames, TheHeroHopsAcrossAndTheClipRepeats) {
    // Two hops over 2 s at 30 frames a second give 60 frames, 30 to a hop. Frame 0 is therefore a
    // take-off, 15 the top of the first hop and 30 its landing; changing any of the three settings
    // moves these sample frames.
    VideoClip clip;
    clip.lengthSeconds = 2;
    clip.frameRate = 30;
    clip.bounces = 2;
    ASSERT_EQ(clip.FrameCount(), 60);
    const auto start = DrawFrame(clip, 0);
    const auto topOfHop = DrawFrame(clip, 15);
    const auto landing = DrawFrame(clip, 30);
    EXPECT_EQ(start.front().color, clip.sky) << "the sky is drawn first, over the whole frame";
    EXPECT_EQ(start.front().rect, engine::Rect(0, 0, 1, 1));
    EXPECT_EQ(Hero(start).color, clip.hero);
    EXPECT_GT(Hero(topOfHop).rect.y, Hero(start).rect.y + 0.4f) << "half-way through a hop the hero is high";
    EXPECT_NEAR(Hero(landing).rect.y, Hero(start).rect.y, 0.05f) << "and back on the line";
    EXPECT_LT(Hero(start).rect.x, Hero(landing).rect.x) << "moving across";
    EXPECT_LT(Hero(landing).rect.x, Hero(DrawFrame(clip, 59)).rect.x);
    // The star is taken on the last hop, and frames wrap around the clip.
    const auto hasStar = [](const std::vector<FrameLayer>& layers) {
        for (const auto& layer : layers)
            if (layer.shape == FrameLayer::Shape::Star) return true;
        return false;
    };
    EXPECT_TRUE(hasStar(start));
    EXPECT_FALSE(hasStar(DrawFrame(clip, 59)));
    // Frame 60 wraps to 0 and frame -1 to 59. The negative case needs its own handling, since -1 %
    // 60 is -1 in C++.
    EXPECT_EQ(DrawFrame(clip, 60).size(), start.size());
    EXPECT_EQ(Hero(DrawFrame(clip, 60)).rect, Hero(start).rect);
    EXPECT_EQ(Hero(DrawFrame(clip, -1)).rect, Hero(DrawFrame(clip, 59)).rect);
}

class VideoPlayerTest : public ::testing::Test {
protected:
    // The world member is built before this body runs, so the object and its components are
    // created in a live world. The two pointers are plain observers.
    VideoPlayerTest() {
        auto& object = engine::CreateUiObject("Video");
        target = &object.AddComponent<engine::Image>();
        player = &object.AddComponent<VideoPlayer>();
        player->clip.name = "trailer";
        player->clip.lengthSeconds = 1;
        player->clip.frameRate = 30;
        player->targetImage = *target;
    }
    // Counts the switched-on images below the target. No "VideoFrame" child counts as zero, so the
    // helper also works before anything has been drawn.
    int LayersShown() const {
        auto* frame = target->gameObject().Find("VideoFrame");
        if (!frame) return 0;
        int shown = 0;
        for (auto* image : frame->GetComponentsInChildren<engine::Image>())
            shown += image->gameObject().activeSelf();
        return shown;
    }

    engine::testing::World world;
    engine::Image* target = nullptr;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, PreparesThenPlaysInRealTimeAndLoops) {
    player->Play();
    EXPECT_FALSE(player->isPlaying()) << "nothing shows before the clip is prepared";
    // Preparation takes twelve steps: after eleven the player is still waiting, and the twelfth
    // both prepares it and starts the play that was asked for earlier.
    world.Step(11);
    EXPECT_FALSE(player->isPrepared());
    world.Step(1);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(LayersShown(), static_cast<int>(DrawFrame(player->clip, 0).size()));
    // 30 frames a second on a 60 Hz host: a new frame every second step.
    world.Step(2);
    EXPECT_EQ(player->frame(), 1);
    // With the two steps before, 22 steps have passed since frame 0, and 22 / 2 = 11.
    world.Step(20);
    EXPECT_EQ(player->frame(), 11);
    const int drawn = player->framesDrawn();
    // Sixty steps are one second, the whole 30-frame clip, so the player is back on frame 11
    // having drawn 30 more.
    world.Step(60);
    EXPECT_TRUE(player->isPlaying()) << "looping";
    EXPECT_EQ(player->frame(), 11);
    EXPECT_EQ(player->framesDrawn(), drawn + 30);

    player->Stop();
    world.Step();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(LayersShown(), 0) << "a stopped player leaves the image clear";
    EXPECT_EQ(CallKinds(), (std::vector<std::string>{"prepare", "play", "stop"}));
}

TEST_F(VideoPlayerTest, WithoutLoopingItEndsOnTheLastFrame) {
    player->isLooping = false;
    player->Prepare();
    world.Step(12);
    player->Play();
    // Playback starts on frame 0, so 59 steps reach 59 / 2 = 29, the last of the 30 frames. Two
    // more steps pass the clip's end at step 60.
    world.Step(59);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 29);
    world.Step(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 29) << "the last frame stays on screen";
    // Running out is recorded as "end", which tells it from a call to Stop.
    EXPECT_EQ(CallKinds(), (std::vector<std::string>{"prepare", "play", "end"}));
}

}  // namespace
