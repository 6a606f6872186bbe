// SoundEffect: a pooled effect player. Each play watches its source and calls back when it is over.
// Returning the effect to its pool deactivates it, which silences it and ends the watch without a call.
// Pitch is stored, never heard (see MyAudioSource).
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "toolkit/MyAudioSource.h"
#include "toolkit/ObjectPool.h"

namespace TovariUtilities {

class SoundEffect : public MyAudioSource {
public:
    using Callback = std::function<void()>;
    using Predicate = std::function<bool()>;
    using MyAudioSource::Play;

    // Plays the clip once (the loop flag a former user left on is cleared); the callback runs in the
    // first frame the source no longer plays.
    void Play(engine::AudioClip* clip, Callback callback, float volume = 1, float pitch = 1);
    // Loops the clip; the callback runs in the first frame the predicate holds. The clip keeps looping:
    // the caller fades it and switches the loop off.
    void LoopPlay(engine::AudioClip* clip, Predicate predicate, Callback callback, float volume = 1,
                  float pitch = 1);
    // Loops the clip for limitLife seconds of scaled time, then stops it and calls the callback (if any).
    // The loop flag stays on; the next Play clears it.
    void LoopPlay(engine::AudioClip* clip, float limitLife, Callback callback, float volume = 1,
                  float pitch = 1);
};

class SoundEffectPool : public ObjectPool<SoundEffect> {};

}  // namespace TovariUtilities
