/*
 * Checks the volume arithmetic, the saved settings, pooled sound effects and background music by
 * stepping a headless host at 60 frames a second and reading volumes and play states between
 * frames. AudioFixture gives each test a preference store in its own folder, and StartManager
 * begins a new run on that same store, so what one run saved is there for the next. The volume
 * table uses MasterVolumeSettings without a host; the manager tests need StartManager first, since
 * Step and StepUntil use the world it creates. MusicTest builds on the fixture with a manager
 * already running and the music volume at 0.8.
 */
#include "toolkit/AudioManager.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "toolkit/Easing.h"
#include "toolkit/GameConfig.h"
#include "toolkit/MasterVolumeSettings.h"
#include "toolkit/MyAssetStore.h"

using namespace TovariUtilities;
using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;

namespace {

// A preference store of its own and, for the manager tests, a headless host with the stock manager.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Open returns an empty value on success and otherwise the error, which is printed as the
        // failure message.
        auto error = Preferences::Open(folder / "preferences.db");
        ASSERT_FALSE(error) << *error;
        MyAssetStore::Instance().ClearForTests();
    }
    void TearDown() override {
        world.reset();
        Preferences::Close();  // the volume tests run without a host
    }
    // As a new run finds it: the end of a host closes the store.
    void ReopenStore() {
        Preferences::Close();
        ASSERT_FALSE(Preferences::Open(folder / "preferences.db"));
    }

    // Can be called repeatedly in one test, each call being a new run. The old host goes first
    // because its end closes the store; the store is then reopened for the new host, and the
    // templates are registered before Instance is first asked for the manager.
    AudioManager& StartManager() {
        world.reset();
        ReopenStore();
        world.emplace();
        AudioManager::RegisterTemplates();
        auto* audio = AudioManager::Instance();
        EXPECT_NE(audio, nullptr);
        return *audio;
    }
    void Step(int frames = 1) { world->Step(frames); }
    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 600) {
        return world->StepUntil(condition, maxFrames);
    }

    // Declared before world, so it is destroyed after it and the folder outlives any host that
    // uses its files.
    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;
};

using AudioVolumes = AudioFixture;

// An effective volume is the channel's own volume times the master, and 0 when either is muted:
// with master 0.8 and effects 0.25 the effects read 0.2, and muting the music changes neither that
// nor the master.
TEST_F(AudioVolumes, EffectiveVolumesFollowMasterAndMutes) {
    struct Case {
        const char* what;
        float master, music, effects;
        bool muteMaster, muteMusic, muteEffects;
        float expectMaster, expectMusic, expectEffects;
    } cases[] = {
        {"defaults", 1, 1, 1, false, false, false, 1, 1, 1},
        {"music and effects scale by the master", 0.8f, 0.5f, 0.5f, false, false, false, 0.8f, 0.4f, 0.4f},
        {"a muted master silences everything", 0.8f, 0.5f, 0.5f, true, false, false, 0, 0, 0},
        {"muted music leaves effects", 0.8f, 0.5f, 0.25f, false, true, false, 0.8f, 0, 0.2f},
        {"muted effects leave music", 1, 0.3f, 0.9f, false, false, true, 1, 0.3f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous row saved before the settings object is made, so that each row
        // starts from the defaults.
        Preferences::DeleteAll();
        MasterVolumeSettings settings;
        settings.SetMasterVolume(c.master);
        settings.SetMasterBGMVolume(c.music);
        settings.SetMasterSEVolume(c.effects);
        settings.SetIsMuteMasterVolume(c.muteMaster);
        settings.SetIsMuteMasterBGMVolume(c.muteMusic);
        settings.SetIsMuteMasterSEVolume(c.muteEffects);
        EXPECT_NEAR(settings.GetMasterVolume(AudioVolumeSettingType::Master), c.expectMaster, 1e-6f);
        EXPECT_NEAR(settings.GetMasterVolume(AudioVolumeSettingType::MasterBGM), c.expectMusic, 1e-6f);
        EXPECT_NEAR(settings.GetMasterVolume(AudioVolumeSettingType::MasterSE), c.expectEffects, 1e-6f);
        EXPECT_EQ(settings.GetMuteMasterVolume(AudioVolumeSettingType::Master), c.muteMaster);
    }
}

TEST_F(AudioVolumes, ValuesOutsideTheEnumerationReadZeroAndStoreNothing) {
    MasterVolumeSettings settings;
    // The enumeration's value is forced to one it does not name; the setters must ignore it and
    // the getters answer 0 and false.
    const auto unknown = static_cast<AudioVolumeSettingType>(7);
    settings.SetMasterVolume(unknown, 0.3f);
    settings.SetMute(unknown, true);
    EXPECT_EQ(settings.GetMasterVolume(unknown), 0);
    EXPECT_FALSE(settings.GetMuteMasterVolume(unknown));
    EXPECT_EQ(settings.MasterVolume(), 1);
    // Saved keys are a type's name followed by Volume or Mute, so these bare endings are what a
    // type without a name would write.
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    EXPECT_FALSE(Preferences::HasKey("Mute"));
}

// Saves through one manager, reads the raw keys after a reopen, then lets a second manager load
// them.
TEST_F(AudioVolumes, TheSixKeysPersistAcrossRuns) {
    {
        auto& audio = StartManager();
        audio.SetMasterVolume(0.8f);
        audio.SetMasterBGMVolume(0.6f);
        audio.SetMasterSEVolume(0.5f);
        audio.SetMasterVolumeMute(false);
        audio.SetMasterBGMVolumeMute(true);
        audio.SetMasterSEVolumeMute(false);
        audio.SetEnable(false);  // the master mute
    }
    // Ending the host and reopening the store makes the checks below read what was saved, not what
    // the manager held in memory.
    world.reset();
    ReopenStore();
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MasterVolume"), 0.8f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MasterBGMVolume"), 0.6f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MasterSEVolume"), 0.5f);
    EXPECT_EQ(Preferences::GetInt("MasterMute"), 1);
    EXPECT_EQ(Preferences::GetInt("MasterBGMMute"), 1);
    // The default of 7 is no mute value, so getting it back shows that the key is absent: setting
    // a mute to the false it already had writes nothing.
    EXPECT_EQ(Preferences::GetInt("MasterSEMute", 7), 7) << "never changed, never written";

    auto& audio = StartManager();
    EXPECT_FALSE(audio.Enable());
    EXPECT_TRUE(audio.Settings()->IsMuteMasterBGMVolume());
    audio.SetEnable(true);
    // The volumes survived the master mute: 0.8 × 0.5 = 0.4 once sound is on again. The music
    // stays at 0 because its own mute was saved as well.
    EXPECT_NEAR(audio.MasterSEVolume(), 0.4f, 1e-6f);
    EXPECT_EQ(audio.MasterBGMVolume(), 0);
}

