// AudioSystem: the host's sound. It opens SDL's audio device (44.1 kHz 16-bit stereo), feeds it from its
// own limiting mixer (engine/audio/detail/Mixer.h) of channelCount channels, keeps track of what plays
// on each channel, and answers whether a source is still playing.
//
// The frame clock (Time::realtimeSinceStartup, which audio follows whatever the time scale) decides
// when a clip has ended: a headless host runs frames faster than real time, and its sounds must end
// with its frames, not with the wall clock. On a device, a channel the device has already finished also
// counts as ended. With no sound card SDL's "dummy" driver is used; if even that fails the system keeps
// the same channels and clock silently, after one log line. A headless application opens no device.
//
// Channel musicChannel is kept for the music source; the others take sources and one-shots. When all
// are busy, the oldest one-shot gives up its channel (or, with none, the oldest source).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/detail/Mixer.h"
#include "engine/core/Host.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    static constexpr int channelCount = 64;
    static constexpr int musicChannel = 0;

    enum class Output {
        Device,  // the sound card, else SDL's dummy driver, else silent
        Silent,  // no device at all: the channels and the clock only
    };

    // The host's audio system, added on first use: with the device opened, or Silent when the
    // application runs headless.
    static AudioSystem& Of(Host& host);
    // The host's audio system if one was added, else nullptr; never opens the device.
    static AudioSystem* Find(Host& host);

    explicit AudioSystem(Host& host, Output output = Output::Device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool HasDevice() const { return deviceOpen; }

    // What plays where, for tests and debug views.
    int BusyChannelCount() const;
    const AudioClip* ClipOn(int channel) const;  // nullptr when the channel is free
    bool IsOneShotOn(int channel) const;
    float VolumeOn(int channel) const;      // 0..1 as set on the channel; 0 when free
    bool DevicePlaying(int channel) const;  // the device's own view; false with no device

    // With no device: the next frames of the mix (interleaved stereo), as a device would have pulled
    // them. Tests render 1/60 s after each frame to hear the game as a player would.
    std::vector<float> Render(int frames);

    // Silences every channel (a source asked afterwards reports not playing).
    void StopAll();

    // Plays a clip once on a free channel, owned by no source (a fire-and-forget effect).
    void PlayDetached(const AudioClip& clip, float volume);

    // A clip is being freed: its channels stop and its device buffer goes.
    static void ForgetClip(const AudioClip& clip);

    void EndFrame() override;
    // A suspended program makes no sound: the device stops pulling the mix, so every channel holds
    // its place (as the frame clock does) until the program comes back.
    void OnSuspend(bool suspended) override;
    bool DevicePaused() const;  // false with no device

private:
    friend class AudioSource;

    // Names one start of a clip on a channel; a later start on that channel invalidates it.
    struct VoiceHandle {
        int channel = -1;
        std::uint64_t serial = 0;
    };

    struct Voice {
        const AudioClip* clip = nullptr;  // nullptr: the channel is free
        const AudioSource* owner = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t order = 0;  // start order, for "oldest"
        bool oneShot = false;
        bool paused = false;
        double resumedAt = 0;        // clock seconds when it last started or resumed
        double elapsedAtResume = 0;  // seconds played before that
        double endElapsed = 0;       // seconds of play after which it ends; infinite while looping
        float gain = 1;              // a one-shot's volume scale
        float volume = 0;            // the channel's volume, 0..1
    };

    struct StartRequest {
        const AudioClip* clip = nullptr;
        const AudioSource* owner = nullptr;
        bool oneShot = false;
        bool loop = false;
        bool music = false;
        float gain = 1;
        float volume = 1;   // the channel volume, 0..1, gain and mute included
        VoiceHandle reuse;  // the owner's current voice: restarted on the same channel
    };

    double Now() const;
    double Elapsed(const Voice& voice) const;
    bool Live(int channel) const;
    int ChooseChannel(const StartRequest& request);
    void Release(int channel);
    void ApplyVolume(int channel, float volume);
    void DropClip(const AudioClip& clip);
    bool OpenDevice();

    // For AudioSource.
    VoiceHandle Start(const StartRequest& request);
    const Voice* Find(VoiceHandle handle) const;
    bool IsPlaying(VoiceHandle handle) const;
    float PlaybackSeconds(VoiceHandle handle) const;  // position in the clip
    void Stop(VoiceHandle handle);
    void StopOwnedBy(const AudioSource& owner);
    void PauseOwnedBy(const AudioSource& owner, bool pause);
    void SetOwnerVolume(const AudioSource& owner, float volume);
    // Switching the loop off lets the current pass finish; switching it on waits for the next start.
    void EndLoop(VoiceHandle handle);

    Host& host;
    bool deviceOpen = false;
    std::uint32_t device = 0;  // SDL's audio device id, 0 with none
    std::vector<Voice> voices;
    std::uint64_t nextSerial = 1;
    std::uint64_t nextOrder = 1;
    Mixer mixer;  // the device thread pulls from it until the destructor closes the device
};

}  // namespace engine
