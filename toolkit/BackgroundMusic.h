// BackgroundMusic: the one music player. It fades in on play and out on pause and stop, and plays at
// the volume its caller asked for times the audio manager's effective music volume.
//
// One fade at a time: a new fade cancels the running one (and its follow-up), so a quick pause and
// resume leaves the music playing. All fades run in scaled time.
// Pitch is stored, never heard (see MyAudioSource).
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "toolkit/MyAudioSource.h"

namespace TovariUtilities {

class AudioManager;

class BackgroundMusic : public MyAudioSource {
public:
    using Callback = std::function<void()>;

    // Scene data, seconds.
    float fadeInDuration = 1;
    float fadeOutDuration = 0.5f;

    // The manager whose music volume applies; without one the live AudioManager is asked.
    void SetManager(AudioManager* owner) { manager = owner; }

    // While playing, a change of clip (the same clip changes nothing, not even volume or pitch);
    // otherwise sets clip and pitch and fades in to volume × the music volume.
    void Play(engine::AudioClip* clip, float volume = 1, float pitch = 1) override;
    // Fades out, then starts the clip again from its beginning and fades in at the new volume.
    void Replay(float volume, float pitch);
    void Replay() { Replay(baseVolume, Pitch()); }
    // Starts the source if it is not playing and fades 0 → RealVolume.
    void FadeIn(float duration, Callback callback = {});
    // Fades to 0; the source keeps running.
    void FadeOut(float duration, Callback callback = {});
    // Fades out, then pauses.
    void Pause() override;
    // Resumes at once, then fades in.
    void UnPause() override;
    // Fades out, then stops; on an inactive object it stops at once.
    void Stop() override;

    // Applies the current music volume at once.
    void UpdateVolume() { SetVolume(RealVolume()); }
    float BaseVolume() const { return baseVolume; }
    bool IsFading() const { return fade.IsRunning(); }

private:
    float RealVolume();
    void ChangeVolume(float start, float end, float duration, Callback callback = {});
    void ChangeClip(engine::AudioClip* clip, float volume, float pitch);

    float baseVolume = 1;
    engine::Ref<AudioManager> manager;
    engine::RoutineHandle fade;
};

}  // namespace TovariUtilities