using AudioManagerTest = AudioFixture;

// The switch works both ways: a change in the menu reaches the manager and the saved mute, and a
// change made on the manager shows in the menu. AudioEnable is the inverse of MasterMute, so off
// is saved as 1.
TEST_F(AudioManagerTest, TheSettingsMenuSwitchesSoundThroughGameConfig) {
    auto& audio = StartManager();
    auto& config = GameConfig::Instance();
    EXPECT_TRUE(config.GetValue(ConfigValueName::AudioEnable));
    config.OnChangeValue(ConfigValueName::AudioEnable, false);
    EXPECT_FALSE(audio.Enable());
    EXPECT_EQ(Preferences::GetInt("MasterMute"), 1);
    EXPECT_FALSE(config.GetValue(ConfigValueName::AudioEnable));
    audio.SetEnable(true);
    EXPECT_TRUE(config.GetValue(ConfigValueName::AudioEnable));
}

// The menu may be read before the audio manager wakes, or after it is gone: the saved master mute is
// the switch then, and the manager wakes with what the menu saved.
TEST_F(AudioManagerTest, WithoutTheManagerTheMenuReadsAndWritesTheSavedMute) {
    auto& config = GameConfig::Instance();
    Preferences::SetInt("MasterMute", 1);  // muted in an earlier run
    EXPECT_FALSE(config.GetValue(ConfigValueName::AudioEnable)) << "a saved mute shows as off";
    config.OnChangeValue(ConfigValueName::AudioEnable, true);
    // The default of -1 tells a saved 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt("MasterMute", -1), 0) << "the toggle is saved";
    EXPECT_TRUE(config.GetValue(ConfigValueName::AudioEnable));
    config.SetAudioEnable(false);
    EXPECT_EQ(Preferences::GetInt("MasterMute", -1), 1);

    auto& audio = StartManager();
    EXPECT_FALSE(audio.Enable()) << "the manager wakes with the menu's switch";
    config.SetAudioEnable(true);
    EXPECT_TRUE(audio.Enable()) << "while it lives, the manager switches";

    world.reset();  // the next run's menu, before its manager wakes
    ReopenStore();
    auto& nextConfig = GameConfig::Instance();
    // On, because the manager saved the unmute made through it before its host ended.
    EXPECT_TRUE(nextConfig.GetValue(ConfigValueName::AudioEnable));
    nextConfig.SetAudioEnable(false);
    EXPECT_EQ(Preferences::GetInt("MasterMute", -1), 1) << "gone with the manager: saved directly again";
    EXPECT_FALSE(nextConfig.GetValue(ConfigValueName::AudioEnable));
}

