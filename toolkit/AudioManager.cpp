/*
 * Turns requests for sound by name into playback: a clip is found through a cache, then goes to
 * the music player or to an effect player borrowed from a pool. Awake must run first, since it
 * makes the saved settings and installs the audio switch. Borrowed players are tracked in two
 * lists, one-shots and loops, so that the transient mute can reach them; their completion
 * callbacks take them off the list and hand them back. Callbacks hold references that read as null
 * once their object is gone, not bare pointers.
 */
#include "toolkit/AudioManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/core/Scenes.h"
#include "engine/math/Mathf.h"
#include "toolkit/Easing.h"
#include "toolkit/GameConfig.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {
namespace {
constexpr std::string_view soundEffectTemplate = "Audio/SoundEffect";
constexpr float loopFadeOutSeconds = 0.3f;
}  // namespace

void AudioManager::RegisterTemplates() {
    // The manager's builder below instantiates this template by name, so it must be registered by
    // the time that builder runs.
    engine::Templates::Register(std::string(soundEffectTemplate), [](engine::SceneObject& root) {
        root.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        root.AddComponent<SoundEffect>();
    });
    engine::Templates::Register(
        std::string(singletonTemplateFolder) + "/" + std::string(singletonName),
        [](engine::SceneObject& root) {
            auto& musicObject = engine::CreateObject("BackgroundMusic", &root.transform());
            auto& musicSource = musicObject.AddComponent<engine::AudioSource>();
            musicSource.SetPlayOnAwake(false);
            musicSource.SetLoop(true);
            musicSource.SetUsesMusicChannel(true);
            auto& music = musicObject.AddComponent<BackgroundMusic>();

            auto& poolObject = engine::CreateObject("SoundEffectPool", &root.transform());
            auto& pool = poolObject.AddComponent<SoundEffectPool>();
            pool.maxCount = 8;  // idle players kept after a burst of effects
            engine::Instantiate(soundEffectTemplate, &poolObject.transform())->SetActive(false);

            auto& manager = root.AddComponent<AudioManager>();
            manager.backgroundMusic = music;
            manager.soundEffectPool = pool;
        });
}

// The base call comes first because it settles whether this is a duplicate. A duplicate leaves
// before making settings or touching the switch, so its ownsAudioSwitch stays false.
void AudioManager::Awake() {
    SingletonComponent::Awake();
    if (IsDestroying()) return;  // a duplicate: the live manager keeps the sound
    masterVolumeSettings = std::make_unique<MasterVolumeSettings>();
    // Lets the music ask this manager for its volume directly, without going through the singleton
    // lookup.
    if (auto* music = backgroundMusic.Get()) music->SetManager(this);
    engine::Ref<AudioManager> self(this);
    GameConfig::UseAudioSwitch(
        [self] {
            // With the manager gone, sound reads as on.
            auto* manager = self.Get();
            return manager ? manager->Enable() : true;
        },
        [self](bool enable) {
            if (auto* manager = self.Get()) manager->SetEnable(enable);
        });
    ownsAudioSwitch = true;
}

void AudioManager::OnDestroy() {
    if (auto* music = backgroundMusic.Get()) music->Stop();
    // Only the manager that installed the switch clears it; a duplicate being destroyed must leave
    // the live manager's callbacks in place.
    if (ownsAudioSwitch) GameConfig::UseAudioSwitch({}, {});
    SingletonComponent::OnDestroy();
}

// Needs the settings made in Awake, as do the volume calls below.
bool AudioManager::Enable() const { return !masterVolumeSettings->IsMuteMasterVolume(); }

void AudioManager::SetEnable(bool enable) {
    masterVolumeSettings->SetIsMuteMasterVolume(!enable);
    UpdateMusicVolume();
}

void AudioManager::SetTransientMute(bool mute) {
    if (transientMute == mute) return;
    // Set before the loops below, because ApplyTransientMute copies this flag to each player.
    transientMute = mute;
    // Uses the source's mute flag and not its volume, so a running fade goes on setting levels
    // underneath and the sound returns at the right one.
    if (auto* music = backgroundMusic.Get()) music->Source().SetMute(mute);
    const auto gone = [](const engine::Ref<SoundEffect>& e) { return !e.Get(); };
    activeSoundEffectList.remove_if(gone);
    loopingSoundEffects.remove_if(gone);
    for (auto* list : {&activeSoundEffectList, &loopingSoundEffects}) {
        for (auto& effect : *list) {
            if (auto* live = effect.Get()) ApplyTransientMute(*live);
        }
    }
}

