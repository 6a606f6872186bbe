/*
 * Starts a clip through the base player, then hands a condition or a delay to ZubUtilities, with
 * this effect as the component it is tied to, and calls back from there. The loop flag is set
 * before each start, because a pooled source keeps its former user's setting.
 */
#include "toolkit/SoundEffect.h"

#include "engine/core/Ref.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

void SoundEffect::Play(engine::AudioClip* clip, Callback callback, float volume, float pitch) {
    Source().SetLoop(false);
    // Three arguments pick the inherited Play, since a float cannot become a Callback.
    Play(clip, volume, pitch);
    engine::Ref<SoundEffect> self(this);
    ZubUtilities::WaitUntil(
        [self] {
            // An effect that no longer exists counts as finished.
            auto* effect = self.Get();
            return !effect || !effect->IsPlaying();
        },
        [callback = std::move(callback)] {
            if (callback) callback();
        },
        *this);
}

void SoundEffect::LoopPlay(engine::AudioClip* clip, Predicate predicate, Callback callback, float volume,
                           float pitch) {
    Source().SetLoop(true);
    Play(clip, volume, pitch);
    ZubUtilities::WaitUntil(
        std::move(predicate),
        [callback = std::move(callback)] {
            if (callback) callback();
        },
        *this);
}

void SoundEffect::LoopPlay(engine::AudioClip* clip, float limitLife, Callback callback, float volume,
                           float pitch) {
    Source().SetLoop(true);
    Play(clip, volume, pitch);
    engine::Ref<SoundEffect> self(this);
    ZubUtilities::Delay(
        limitLife,
        [self, callback = std::move(callback)] {
            if (auto* effect = self.Get()) effect->Stop();
            if (callback) callback();
        },
        *this);
}

}  // namespace TovariUtilities