TEST_F(AudioManagerTest, OneShotsPlayAtTheEffectsVolumeOfTheirMomentAndReturnWhenDone) {
    auto& audio = StartManager();
    audio.SetMasterVolume(0.8f);
    audio.SetMasterSEVolume(0.5f);
    audio.PlayOneShot("Drop", 0.5f);
    ASSERT_EQ(audio.ActiveSoundEffects().size(), 1u);
    engine::Ref<SoundEffect> first = audio.ActiveSoundEffects().front();
    // The call's volume times the effects volume times the master: 0.5 × 0.5 × 0.8 = 0.2.
    EXPECT_NEAR(first->Volume(), 0.2f, 1e-6f);
    EXPECT_TRUE(first->IsPlaying());

    audio.SetEnable(false);
    audio.PlayOneShot("Drop", 1);
    engine::Ref<SoundEffect> second = audio.ActiveSoundEffects().back();
    EXPECT_EQ(second->Volume(), 0) << "played after the mute";
    EXPECT_NEAR(first->Volume(), 0.2f, 1e-6f) << "already playing: keeps its volume";

    // A muted play still runs its length and is tracked until it ends, so the list empties only
    // when both are done.
    ASSERT_TRUE(StepUntil([&] { return audio.ActiveSoundEffects().empty(); }, 60));
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(audio.soundEffectPool->ActiveInstanceList().size(), 0u);
}

// Past the cap, a new play takes over the player of the oldest one. With 52 calls the last reuses
// the player of call 0, so call 1 heads the list; with 54, calls 0 to 2 have been replaced and
// call 3 heads it.
TEST_F(AudioManagerTest, AtMost51OneShotsAreTrackedAndThe52ndRecyclesTheOldest) {
    struct Case {
        int calls;
        std::size_t tracked;
        std::size_t players;
        int firstTrackedIndex;  // which call's player heads the list
    } cases[] = {{50, 50, 50, 0}, {51, 51, 51, 0}, {52, 51, 51, 1}, {54, 51, 51, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calls);
        LogCapture capture;
        auto& audio = StartManager();
        std::vector<engine::Ref<SoundEffect>> byCall;
        // No frame is stepped between the calls, so no play can end and free its player before the
        // cap is reached. The newest play is at the back of the list, which is how each call's
        // player is noted.
        for (int i = 0; i < c.calls; ++i) {
            audio.PlayOneShot("Drop");
            byCall.push_back(audio.ActiveSoundEffects().back());
        }
        EXPECT_EQ(audio.ActiveSoundEffects().size(), c.tracked);
        EXPECT_EQ(audio.soundEffectPool->InstanceList().size(), c.players) << "a recycled player is reused";
        EXPECT_EQ(audio.ActiveSoundEffects().front(), byCall[c.firstTrackedIndex]);
        for (const auto& effect : audio.ActiveSoundEffects()) EXPECT_TRUE(effect->IsPlaying());

        // The recycled plays end without calling back: every player comes back exactly once.
        ASSERT_TRUE(StepUntil([&] { return audio.ActiveSoundEffects().empty(); }, 60));
        // One more frame, so that a late second return of a player would still be caught by the
        // checks below.
        Step();
        EXPECT_EQ(audio.soundEffectPool->ActiveInstanceList().size(), 0u);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "not handed out"), 0);
        world.reset();
    }
}

TEST_F(AudioManagerTest, AnUnknownNamePlaysNothingAndIsLookedUpAgain) {
    auto& audio = StartManager();
    LogCapture capture;
    audio.PlayOneShot("Nowhere");
    audio.PlayOneShot("Nowhere", engine::Vector3{1, 2, 0});
    audio.LoopPlaySE("Nowhere", [] { return true; });
    audio.PlayBGM("Nowhere");
    // Four calls, four errors: a failed lookup is not remembered, so each call looks again and
    // reports again.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Nowhere"), 4);
    EXPECT_TRUE(audio.ActiveSoundEffects().empty());
    // The clip is looked up before a player is taken, so a failed call does not even create one.
    EXPECT_EQ(audio.soundEffectPool->InstanceList().size(), 0u);
    EXPECT_FALSE(audio.IsPlayingBGM());
}

