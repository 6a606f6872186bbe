// MyAudioSource: a pooled player that wraps the engine AudioSource on its own object.
//
// Pitch: the mixer has no pitch shifting, so every pitch given here is stored on the source and never
// heard; clips always play at their own pitch. The game only ever asks for pitch 1.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "toolkit/PoolableComponent.h"

namespace engine {
class AudioClip;
}

namespace TovariUtilities {

class MyAudioSource : public PoolableComponent {
public:
    // The AudioSource on this object, found at first use (and added, not playing on awake, when the
    // object has none).
    engine::AudioSource& Source();

    virtual float Volume();
    virtual void SetVolume(float value);
    virtual float Pitch();
    virtual void SetPitch(float value);  // stored only: see the note on pitch above
    // Sets clip, volume and pitch, then starts the source from the clip's beginning.
    virtual void Play(engine::AudioClip* clip, float volume = 1, float pitch = 1);
    // Overlaps one play of the clip at the given volume; the source's own pitch is kept.
    virtual void PlayOneShot(engine::AudioClip* clip, float volume = 1, float pitch = 1);
    virtual void Pause();
    virtual void UnPause();
    virtual void Restart() {}
    virtual void Stop();

    engine::AudioClip* Clip() { return Source().clip(); }
    void SetClip(engine::AudioClip* clip) { Source().SetClip(clip); }
    // Kept for callers that rank their players; the engine's mixer does not read it.
    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    bool IsPlaying() { return Source().isPlaying(); }

private:
    engine::Ref<engine::AudioSource> source;
    int priority = 128;
};

}  // namespace TovariUtilities
