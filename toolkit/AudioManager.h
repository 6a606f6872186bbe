// AudioManager: the one place for sound. It plays effects by clip name (from the resources folder
// "Audios/") on pooled players, plays one piece of music with fades, and keeps the saved master, music
// and effect volumes with a mute flag each (keys MasterVolume, MasterMute, MasterBGMVolume,
// MasterBGMMute, MasterSEVolume, MasterSEMute). The settings menu switches all sound through
// Enable/SetEnable, which it reaches through GameConfig's audio switch. A full-screen ad silences the game
// through the transient mute instead, which is never saved: a program killed during the ad starts again
// with the player's own setting.
//
// Pitch: the mixer has no pitch shifting, so the pitch every play accepts is stored and never heard;
// clips play at their own pitch. Every call in the game passes pitch 1.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "toolkit/BackgroundMusic.h"
#include "toolkit/MasterVolumeSettings.h"
#include "toolkit/SingletonComponent.h"
#include "toolkit/SoundEffect.h"

namespace engine {
class AudioClip;
}

namespace TovariUtilities {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    static constexpr std::string_view singletonName = "AudioManager";
    // One-shots tracked beyond this many are recycled oldest first: at most maxSECount + 1 play at once.
    static constexpr int maxSECount = 50;
    // The stock template "Singletons/AudioManager": a music player and an effect pool under the manager.
    static void RegisterTemplates();

    // Scene data, set before the manager wakes.
    engine::Ref<BackgroundMusic> backgroundMusic;
    engine::Ref<SoundEffectPool> soundEffectPool;

    // Sound on: the master setting is not muted.
    bool Enable() const;
    // Mutes or unmutes the master setting; the music follows at once, effects from their next play.
    void SetEnable(bool enable);
    // Silences every sound the manager plays while set, without touching the saved settings: Enable and
    // the volumes keep answering the player's choice. Music and playing effects fall silent at once
    // and sound again, where they have got to, when it is cleared.
    void SetTransientMute(bool mute);
    bool IsTransientMute() const { return transientMute; }

    // Effective volumes: master × its mute; music and effects × their mute × master.
    float MasterVolume() const;
    float MasterBGMVolume() const;
    float MasterSEVolume() const;
    // Music volume changes reach the playing music at once; effect changes only later plays.
    void SetMasterVolume(float volume);
    void SetMasterBGMVolume(float volume);
    void SetMasterSEVolume(float volume);
    void SetMasterVolumeMute(bool mute);
    void SetMasterBGMVolumeMute(bool mute);
    void SetMasterSEVolumeMute(bool mute);
    // The saved settings; nullptr before the manager wakes.
    MasterVolumeSettings* Settings() { return masterVolumeSettings.get(); }

    bool IsPlayingBGM();
    void PlayBGM(std::string_view name, float volume = 1, float pitch = 1);
    // Only while music plays: fade out and start it again from the beginning.
    void ReplayBGM(float volume = 1, float pitch = 1);
    void PauseBGM();
    void UnPauseBGM();
    void StopBGM();

    // A pooled one-shot at volume × the effects volume of this moment. An unknown name plays nothing.
    void PlayOneShot(std::string_view name, float volume = 1, float pitch = 1);
    // Fire and forget, owned by no player; the position is accepted, sounds are not placed in space.
    void PlayOneShot(std::string_view name, engine::Vector3 position, float volume = 1);
    // Loops the effect until the predicate holds, then fades it out over 0.3 s of scaled time and
    // returns it to the pool. Looping effects are not counted by the one-shot cap.
    void LoopPlaySE(std::string_view name, std::function<bool()> predicate, float volume = 1,
                    float pitch = 1);

    // The one-shots now playing, oldest first.
    const std::list<engine::Ref<SoundEffect>>& ActiveSoundEffects() const { return activeSoundEffectList; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::AudioClip* GetAudioClip(std::string_view name);
    void UpdateMusicVolume();
    void ReturnToPool(const engine::Ref<SoundEffect>& effect);
    void ApplyTransientMute(SoundEffect& effect) const;

    std::unique_ptr<MasterVolumeSettings> masterVolumeSettings;
    std::list<engine::Ref<SoundEffect>> activeSoundEffectList;
    std::map<std::string, engine::AudioClip*, std::less<>> clipDictionary;
    std::list<engine::Ref<SoundEffect>> loopingSoundEffects;  // for the transient mute
    bool ownsAudioSwitch = false;
    bool transientMute = false;
};

}  // namespace TovariUtilities
