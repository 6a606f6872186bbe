/*
 * Plays one piece of music at a time and fades the volume when it starts, pauses, stops or changes
 * clip. The fades share one routine handle, so a new request replaces the fade in progress, and
 * work such as swapping the clip waits in the callback at the fade's end. The requested gain is
 * kept in baseVolume, apart from the level the source has at the moment.
 */
#include "toolkit/BackgroundMusic.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "toolkit/AudioManager.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

float BackgroundMusic::RealVolume() {
    auto* owner = manager.Get();
    if (!owner) owner = AudioManager::Instance();
    // A base of 0.5 under a music volume of 0.8 gives 0.4; with no manager at all the base is used
    // as it is.
    return baseVolume * (owner ? owner->MasterBGMVolume() : 1.0f);
}

void BackgroundMusic::ChangeVolume(float start, float end, float duration, Callback callback) {
    // One fade per music object: a fade still running would go on writing the volume and then run its
    // follow-up (a pause, a stop) on music that has been asked for again since.
    StopRoutine(fade);
    engine::Ref<BackgroundMusic> self(this);
    auto lerp = ZubUtilities::FloatLerp(duration, [self, start, end](float t) {
        if (auto* music = self.Get()) music->SetVolume(engine::Mathf::Lerp(start, end, t));
    });
    // Must be attached before the routine is moved away below.
    if (callback) lerp.OnCompleted(std::move(callback));
    fade = StartRoutine(std::move(lerp));
}

void BackgroundMusic::Play(engine::AudioClip* clip, float volume, float pitch) {
    if (IsPlaying()) {
        ChangeClip(clip, volume, pitch);
        return;
    }
    // Set before FadeIn, which takes its target from RealVolume().
    baseVolume = volume;
    SetClip(clip);
    SetPitch(pitch);
    FadeIn(fadeInDuration);
}

void BackgroundMusic::ChangeClip(engine::AudioClip* clip, float volume, float pitch) {
    if (!clip || clip == Clip()) return;
    engine::Ref<BackgroundMusic> self(this);
    ChangeVolume(Volume(), 0, fadeOutDuration, [self, clip, volume, pitch] {
        auto* music = self.Get();
        if (!music) return;
        music->SetClip(clip);  // stops the source; FadeIn starts it again
        music->SetPitch(pitch);
        music->baseVolume = volume;
        music->FadeIn(music->fadeInDuration);
    });
}

void BackgroundMusic::Replay(float volume, float pitch) {
    baseVolume = volume;
    engine::Ref<BackgroundMusic> self(this);
    ChangeVolume(Volume(), 0, fadeOutDuration, [self, pitch] {
        auto* music = self.Get();
        if (!music) return;
        music->Source().Play();  // from the beginning
        music->SetPitch(pitch);
        music->FadeIn(music->fadeInDuration);
    });
}

void BackgroundMusic::FadeIn(float duration, Callback callback) {
    // Replay has already restarted the source when it gets here, so a playing source is left
    // alone.
    if (!IsPlaying()) Source().Play();
    SetVolume(0);
    ChangeVolume(0, RealVolume(), duration, std::move(callback));
}

void BackgroundMusic::FadeOut(float duration, Callback callback) {
    ChangeVolume(Volume(), 0, duration, std::move(callback));
}

void BackgroundMusic::Pause() {
    engine::Ref<BackgroundMusic> self(this);
    ChangeVolume(Volume(), 0, fadeOutDuration, [self] {
        if (auto* music = self.Get()) music->Source().Pause();
    });
}

void BackgroundMusic::UnPause() {
    // Comes before FadeIn, which would otherwise find the source silent and play it from the
    // beginning.
    Source().UnPause();
    FadeIn(fadeInDuration);
}

void BackgroundMusic::Stop() {
    // An inactive object gets no fade: the running one is cancelled and the source stops at once.
    if (!gameObject().activeInHierarchy()) {
        StopRoutine(fade);
        Source().Stop();
        return;
    }
    engine::Ref<BackgroundMusic> self(this);
    ChangeVolume(Volume(), 0, fadeOutDuration, [self] {
        if (auto* music = self.Get()) music->Source().Stop();
    });
}

}  // namespace TovariUtilities