// Pooled players are shared by every play: each takes the mute of the moment it starts.
void AudioManager::ApplyTransientMute(SoundEffect& effect) const { effect.Source().SetMute(transientMute); }

float AudioManager::MasterVolume() const { return masterVolumeSettings->MasterVolume(); }
float AudioManager::MasterBGMVolume() const { return masterVolumeSettings->MasterBGMVolume(); }
float AudioManager::MasterSEVolume() const { return masterVolumeSettings->MasterSEVolume(); }

void AudioManager::SetMasterVolume(float volume) {
    masterVolumeSettings->SetMasterVolume(volume);
    UpdateMusicVolume();
}
void AudioManager::SetMasterBGMVolume(float volume) {
    masterVolumeSettings->SetMasterBGMVolume(volume);
    UpdateMusicVolume();
}
void AudioManager::SetMasterSEVolume(float volume) { masterVolumeSettings->SetMasterSEVolume(volume); }
void AudioManager::SetMasterVolumeMute(bool mute) {
    masterVolumeSettings->SetIsMuteMasterVolume(mute);
    UpdateMusicVolume();
}
void AudioManager::SetMasterBGMVolumeMute(bool mute) {
    masterVolumeSettings->SetIsMuteMasterBGMVolume(mute);
    UpdateMusicVolume();
}
void AudioManager::SetMasterSEVolumeMute(bool mute) { masterVolumeSettings->SetIsMuteMasterSEVolume(mute); }

void AudioManager::UpdateMusicVolume() {
    if (auto* music = backgroundMusic.Get()) music->UpdateVolume();
}

bool AudioManager::IsPlayingBGM() {
    auto* music = backgroundMusic.Get();
    return music && music->IsPlaying();
}

void AudioManager::PlayBGM(std::string_view name, float volume, float pitch) {
    // The clip is looked up before the music is touched, so an unknown name leaves the current
    // piece playing.
    auto* clip = GetAudioClip(name);
    if (!clip) return;
    if (auto* music = backgroundMusic.Get()) music->Play(clip, volume, pitch);
}

void AudioManager::ReplayBGM(float volume, float pitch) {
    // This also covers a missing music player, so the reference below is not empty when used.
    if (!IsPlayingBGM()) return;
    backgroundMusic->Replay(volume, pitch);
}

void AudioManager::PauseBGM() {
    if (auto* music = backgroundMusic.Get()) music->Pause();
}
void AudioManager::UnPauseBGM() {
    if (auto* music = backgroundMusic.Get()) music->UnPause();
}
void AudioManager::StopBGM() {
    if (auto* music = backgroundMusic.Get()) music->Stop();
}

engine::AudioClip* AudioManager::GetAudioClip(std::string_view name) {
    // The map's transparent comparison finds a string_view without building a string; one is built
    // only when a clip is added. Entries stay as long as the manager does, so a clip must outlive
    // its entry.
    if (auto found = clipDictionary.find(name); found != clipDictionary.end()) return found->second;
    // A miss is logged by the store and not cached, so the next call loads again.
    auto* clip = MyAssetStore::Instance().GetAsset<engine::AudioClip*>(name, AssetFolder::Audios);
    if (clip) clipDictionary.emplace(std::string(name), clip);
    return clip;
}

void AudioManager::ReturnToPool(const engine::Ref<SoundEffect>& effect) {
    if (auto* pool = soundEffectPool.Get()) pool->ReturnInstance(effect);
}

