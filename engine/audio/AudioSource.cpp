/*
 * Turns a source's settings into start requests and commands for the host's AudioSystem, keeping
 * only a channel and serial pair as its link to what plays. Play stores that pair, and SetClip,
 * SetLoop and the playback queries pass it back; once the voice has gone, the pair matches
 * nothing. One-shots are not stored, so volume, mute, pause and stop reach them by owner. Only
 * starting a sound creates the system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Queries and stops need no device: with no system yet nothing can be playing.
AudioSystem* ExistingSystem() {
    auto* host = Host::CurrentOrNull();
    return host ? AudioSystem::Find(*host) : nullptr;
}

float Clamp01(float value) { return value >= 0 ? std::min(value, 1.0f) : 0.0f; }  // NaN fails >= 0

}  // namespace

AudioSource::~AudioSource() {
    // Voices keep a raw pointer to their owner, so they must go before the source does.
    if (auto* system = ExistingSystem()) system->StopOwnedBy(*this);
}

// The product is clamped, not the gain: volume 0.5 with gain 1.5 gives 0.75, and with gain 3 it
// gives 1.
float AudioSource::ChannelVolume(float gain) const { return muteFlag ? 0.0f : Clamp01(sourceVolume * gain); }

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == sourceClip) return;
    // Only the voice started by Play ends here; one-shots carry their own clip and play on.
    if (auto* system = ExistingSystem()) system->Stop({voiceChannel, voiceSerial});
    sourceClip = clip;
}

void AudioSource::SetVolume(float volume) {
    sourceVolume = Clamp01(volume);
    // The plain source volume goes out; the system multiplies in each voice's own gain.
    if (auto* system = ExistingSystem()) system->SetOwnerVolume(*this, ChannelVolume());
}

void AudioSource::SetMute(bool mute) {
    muteFlag = mute;
    if (auto* system = ExistingSystem()) system->SetOwnerVolume(*this, ChannelVolume());
}

void AudioSource::SetLoop(bool loop) {
    if (loopFlag && !loop) {
        if (auto* system = ExistingSystem()) system->EndLoop({voiceChannel, voiceSerial});
    }
    loopFlag = loop;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}' can't play: it is disabled or its object is inactive", name());
        return;
    }
    if (!sourceClip) return;
    AudioSystem::StartRequest request;
    request.clip = sourceClip;
    request.owner = this;
    request.loop = loopFlag;
    request.music = musicChannel;
    request.volume = ChannelVolume();
    // Offers the channel of the last Play for reuse, so that a repeated Play restarts the clip
    // there instead of overlapping it.
    request.reuse = {voiceChannel, voiceSerial};
    auto handle = AudioSystem::Of(Host::Current()).Start(request);
    voiceChannel = handle.channel;
    voiceSerial = handle.serial;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '{}': PlayOneShot was called without a clip", name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}' can't play: it is disabled or its object is inactive", name());
        return;
    }
    AudioSystem::StartRequest request;
    request.clip = clip;
    request.owner = this;
    request.oneShot = true;
    // Kept apart from the volume so that a later SetVolume or unmute can scale this one-shot
    // again.
    request.gain = volumeScale;
    request.volume = ChannelVolume(volumeScale);
    AudioSystem::Of(Host::Current()).Start(request);
}

void AudioSource::Pause() {
    if (auto* system = ExistingSystem()) system->PauseOwnedBy(*this, true);
}

void AudioSource::UnPause() {
    if (auto* system = ExistingSystem()) system->PauseOwnedBy(*this, false);
}

void AudioSource::Stop() {
    if (auto* system = ExistingSystem()) system->StopOwnedBy(*this);
}

bool AudioSource::isPlaying() const {
    auto* system = ExistingSystem();
    return system && system->IsPlaying({voiceChannel, voiceSerial});
}

bool AudioSource::isPaused() const {
    auto* system = ExistingSystem();
    if (!system) return false;
    const auto* voice = system->Find(AudioSystem::VoiceHandle{voiceChannel, voiceSerial});
    return voice && voice->paused;
}

float AudioSource::time() const {
    auto* system = ExistingSystem();
    return system ? system->PlaybackSeconds({voiceChannel, voiceSerial}) : 0.0f;
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 /*position*/, float volume) {
    if (!clip) {
        Log::Warning("AudioSource::PlayClipAtPoint was called without a clip");
        return;
    }
    AudioSystem::Of(Host::Current()).PlayDetached(*clip, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwakeFlag && sourceClip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