// The loop's volume is 0.8 × 0.5 = 0.4 with the master at 1. The test changes done, which the
// predicate reads by reference, and then records the volume of each frame until the object is
// switched off.
TEST_F(AudioManagerTest, ALoopingEffectPlaysUntilItsPredicateThenFadesOutAndGoesBack) {
    auto& audio = StartManager();
    audio.SetMasterSEVolume(0.5f);
    bool done = false;
    audio.LoopPlaySE(
        "ClearLoop", [&] { return done; }, 0.8f);
    EXPECT_TRUE(audio.ActiveSoundEffects().empty()) << "loops are not counted by the cap";
    ASSERT_EQ(audio.soundEffectPool->ActiveInstanceList().size(), 1u);
    engine::Ref<SoundEffect> loop = audio.soundEffectPool->ActiveInstanceList().front();
    Step(180);  // longer than the 2 s clip
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_NEAR(loop->Volume(), 0.4f, 1e-6f);

    done = true;
    Step();  // the wait sees the predicate; the fade's first step runs
    std::vector<float> volumes;
    // The limit of 40 frames keeps a fade that does not end from hanging the test; the upper bound
    // below then fails.
    while (loop->gameObject().activeSelf() && volumes.size() < 40) {
        volumes.push_back(loop->Volume());
        Step();
    }
    ASSERT_GE(volumes.size(), 16u);
    // 0.3 s is 18 frames, and one has already been spent by the step that noticed the predicate.
    ASSERT_LE(volumes.size(), 18u) << "0.3 s of fade";
    for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_LE(volumes[i], volumes[i - 1]);
    // Out-quad: faster at the start than a straight line would be.
    EXPECT_LT(volumes[volumes.size() / 2], 0.4f * 0.5f);
    EXPECT_FALSE(loop->Source().loop());
    EXPECT_EQ(audio.soundEffectPool->ActiveInstanceList().size(), 0u);
}

// Takes the player straight from the pool, without the manager, so the test has to return it
// itself.
TEST_F(AudioManagerTest, APooledEffectTimedLoopDoesNotLeaveTheNextPlayLooping) {
    auto& audio = StartManager();
    auto& pool = *audio.soundEffectPool;
    auto* clip = MyAssetStore::Instance().GetAsset<engine::AudioClip*>("Collision", AssetFolder::Audios);
    ASSERT_NE(clip, nullptr);

    auto* effect = pool.GetInstance();
    bool loopEnded = false;
    effect->LoopPlay(clip, 0.5f, [&] { loopEnded = true; });
    Step(20);
    EXPECT_TRUE(effect->IsPlaying()) << "0.1 s clip, still looping after 0.33 s";
    // The 20 frames above and up to 40 here make one second at most, ample for the 0.5 s loop.
    ASSERT_TRUE(StepUntil([&] { return loopEnded; }, 40));
    EXPECT_FALSE(effect->IsPlaying());
    pool.ReturnInstance(effect);

    auto* reused = pool.GetInstance();
    // The check at stake needs the very player that looped; a different one would pass without
    // proving anything.
    ASSERT_EQ(reused, effect);
    bool oneShotEnded = false;
    reused->Play(clip, [&] { oneShotEnded = true; });
    EXPECT_FALSE(reused->Source().loop());
    // 12 frames are 0.2 s, twice the clip's length; a loop flag left on would keep the end from
    // being reported in time.
    EXPECT_TRUE(StepUntil([&] { return oneShotEnded; }, 12)) << "plays its 0.1 s once";
}

// Music: fades in to volume × the music volume, one fade at a time.
class MusicTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Both pointers are borrowed from the running world and are valid until TearDown ends it.
        audio = &StartManager();
        audio->SetMasterBGMVolume(0.8f);
        music = audio->backgroundMusic.Get();
    }
    AudioManager* audio = nullptr;
    BackgroundMusic* music = nullptr;
};

