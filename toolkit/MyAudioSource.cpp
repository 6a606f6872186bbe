/*
 * Forwards playback calls to the engine AudioSource on the same object; each goes through
 * Source(), so whichever call comes first finds or adds the source.
 */
#include "toolkit/MyAudioSource.h"

#include "engine/core/SceneObject.h"

namespace TovariUtilities {

engine::AudioSource& MyAudioSource::Source() {
    if (auto* cached = source.Get()) return *cached;
    auto* found = GetComponent<engine::AudioSource>();
    if (!found) {
        found = &gameObject().AddComponent<engine::AudioSource>();
        found->SetPlayOnAwake(false);  // a pooled player plays only when asked
    }
    // Kept so later calls skip the lookup; if the reference yields null, the next call searches
    // again.
    source = found;
    return *found;
}

float MyAudioSource::Volume() { return Source().volume(); }
void MyAudioSource::SetVolume(float value) { Source().SetVolume(value); }
float MyAudioSource::Pitch() { return Source().pitch(); }
void MyAudioSource::SetPitch(float value) { Source().SetPitch(value); }

void MyAudioSource::Play(engine::AudioClip* clip, float volume, float pitch) {
    auto& audio = Source();
    audio.SetClip(clip);
    audio.SetVolume(volume);
    audio.SetPitch(pitch);
    audio.Play();
}

void MyAudioSource::PlayOneShot(engine::AudioClip* clip, float volume, float pitch) {
    auto& audio = Source();
    // Volume is passed with this one play, while pitch is set on the source and put back: a source
    // at 1 asked for 2 reads 1 again afterwards.
    const float kept = audio.pitch();
    audio.SetPitch(pitch);
    audio.PlayOneShot(clip, volume);
    audio.SetPitch(kept);
}

void MyAudioSource::Pause() { Source().Pause(); }
void MyAudioSource::UnPause() { Source().UnPause(); }
void MyAudioSource::Stop() { Source().Stop(); }

}  // namespace TovariUtilities
