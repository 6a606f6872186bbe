/*
 * Plays clips of one constant level through a mixer and compares the rendered samples with levels
 * worked out by hand. The mixer carries channel positions and its limiter over from one Render
 * call to the next, so the order and the lengths of those calls are part of what is tested.
 */
#include "engine/audio/detail/Mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;
using engine::Mixer;

namespace {

// A constant level on both sides: easy to follow through the mix.
std::unique_ptr<AudioClip> Level(float level, int frames) {
    return AudioClip::Create("Level", std::vector<float>(static_cast<std::size_t>(frames) * 2, level));
}

std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(Mixer, AQuietSoundPassesUntouchedAndACrowdIsLimitedBelowFullScale) {
    auto quiet = Level(0.01f, 100);
    Mixer alone(4);
    alone.Play(1, *quiet, 0.5f, false);
    for (float sample : Render(alone, 100)) EXPECT_FLOAT_EQ(sample, 0.01f * 0.5f * Mixer::masterGain);

    auto loud = Level(0.3f, 2000);
    Mixer crowd(8);
    // Eight channels of 0.3 add up to 2.4 before the master gain.
    for (int channel = 0; channel < 8; ++channel) crowd.Play(channel, *loud, 1, false);
    auto mix = Render(crowd, 2000);
    for (float sample : mix) EXPECT_LE(std::fabs(sample), Mixer::ceiling + 1e-6f);
    EXPECT_NEAR(mix.back(), Mixer::ceiling, 1e-4f) << "turned down to the ceiling, not to silence";

    // Once the crowd has gone, the limiter lets go again.
    for (int channel = 0; channel < 8; ++channel) crowd.Halt(channel);
    // It loops because 100 frames would run out long before the second rendered next, leaving
    // silence to measure.
    crowd.Play(0, *quiet, 1, true);
    Render(crowd, AudioClip::sampleRate);
    EXPECT_NEAR(Render(crowd, 1)[0], 0.01f * Mixer::masterGain, 1e-4f);
}

TEST(Mixer, ChannelsEndLoopPauseAndForgetTheirClip) {
    auto clip = Level(0.01f, 10);
    Mixer mixer(3);
    mixer.Play(0, *clip, 1, false);
    mixer.Play(1, *clip, 1, true);
    mixer.Play(2, *clip, 1, true);
    mixer.SetPaused(2, true);
    // 15 frames overrun the 10-frame clip: channel 0 ends, channel 1 wraps round to frame 5, and
    // channel 2 still counts as playing though paused.
    Render(mixer, 15);
    EXPECT_FALSE(mixer.Playing(0)) << "a single pass ends";
    EXPECT_TRUE(mixer.Playing(1)) << "a loop goes round";
    EXPECT_TRUE(mixer.Playing(2));

    mixer.EndLoop(1);  // 5 frames into its second pass
    // This brings the pass to frame 9 of 10, so one more frame completes it.
    Render(mixer, 4);
    EXPECT_TRUE(mixer.Playing(1));
    Render(mixer, 1);
    EXPECT_FALSE(mixer.Playing(1)) << "the pass is finished, then it stops";

    auto out = Render(mixer, 10);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0; })) << "paused is silent";
    mixer.Forget(*clip);
    EXPECT_FALSE(mixer.Playing(2));
}

}  // namespace