// The target is 0.5 × 0.8 = 0.4, so 30 of the fade's 60 frames give about 0.2. The 32 further
// frames go just past the end, where the volume must be exact.
TEST_F(MusicTest, PlayFadesInOverASecondAndFollowsTheMusicVolume) {
    audio->PlayBGM("ClearLoop", 0.5f);
    EXPECT_TRUE(audio->IsPlayingBGM());
    EXPECT_LT(music->Volume(), 0.05f);
    Step(30);
    EXPECT_NEAR(music->Volume(), 0.2f, 0.02f) << "half way";
    Step(32);
    EXPECT_FALSE(music->IsFading());
    EXPECT_NEAR(music->Volume(), 0.4f, 1e-6f);

    // With no fade running, a change of the music volume is applied without a step: 0.5 × 0.5 =
    // 0.25. The mute works the same way and gives the volume back when lifted.
    audio->SetMasterBGMVolume(0.5f);
    EXPECT_NEAR(music->Volume(), 0.25f, 1e-6f) << "at once";
    audio->SetEnable(false);
    EXPECT_EQ(music->Volume(), 0);
    audio->SetEnable(true);
    EXPECT_NEAR(music->Volume(), 0.25f, 1e-6f);
}

TEST_F(MusicTest, ResumingDuringThePauseFadeKeepsTheMusicPlaying) {
    audio->PlayBGM("ClearLoop", 0.5f);
    Step(62);
    audio->PauseBGM();
    Step(15);  // a quarter second into the half-second pause fade
    EXPECT_TRUE(audio->IsPlayingBGM());
    audio->UnPauseBGM();
    // The pause would have come after 15 more frames; 90 go well past that and leave time for the
    // volume to climb back to 0.4.
    Step(90);
    EXPECT_TRUE(audio->IsPlayingBGM()) << "the pause fade was cancelled with its pause";
    EXPECT_FALSE(music->Source().isPaused());
    EXPECT_NEAR(music->Volume(), 0.4f, 1e-6f);

    audio->PauseBGM();
    // The half-second fade is 30 frames; the source is paused once it has run out, so one frame
    // more is enough to see it.
    Step(31);
    EXPECT_TRUE(music->Source().isPaused()) << "left alone, the pause happens";
    audio->UnPauseBGM();
    Step(62);
    EXPECT_TRUE(audio->IsPlayingBGM());
    EXPECT_NEAR(music->Volume(), 0.4f, 1e-6f);
}

TEST_F(MusicTest, PlayingTheSameClipChangesNothingAndAnotherClipCrossesOver) {
    audio->PlayBGM("ClearLoop", 0.5f);
    Step(62);
    // The clip is already playing, so the new volume and fade time are ignored: the base stays 0.5
    // and no fade starts.
    audio->PlayBGM("ClearLoop", 0.1f, 1);
    EXPECT_FALSE(music->IsFading());
    EXPECT_EQ(music->BaseVolume(), 0.5f);
    EXPECT_NEAR(music->Volume(), 0.4f, 1e-6f);

    audio->PlayBGM("PowerUp", 1);
    // The old clip takes half a second, 30 frames, to fade out before the new one starts. One
    // frame into a one-second fade towards 0.8 the volume is about 0.013, hence the low bound.
    Step(31);
    EXPECT_EQ(music->Clip()->name(), "PowerUp");
    EXPECT_TRUE(audio->IsPlayingBGM());
    EXPECT_LT(music->Volume(), 0.05f) << "faded out, now fading in";
    EXPECT_EQ(music->BaseVolume(), 1);
}

TEST_F(MusicTest, StopFadesOutUnlessTheObjectIsInactiveAndReplayNeedsMusic) {
    audio->ReplayBGM();
    EXPECT_FALSE(music->IsFading()) << "no music: nothing to replay";

    audio->PlayBGM("ClearLoop", 0.5f);
    Step(62);
    // The playing music fades out for half a second, restarts from its beginning and fades in over
    // a second to 0.25 × 0.8 = 0.2.
    audio->ReplayBGM(0.25f, 1);
    Step(31);
    EXPECT_TRUE(audio->IsPlayingBGM());
    EXPECT_LT(music->Source().time(), 0.05f) << "started again from the beginning";
    Step(62);
    EXPECT_NEAR(music->Volume(), 0.2f, 1e-6f);

    audio->StopBGM();
    // 15 frames are half of the stop's fade and 31 are just past it, so the music is checked on
    // both sides of the end.
    Step(15);
    EXPECT_TRUE(audio->IsPlayingBGM()) << "still fading out";
    Step(16);
    EXPECT_FALSE(audio->IsPlayingBGM());

    audio->PlayBGM("ClearLoop", 0.5f);
    Step(5);
    // Deactivated while the fade-in is still running: the stop must end both the fade and the
    // music at once, so no frame is stepped before the checks.
    music->gameObject().SetActive(false);
    audio->StopBGM();
    EXPECT_FALSE(music->IsFading());
    EXPECT_FALSE(audio->IsPlayingBGM());
}

}  // namespace
