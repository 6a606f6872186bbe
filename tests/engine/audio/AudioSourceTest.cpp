/*
 * Plays short made-up tones through AudioSource and watches the channels of AudioSystem while the
 * World steps frames of 1/60 s. The parameterised tests run once with a device and once without,
 * and where the device itself is asked, the expected answer is Device(). Sources take channels
 * from a shared pool, apart from the one kept for music, so many checks go by channel number,
 * noted while the clip is still on it. The last two tests build their own World to see how and
 * when the system opens.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace engine;

namespace {

// A quiet tone of the given length, so a clip's end is easy to step past.
std::unique_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    // Two floats for each frame, left and right: 0.25 s is 11025 frames and 22050 floats. Rounding
    // keeps a product just under a whole number from losing a frame.
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * AudioClip::sampleRate)) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::Create(name, std::move(samples));
}

// Every behaviour is checked twice: mixing into SDL's dummy driver, and with no device at all, where the
// frame clock alone must give the same answers.
class AudioSourceTest : public ::testing::TestWithParam<AudioSystem::Output> {
protected:
    // Adds the system with the wanted output before any source exists. Otherwise the first Play
    // would add one by itself, and the parameter would have no effect.
    AudioSourceTest()
        : system(world.host().AddSystem(std::make_unique<AudioSystem>(world.host(), GetParam()))) {}

    AudioSource& MakeSource(const std::string& name = "Speaker") {
        auto& source = CreateObject(name).AddComponent<AudioSource>();
        // Some tests switch a source off and on again; with play-on-awake left on, that alone
        // would start its clip.
        source.SetPlayOnAwake(false);
        return source;
    }
    // Finds the clip by address and gives the first channel carrying it, or -1. Two sources
    // playing the same clip cannot be told apart this way. Once a sound has ended the answer is
    // -1, so tests fetch the number beforehand.
    int ChannelOf(const AudioClip& clip) const {
        for (int channel = 0; channel < AudioSystem::channelCount; ++channel) {
            if (system.ClipOn(channel) == &clip) return channel;
        }
        return -1;
    }
    bool Device() const { return GetParam() == AudioSystem::Output::Device; }

    // Declared first on purpose of order: system is initialised from it, and the clips below are
    // destroyed before it, while the audio system they may still be playing on exists.
    engine::testing::World world;
    AudioSystem& system;
    std::unique_ptr<AudioClip> half = Tone("Half", 0.5f);
    std::unique_ptr<AudioClip> quarter = Tone("Quarter", 0.25f);
};

TEST_P(AudioSourceTest, OpensTheDeviceItWasAskedFor) {
    EXPECT_EQ(system.HasDevice(), Device()) << "tests run on SDL's dummy driver, which is always there";
    // Find only looks and may return null, while Of returns a reference; here both must give the
    // system the fixture added.
    EXPECT_EQ(AudioSystem::Find(world.host()), &system);
    EXPECT_EQ(&AudioSystem::Of(world.host()), &system);
}

TEST_P(AudioSourceTest, APlayedClipPlaysThenStopsAfterItsLength) {
    auto& source = MakeSource();
    source.SetClip(half.get());
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    int channel = ChannelOf(*half);
    // Also rules out -1, the answer for a clip that is on no channel.
    ASSERT_GT(channel, AudioSystem::musicChannel) << "sources do not take the music channel";
    EXPECT_EQ(system.DevicePlaying(channel), Device());

    world.Step(18);  // 0.3 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-3f);
    // 29 frames are 0.483 s and 31 are 0.517 s, so the two checks close in on the 0.5 s end from
    // both sides.
    world.Step(11);  // 0.483 s
    EXPECT_TRUE(source.isPlaying());
    world.Step(2);  // 0.517 s
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(system.BusyChannelCount(), 0) << "its channel is free again";
}

TEST_P(AudioSourceTest, AStoppedSourceReportsNotPlaying) {
    auto& source = MakeSource();
    source.SetClip(half.get());
    source.Play();
    int channel = ChannelOf(*half);
    world.Step(3);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Must hold for both outputs: with no device there is nothing playing on it either.
    EXPECT_FALSE(system.DevicePlaying(channel)) << "the device channel is halted, not left to run out";
    EXPECT_EQ(source.time(), 0.0f);
    world.Step(3);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "and it can play again";
}

TEST_P(AudioSourceTest, PlayAgainRestartsOnTheSameChannel) {
    auto& source = MakeSource();
    source.SetClip(half.get());
    source.Play();
    int channel = ChannelOf(*half);
    world.Step(20);
    // Without a restart the clip would end after 10 more frames. The 20 that follow tell the two
    // apart: 40 frames since the first Play, but only 0.33 s since the second.
    source.Play();
    EXPECT_EQ(ChannelOf(*half), channel);
    EXPECT_EQ(system.BusyChannelCount(), 1);
    EXPECT_EQ(source.time(), 0.0f);
    world.Step(20);
    EXPECT_TRUE(source.isPlaying()) << "0.33 s after the restart of a 0.5 s clip";
}

TEST_P(AudioSourceTest, ALoopKeepsPlayingUntilItIsSwitchedOff) {
    auto& source = MakeSource();
    source.SetClip(quarter.get());
    source.SetLoop(true);
    source.Play();
    world.Step(130);  // 2.17 s: more than eight passes
    EXPECT_TRUE(source.isPlaying());
    // 130 frames are 2.167 s; eight passes of 0.25 s make 2.0, so the time reads about 0.167.
    EXPECT_NEAR(source.time(), std::fmod(130.0f / 60, 0.25f), 1e-3f) << "time stays within the pass";

    // Switched off in the middle of a pass, it finishes that pass (at 2.25 s) and stops.
    source.SetLoop(false);
    world.Step(4);  // 2.233 s
    EXPECT_TRUE(source.isPlaying());
    world.Step(2);  // 2.267 s
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    auto& source = MakeSource();
    source.SetClip(half.get());
    source.Play();
    world.Step(12);  // 0.2 s in
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
    // A full second, twice the length of the clip, so a pause that let the clock run would have
    // ended it.
    world.Step(60);
    EXPECT_TRUE(source.isPaused()) << "a paused clip does not run out";
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
    EXPECT_EQ(system.BusyChannelCount(), 1) << "and keeps its channel";

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    world.Step(17);  // 0.483 s of play
    EXPECT_TRUE(source.isPlaying());
    // The place goes on from 0.2 s as if the pause had not been: 12 + 17 frames are 0.483 s, and
    // two more pass the end.
    EXPECT_NEAR(source.time(), 0.2f + 17.0f / 60, 1e-3f);
    world.Step(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, PauseAndStopAlsoReachTheSourcesOneShots) {
    auto& source = MakeSource();
    // The source has no clip of its own here, so what Pause, UnPause and Stop act on can only be
    // the one-shot.
    source.PlayOneShot(half.get());
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";
    int channel = ChannelOf(*half);
    ASSERT_GE(channel, 0);
    source.Pause();
    world.Step(60);
    EXPECT_EQ(system.ClipOn(channel), half.get()) << "paused one-shots wait";
    source.UnPause();
    source.Stop();
    EXPECT_EQ(system.BusyChannelCount(), 0);
}

TEST_P(AudioSourceTest, VolumeIsClampedAndReachesEveryChannel) {
    struct Case {
        // The last case is NaN, which has to become 0. Every comparison with NaN is false, so a
        // clamp built on comparisons alone can let it through to the mixer.
        float asked;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {0, 0},    {1, 1},
                 {-0.2f, 0},   {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    auto& source = MakeSource();
    source.SetClip(half.get());
    // Looping, so the channel stays taken while all the cases run on it.
    source.SetLoop(true);
    source.Play();
    int channel = ChannelOf(*half);
    for (auto c : cases) {
        source.SetVolume(c.asked);
        EXPECT_EQ(source.volume(), c.kept) << c.asked;
        EXPECT_EQ(system.VolumeOn(channel), c.kept) << c.asked;
    }

    // One-shots play at volume × scale, and follow later changes of the volume and of mute.
    source.SetVolume(0.8f);
    source.PlayOneShot(quarter.get(), 0.5f);
    int oneShot = ChannelOf(*quarter);
    // 0.8 * 0.5 = 0.4. The scale is kept with the one-shot, which is how the later volume of 0.6
    // can bring it to 0.3.
    EXPECT_FLOAT_EQ(system.VolumeOn(oneShot), 0.4f);
    source.SetVolume(0.6f);
    EXPECT_FLOAT_EQ(system.VolumeOn(oneShot), 0.3f);
    // Muting silences the channels without forgetting the volume: 0.6 is back as soon as the mute
    // is lifted.
    source.SetMute(true);
    EXPECT_EQ(system.VolumeOn(channel), 0.0f);
    EXPECT_EQ(system.VolumeOn(oneShot), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted is not stopped";
    source.SetMute(false);
    EXPECT_FLOAT_EQ(system.VolumeOn(channel), 0.6f);
}

TEST_P(AudioSourceTest, PitchIsKeptButTheClipLastsAsLongAsEver) {
    auto& source = MakeSource();
    source.SetPitch(2);
    EXPECT_EQ(source.pitch(), 2.0f);
    source.SetClip(half.get());
    source.Play();
    // 0.483 s. At double speed the clip would have ended after 0.25 s.
    world.Step(29);
    EXPECT_TRUE(source.isPlaying()) << "no pitch shifting: a doubled pitch does not halve the length";
}

TEST_P(AudioSourceTest, AFullPoolRecyclesTheOldestOneShot) {
    auto& source = MakeSource("Effects");
    auto& music = MakeSource("Music");
    auto& steady = MakeSource("Steady");
    music.SetUsesMusicChannel(true);
    music.SetClip(half.get());
    music.SetLoop(true);
    music.Play();
    EXPECT_EQ(ChannelOf(*half), AudioSystem::musicChannel);

    // The oldest sound of all is a source's own clip: it is kept, one-shots give way first.
    auto steadyClip = Tone("Steady", 3);
    steady.SetClip(steadyClip.get());
    steady.Play();
    // Long enough that the dummy device, which plays in real time, cannot finish one while the pool
    // fills on a slow or busy machine; copies of one tone, so filling stays quick.
    const auto shotTone = Tone("Shot", 3);
    std::vector<std::unique_ptr<AudioClip>> clips;
    // Music and Steady hold two channels, so this many shots fill the rest exactly. No frame
    // passes in between, so the shots have to be ranked by the order they started in, not by frame
    // time.
    for (int i = 0; i < AudioSystem::channelCount - 2; ++i) {
        clips.push_back(AudioClip::Create("Shot" + std::to_string(i), shotTone->Data()));
        source.PlayOneShot(clips.back().get());
    }
    ASSERT_EQ(system.BusyChannelCount(), AudioSystem::channelCount);
    // Has to be read before the next one-shot starts, as afterwards the recycled clip is on no
    // channel.
    int oldest = ChannelOf(*clips[0]);

    auto late = Tone("Late", 1);
    source.PlayOneShot(late.get());
    EXPECT_EQ(ChannelOf(*clips[0]), -1) << "the oldest one-shot was recycled";
    EXPECT_EQ(ChannelOf(*late), oldest) << "onto its channel";
    EXPECT_EQ(system.DevicePlaying(oldest), Device());
    EXPECT_NE(ChannelOf(*clips[1]), -1) << "the second oldest plays on";
    EXPECT_TRUE(steady.isPlaying());
    EXPECT_TRUE(music.isPlaying()) << "effects never take the music channel";
    EXPECT_EQ(system.BusyChannelCount(), AudioSystem::channelCount);

    auto later = Tone("Later", 1);
    source.PlayOneShot(later.get());
    EXPECT_EQ(ChannelOf(*clips[1]), -1) << "then the next oldest";
}

TEST_P(AudioSourceTest, ASecondMusicSourceTakesTheMusicChannelOver) {
    auto& first = MakeSource("Music");
    auto& second = MakeSource("Other music");
    for (auto* music : {&first, &second}) {
        music->SetUsesMusicChannel(true);
        music->SetLoop(true);
    }
    first.SetClip(half.get());
    second.SetClip(quarter.get());
    // Both sources want the one music channel. The newcomer wins, and the loser must learn of it
    // and stop reporting that it plays, instead of moving to a channel of the pool.
    first.Play();
    second.Play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(system.ClipOn(AudioSystem::musicChannel), quarter.get());
    EXPECT_EQ(system.BusyChannelCount(), 1);
}

TEST_P(AudioSourceTest, WithOnlySourcesPlayingTheOldestSourceGivesWay) {
    std::vector<AudioSource*> sources;
    // Fills every channel but the one for music with looping sources, leaving no one-shot to
    // recycle. The step after each start gives them different ages.
    for (int i = 0; i < AudioSystem::channelCount - 1; ++i) {
        sources.push_back(&MakeSource());
        sources.back()->SetClip(half.get());
        sources.back()->SetLoop(true);
        sources.back()->Play();
        world.Step();
    }
    auto& newcomer = MakeSource();
    newcomer.SetClip(quarter.get());
    newcomer.Play();
    EXPECT_TRUE(newcomer.isPlaying());
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
}

// Four ways to take a playing source away. Each must free the channel of its clip and that of its
// one-shot.
TEST_P(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsTheSource) {
    struct Case {
        const char* how;
        void (*end)(AudioSource&);
    } cases[] = {
        {"deactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"object destroyed", [](AudioSource& s) { Destroy(s.gameObject()); }},
        {"component destroyed", [](AudioSource& s) { Destroy(s); }},
    };
    for (auto c : cases) {
        // A new source for each case, because the last one may have been destroyed.
        auto& source = MakeSource();
        source.SetClip(half.get());
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(quarter.get());
        int channel = ChannelOf(*half);
        c.end(source);
        // Destroy only marks, and the step carries it out. The reference may dangle from here on,
        // so the checks ask the system and not the source. One frame is far too short for either
        // sound to have ended by itself.
        world.Step();
        EXPECT_EQ(system.BusyChannelCount(), 0) << c.how;
        EXPECT_FALSE(system.DevicePlaying(channel)) << c.how;
    }
}

TEST_P(AudioSourceTest, ChangingTheClipStopsTheSourceButSettingTheSameOneDoesNot) {
    auto& source = MakeSource();
    source.SetClip(half.get());
    source.Play();
    // Assigning the clip it already has must not cut the sound off; only a different one does.
    source.SetClip(half.get());
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(quarter.get());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(system.BusyChannelCount(), 0);
}

TEST_P(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceIsEnabled) {
    auto& object = CreateObject("Jingle");
    // Inactive while it is being set up, so that the clip is in place when the source is enabled.
    // On an active object, enabling would come first and find no clip to play.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(half.get());
    EXPECT_FALSE(source.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());

    // Deactivating stops the sound, so when the object comes back with the setting off, nothing
    // resumes.
    object.SetActive(false);
    source.SetPlayOnAwake(false);
    object.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, MistakenCallsWarnOnceAndPlayNothing) {
    auto& source = MakeSource();
    source.SetClip(half.get());
    // Play on a disabled source is refused with a warning, and the call is not saved up: after
    // enabling, the channels are still free.
    source.SetEnabled(false);
    LogCapture capture;
    source.Play();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "disabled"), 1);
    source.SetEnabled(true);
    source.PlayOneShot(nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "without a clip"), 1);
    EXPECT_EQ(system.BusyChannelCount(), 0);

    source.SetClip(nullptr);
    source.Play();  // no clip: nothing to play, and nothing to say
    // The total over the whole test: one warning for the disabled source and one for the null
    // one-shot.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST_P(AudioSourceTest, SoundsFollowRealTimeNotTheTimeScale) {
    auto& source = MakeSource();
    source.SetClip(half.get());
    source.Play();
    Time::SetTimeScale(0);
    // 31 frames, or 0.517 s of real time, end the 0.5 s clip although scaled time stands still.
    world.Step(31);
    EXPECT_FALSE(source.isPlaying());
    Time::SetTimeScale(1);
}

TEST_P(AudioSourceTest, ADetachedOneShotPlaysOutOnItsOwn) {
    // No source stands behind this sound, so nothing but its length ends it: 16 frames are 0.267 s
    // against 0.25 s. The volume on the channel is the one passed in; the position does not change
    // it.
    AudioSource::PlayClipAtPoint(quarter.get(), {3, 4, 0}, 0.5f);
    int channel = ChannelOf(*quarter);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(system.IsOneShotOn(channel));
    EXPECT_FLOAT_EQ(system.VolumeOn(channel), 0.5f);
    world.Step(16);
    EXPECT_EQ(system.BusyChannelCount(), 0);
}

TEST_P(AudioSourceTest, AClipFreedWhilePlayingStopsItsChannels) {
    auto& source = MakeSource();
    auto doomed = Tone("Doomed", 1);
    source.PlayOneShot(doomed.get());
    int channel = ChannelOf(*doomed);
    // The clip owns the samples being played, so its destruction has to take it off its channels
    // first. Otherwise the system would be left with a pointer to freed memory.
    doomed.reset();
    EXPECT_EQ(system.ClipOn(channel), nullptr);
    EXPECT_FALSE(system.DevicePlaying(channel));
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest,
                         ::testing::Values(AudioSystem::Output::Device, AudioSystem::Output::Silent),
                         [](const auto& info) {
                             // GoogleTest appends this to the test name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return info.param == AudioSystem::Output::Device ? "DummyDevice" : "NoDevice";
                         });

TEST(AudioSystemDevice, AMissingDriverFallsBackToTheDummyOneAndHeadlessOpensNone) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the string that getenv returned. After that, before is
    // only tested for null, which tells an unset variable from one set to nothing.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool wasHeadless = Application::isHeadless();
    for (bool headless : {false, true}) {
        Application::SetHeadless(headless);
        // A new World in each round, since the output is chosen when the system is made. Not
        // headless, the unknown driver gives way to the dummy one and there is a device; headless
        // opens none.
        engine::testing::World world;
        EXPECT_EQ(AudioSystem::Of(world.host()).HasDevice(), !headless) << "headless " << headless;
    }
    // Both the flag and the environment belong to the whole process, so later tests would see what
    // is left in them.
    Application::SetHeadless(wasHeadless);
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(AudioSystemDevice, SourcesAddTheSystemOnFirstPlayOnly) {
    engine::testing::World world;
    auto clip = Tone("Beep", 0.2f);
    auto& source = CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.Stop();
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Nothing so far has made a sound, so no system may have been added. Play is what adds it, and
    // it must start the clip in that same call.
    EXPECT_EQ(AudioSystem::Find(world.host()), nullptr) << "queries and stops need no device";
    source.Play();
    ASSERT_NE(AudioSystem::Find(world.host()), nullptr);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
