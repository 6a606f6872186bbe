// AudioSource: plays clips from a scene object. Play() runs the source's clip on a channel of its own
// (restarting it if it already plays); PlayOneShot() overlaps further copies of any clip, each on its own
// channel, and those follow the source's volume, mute, pause and stop too. Disabling or deactivating
// the source, or destroying it, stops everything it plays.
//
// Sounds are not placed in space: the game is 2D and every sound plays centred.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // Setting another clip stops the source; setting the one it has changes nothing.
    AudioClip* clip() const { return sourceClip; }
    void SetClip(AudioClip* clip);

    // Linear gain 0..1; values outside are clamped (NaN reads as 0). Applies at once, also to
    // one-shots already playing.
    float volume() const { return sourceVolume; }
    void SetVolume(float volume);

    // Stored and reported, never applied: the mixer has no pitch shifting, so every clip plays at its
    // own pitch. The game only ever asks for pitch 1.
    float pitch() const { return sourcePitch; }
    void SetPitch(float pitch) { sourcePitch = pitch; }

    // Read when Play starts. Switching it off while the clip loops lets the current pass finish and
    // then stop; switching it on while a clip plays once takes effect at the next Play.
    bool loop() const { return loopFlag; }
    void SetLoop(bool loop);

    // Muted sources keep playing (their position moves on) at volume 0.
    bool mute() const { return muteFlag; }
    void SetMute(bool mute);

    // When on, the source plays its clip each time it becomes enabled and active with a clip set. On by
    // default; a pooled player that is reactivated for each use should switch it off.
    bool playOnAwake() const { return playOnAwakeFlag; }
    void SetPlayOnAwake(bool play) { playOnAwakeFlag = play; }

    // The music source plays on the mixer's reserved music channel (one music source at a time: a
    // second one takes the channel over), so effects can never push the music out.
    bool usesMusicChannel() const { return musicChannel; }
    void SetUsesMusicChannel(bool music) { musicChannel = music; }

    // Starts the clip from its beginning. Needs the source enabled and active (else one warning, as the
    // call is a mistake) and a clip (else nothing happens).
    void Play();
    // Plays clip once, overlapping whatever plays, at volume × volumeScale (the product clamped to
    // 0..1). Pitch is ignored as for Play. A null clip gives one warning.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    // Pause and UnPause hold and resume the clip and the one-shots in place; Stop ends them all.
    void Pause();
    void UnPause();
    void Stop();

    // True while the clip started by Play sounds (not while paused; one-shots do not count).
    bool isPlaying() const;
    // True while paused after Play, until UnPause, Stop or a new Play.
    bool isPaused() const;
    // Seconds into the clip started by Play (within the current pass when looping); 0 when stopped.
    float time() const;

    // A fire-and-forget one-shot owned by no source. The position is accepted for callers that have
    // one; sounds are not placed in space.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    float ChannelVolume(float gain = 1) const;

    AudioClip* sourceClip = nullptr;
    float sourceVolume = 1;
    float sourcePitch = 1;
    bool loopFlag = false;
    bool muteFlag = false;
    bool playOnAwakeFlag = true;
    bool musicChannel = false;
    int voiceChannel = -1;
    std::uint64_t voiceSerial = 0;
};

}  // namespace engine