void AudioManager::PlayOneShot(std::string_view name, float volume, float pitch) {
    auto* clip = GetAudioClip(name);
    if (!clip) return;
    auto* pool = soundEffectPool.Get();
    if (!pool) {
        engine::Log::Error("AudioManager.PlayOneShot: no sound effect pool to play {} on", name);
        return;
    }
    // Read once per play and multiplied by the caller's volume: an effects volume of 0.5 and a
    // volume of 0.8 start the player at 0.4.
    const float effectsVolume = MasterSEVolume();
    // Players destroyed by someone else no longer play and no longer count.
    activeSoundEffectList.remove_if([](const engine::Ref<SoundEffect>& e) { return !e.Get(); });
    // The test comes before the new player is added. With 50 tracked, nothing is recycled and the
    // list grows to 51; the next call finds 51 > 50, drops the oldest and ends at 51 again.
    if (activeSoundEffectList.size() > static_cast<std::size_t>(maxSECount)) {
        // Returning it deactivates it: it falls silent and its watch ends without calling back.
        auto oldest = activeSoundEffectList.front();
        // The entry was copied first, since popping it destroys the list's own reference.
        activeSoundEffectList.pop_front();
        ReturnToPool(oldest);
    }
    // Recycling is done by now, so the pool can already count on the player just returned.
    auto* effect = pool->GetInstance();
    if (!effect) return;  // the pool has logged why
    ApplyTransientMute(*effect);
    engine::Ref<SoundEffect> played(effect);
    // Tracked before Play starts, so the completion callback finds the entry however soon it
    // comes.
    activeSoundEffectList.push_back(played);
    engine::Ref<AudioManager> self(this);
    effect->Play(
        clip,
        [self, played] {
            auto* manager = self.Get();
            if (!manager) return;
            auto& list = manager->activeSoundEffectList;
            if (auto it = std::find(list.begin(), list.end(), played); it != list.end()) list.erase(it);
            manager->ReturnToPool(played);
        },
        effectsVolume * volume, pitch);
}

void AudioManager::PlayOneShot(std::string_view name, engine::Vector3 position, float volume) {
    auto* clip = GetAudioClip(name);
    if (!clip) return;
    // Owned by no player, so out of the transient mute's reach once started: while it holds, not started.
    if (transientMute) return;
    engine::AudioSource::PlayClipAtPoint(clip, position, MasterSEVolume() * volume);
}

// Works in three stages: the player loops until the predicate holds, its callback then starts a
// fade, and the end of the fade takes the player off the list and gives it back to the pool.
void AudioManager::LoopPlaySE(std::string_view name, std::function<bool()> predicate, float volume,
                              float pitch) {
    auto* clip = GetAudioClip(name);
    if (!clip) return;
    auto* pool = soundEffectPool.Get();
    if (!pool) {
        engine::Log::Error("AudioManager.LoopPlaySE: no sound effect pool to play {} on", name);
        return;
    }
    // Captured for the fade as well, which therefore starts from the level the loop began at,
    // whatever happens to the effects volume meanwhile.
    const float startVolume = volume * MasterSEVolume();
    auto* effect = pool->GetInstance();
    if (!effect) return;
    ApplyTransientMute(*effect);
    engine::Ref<SoundEffect> played(effect);
    loopingSoundEffects.remove_if([](const engine::Ref<SoundEffect>& e) { return !e.Get(); });
    loopingSoundEffects.push_back(played);
    engine::Ref<AudioManager> self(this);
    effect->LoopPlay(
        clip, std::move(predicate),
        [self, played, startVolume] {
            auto* manager = self.Get();
            if (!manager) return;
            auto fade = ZubUtilities::FloatLerp(loopFadeOutSeconds, [played, startVolume](float t) {
                // LerpUnclamped does not limit its factor, so t is clamped first. Halfway, t = 0.5
                // eases to 0.75, and a start volume of 0.8 has already fallen to 0.2.
                const float eased = Easing::OutQuad(engine::Mathf::Clamp01(t));
                if (auto* e = played.Get()) e->SetVolume(engine::Mathf::LerpUnclamped(startVolume, 0, eased));
            });
            fade.OnCompleted([self, played] {
                // Players are shared with one-shots, so the loop flag is cleared before this one
                // goes back.
                if (auto* e = played.Get()) e->Source().SetLoop(false);
                if (auto* m = self.Get()) {
                    m->loopingSoundEffects.remove(played);
                    m->ReturnToPool(played);
                }
            });
            // Runs as the manager's routine and not the player's, because its last step returns
            // the player, which deactivates it.
            manager->StartRoutine(std::move(fade));
        },
        startVolume, pitch);
}

}  // namespace TovariUtilities
