/*
 * Runs two records of each sound side by side: a Voice entry timed by the frame clock, and a mixer
 * channel of the same index that produces samples. Start picks a channel, fills both and returns a
 * handle; later calls go through Find, which rejects a handle once its serial no longer matches.
 * Live merges the two views of whether a channel still sounds, and the queries, channel choice and
 * EndFrame's clean-up rest on it. The device thread touches only the mixer, so it must exist
 * before the device opens and outlast its closing.
 */
#include "engine/audio/detail/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/detail/SdlLibrary.h"

namespace engine {
namespace {

constexpr int deviceBufferFrames = 1024;  // about 23 ms at 44.1 kHz
// The dummy driver sleeps a buffer's length between mixes, and closing waits for that sleep: a short
// buffer keeps hosts in tests quick to shut down, and nobody hears its latency.
constexpr int dummyBufferFrames = 256;
// As an end time this is never reached by the elapsed seconds, and it compares equal to itself,
// which is how EndLoop recognises a looping voice.
constexpr double forever = std::numeric_limits<double>::infinity();

bool systemAlive = false;           // SDL's audio subsystem is process-wide: one system at a time
bool noDeviceNoticeLogged = false;  // the missing device is worth one line per process, not per host

// SDL_GetHint returns null for an unset hint, which strcmp must not be given.
bool IsDummyDriver(const char* driver) { return driver && std::strcmp(driver, "dummy") == 0; }

// The device thread's pull: our own mix, limited, so a crowd of effects never clips.
void RenderToDevice(void* mixer, Uint8* stream, int bytes) {
    // SDL counts bytes, the mixer counts frames: with two channels of 2 bytes each, 4096 bytes
    // make 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(Sint16) * AudioClip::channelCount);
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<std::int16_t*>(stream), frames);
}

// Opens the default device, pulling from the mixer; 0 when it can't.
SDL_AudioDeviceID TryOpenDevice(int bufferFrames, Mixer& mixer, std::string& why) {
    if (const auto& sdl = detail::Sdl(); !sdl.Loaded()) {
        why = "SDL2 " + sdl.error;
        return 0;
    }
    // SDL counts these initialisations, so each success needs one SDL_QuitSubSystem: below when
    // the open fails, otherwise in the destructor.
    if (detail::Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = detail::Sdl().SDL_GetError();
        return 0;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = AudioClip::channelCount;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = RenderToDevice;
    wanted.userdata = &mixer;
    // No format changes allowed: SDL converts our 44.1 kHz 16-bit stereo mix to whatever the device takes.
    SDL_AudioDeviceID device = detail::Sdl().SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        // Read the error before shutting the subsystem down, which may overwrite it. The shutdown
        // also lets a second attempt choose its driver afresh.
        why = detail::Sdl().SDL_GetError();
        detail::Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    // SDL opens a device paused; the callback starts pulling only from here on.
    detail::Sdl().SDL_PauseAudioDevice(device, 0);
    return device;
}

}  // namespace

AudioSystem& AudioSystem::Of(Host& host) {
    if (auto* system = host.GetSystem<AudioSystem>()) return *system;
    // Headless runs play at many times real time with nobody listening: no device, and so no clip's
    // samples are ever synthesised.
    const Output output = Application::isHeadless() ? Output::Silent : Output::Device;
    return host.AddSystem(std::make_unique<AudioSystem>(host, output));
}

AudioSystem* AudioSystem::Find(Host& host) { return host.GetSystem<AudioSystem>(); }

AudioSystem::AudioSystem(Host& host, Output output) : host(host), voices(channelCount), mixer(channelCount) {
    assert(!systemAlive && "one AudioSystem at a time: reach it through AudioSystem::Of(host)");
    systemAlive = true;
    // Runs in the body, after the members are built, because the callback may enter the mixer
    // before OpenDevice returns.
    if (output == Output::Device) deviceOpen = OpenDevice();
}

AudioSystem::~AudioSystem() {
    StopAll();
    if (deviceOpen) {
        // Closing waits for a running callback to finish, so no thread is inside the mixer when
        // the members are destroyed after this body.
        detail::Sdl().SDL_CloseAudioDevice(device);
        detail::Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    systemAlive = false;
}

bool AudioSystem::OpenDevice() {
    std::string why;
    const bool loaded = detail::Sdl().Loaded();
    // Without the library there is no hint to ask for, hence the loaded check first. A dummy
    // driver the host asked for is opened directly and gets no second try.
    const bool dummyAsked = loaded && IsDummyDriver(detail::Sdl().SDL_GetHint(SDL_HINT_AUDIODRIVER));
    device = TryOpenDevice(dummyAsked ? dummyBufferFrames : deviceBufferFrames, mixer, why);
    bool open = device != 0;
    if (!open && !dummyAsked && loaded) {
        // No sound card (a server, CI): the dummy driver consumes the mix in real time and keeps the
        // device path exercised.
        detail::Sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyWhy;
        device = TryOpenDevice(dummyBufferFrames, mixer, dummyWhy);
        open = device != 0;
        // The driver is chosen when the subsystem starts, so the override is needed only during
        // the attempt. Resetting it keeps the choice from leaking into later initialisations.
        detail::Sdl().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (open && !noDeviceNoticeLogged) {
            noDeviceNoticeLogged = true;
            Log::Warning("Audio: no sound device ({}); mixing into SDL's silent dummy driver", why);
        }
        // Keeps both reasons, so the log line tells why the real device failed as well as the
        // dummy.
        if (!open) why += "; dummy driver: " + dummyWhy;
    }
    if (!open) {
        if (!noDeviceNoticeLogged) {
            noDeviceNoticeLogged = true;
            Log::Warning("Audio: no sound device ({}); sounds are timed but silent", why);
        }
        return false;
    }
    return true;
}

void AudioSystem::OnSuspend(bool suspended) {
    if (deviceOpen) detail::Sdl().SDL_PauseAudioDevice(device, suspended ? 1 : 0);
}

bool AudioSystem::DevicePaused() const {
    return deviceOpen && detail::Sdl().SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PAUSED;
}

double AudioSystem::Now() const { return host.clock().realtimeSinceStartup; }

// Time before the last resume plus time since. Started at 10 s and paused at 12.5 s, a voice holds
// 2.5; resumed at 20 s, it reads 3.5 at 21 s.
double AudioSystem::Elapsed(const Voice& voice) const {
    return voice.paused ? voice.elapsedAtResume : voice.elapsedAtResume + (Now() - voice.resumedAt);
}

// Indexes without a range check, so callers pass a valid channel. A paused voice's elapsed time
// stands still, so the clock cannot end it.
bool AudioSystem::Live(int channel) const {
    const Voice& voice = voices[static_cast<std::size_t>(channel)];
    if (!voice.clip || Elapsed(voice) >= voice.endElapsed) return false;
    // A device that finished first (the frame clock fell behind the wall clock) has the last word.
    return !deviceOpen || mixer.Playing(channel);
}

int AudioSystem::ChooseChannel(const StartRequest& request) {
    if (request.music) return musicChannel;
    // A stale or default handle fails Find and falls through to the search. A voice on the music
    // channel is not reused either, which keeps that channel for music requests.
    if (Find(request.reuse) && request.reuse.channel != musicChannel) return request.reuse.channel;
    for (int channel = musicChannel + 1; channel < channelCount; ++channel) {
        if (!Live(channel)) return channel;
    }
    // All busy: the oldest one-shot gives way; sources only when there are no one-shots at all.
    int oldestOneShot = -1;
    int oldest = musicChannel + 1;
    for (int channel = musicChannel + 1; channel < channelCount; ++channel) {
        // With a source of order 5 and one-shots of orders 9 and 7, the one-shot of order 7 is
        // taken although the source is older.
        const Voice& voice = voices[static_cast<std::size_t>(channel)];
        if (voice.order < voices[static_cast<std::size_t>(oldest)].order) oldest = channel;
        if (voice.oneShot &&
            (oldestOneShot < 0 || voice.order < voices[static_cast<std::size_t>(oldestOneShot)].order)) {
            oldestOneShot = channel;
        }
    }
    return oldestOneShot >= 0 ? oldestOneShot : oldest;
}

void AudioSystem::Release(int channel) {
    Voice& voice = voices[static_cast<std::size_t>(channel)];
    mixer.Halt(channel);
    // Clearing the entry drops clip, owner and serial together, so outstanding handles stop
    // matching and owner searches pass it by.
    voice = Voice{};
}

void AudioSystem::ApplyVolume(int channel, float volume) {
    Voice& voice = voices[static_cast<std::size_t>(channel)];
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    mixer.SetVolume(channel, voice.volume);
}

AudioSystem::VoiceHandle AudioSystem::Start(const StartRequest& request) {
    assert(request.clip && "start a voice with a clip");
    const int channel = ChooseChannel(request);
    // Silences whatever held the channel and resets its entry, so fields not set below, such as
    // paused and elapsedAtResume, start from their defaults.
    Release(channel);
    Voice& voice = voices[static_cast<std::size_t>(channel)];
    voice.clip = request.clip;
    voice.owner = request.owner;
    voice.serial = nextSerial++;
    voice.order = nextOrder++;
    voice.oneShot = request.oneShot;
    voice.resumedAt = Now();
    voice.endElapsed = request.loop ? forever : request.clip->length();
    voice.gain = request.gain;
    voice.volume = std::clamp(request.volume, 0.0f, 1.0f);
    // Synthesised here if they are not yet, never on the device's thread inside its mix.
    if (deviceOpen) request.clip->Data();
    mixer.Play(channel, *request.clip, voice.volume, request.loop);
    return {channel, voice.serial};
}

// Tells whether the handle still names the entry, not whether it sounds: an ended voice is found
// until EndFrame clears it or its channel is taken.
const AudioSystem::Voice* AudioSystem::Find(VoiceHandle handle) const {
    if (handle.channel < 0 || handle.channel >= channelCount) return nullptr;
    const Voice& voice = voices[static_cast<std::size_t>(handle.channel)];
    return voice.clip && voice.serial == handle.serial ? &voice : nullptr;
}

bool AudioSystem::IsPlaying(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    return voice && !voice->paused && Live(handle.channel);
}

float AudioSystem::PlaybackSeconds(VoiceHandle handle) const {
    const Voice* voice = Find(handle);
    if (!voice || !Live(handle.channel)) return 0;
    double length = voice->clip->length();
    // Wraps looping play into the clip: 7.5 s into a 2 s clip gives 1.5. The length test avoids a
    // remainder by zero, which would be NaN.
    return length > 0 ? static_cast<float>(std::fmod(Elapsed(*voice), length)) : 0.0f;
}

void AudioSystem::Stop(VoiceHandle handle) {
    if (Find(handle)) Release(handle.channel);
}

void AudioSystem::StopOwnedBy(const AudioSource& owner) {
    for (int channel = 0; channel < channelCount; ++channel) {
        if (voices[static_cast<std::size_t>(channel)].owner == &owner) Release(channel);
    }
}

void AudioSystem::PauseOwnedBy(const AudioSource& owner, bool pause) {
    for (int channel = 0; channel < channelCount; ++channel) {
        Voice& voice = voices[static_cast<std::size_t>(channel)];
        // Skipping voices already in the asked state matters on resume: setting resumedAt again
        // would lose the time played since the first resume.
        if (voice.owner != &owner || voice.paused == pause || !Live(channel)) continue;
        if (pause) {
            // Must come before paused is set, since Elapsed then returns the stored value instead
            // of the running one.
            voice.elapsedAtResume = Elapsed(voice);
            voice.paused = true;
            mixer.SetPaused(channel, true);
        } else {
            voice.resumedAt = Now();
            voice.paused = false;
            mixer.SetPaused(channel, false);
        }
    }
}

void AudioSystem::SetOwnerVolume(const AudioSource& owner, float volume) {
    for (int channel = 0; channel < channelCount; ++channel) {
        Voice& voice = voices[static_cast<std::size_t>(channel)];
        // The voice's own gain survives a change of the owner's volume: 0.5 on a voice of gain 0.8
        // gives 0.4.
        if (voice.owner == &owner && voice.clip) ApplyVolume(channel, volume * voice.gain);
    }
}

void AudioSystem::EndLoop(VoiceHandle handle) {
    if (!Find(handle)) return;
    Voice& voice = voices[static_cast<std::size_t>(handle.channel)];
    double length = voice.clip->length();
    // A finite end means the voice never looped or its loop was already ended, so a repeated call
    // does not move the end.
    if (voice.endElapsed != forever || length <= 0) return;
    double elapsed = Elapsed(voice);
    // Rounds up to the end of the current pass: 5 s into a 2 s clip gives (2 + 1) * 2 = 6. Exactly
    // on a boundary, at 4 s, it also gives 6, one more full pass.
    voice.endElapsed = (std::floor(elapsed / length) + 1) * length;
    mixer.EndLoop(handle.channel);
}

void AudioSystem::PlayDetached(const AudioClip& clip, float volume) {
    StartRequest request;
    request.clip = &clip;
    request.oneShot = true;
    request.gain = volume;
    request.volume = volume;
    Start(request);
}

void AudioSystem::StopAll() {
    for (int channel = 0; channel < channelCount; ++channel) Release(channel);
}

void AudioSystem::DropClip(const AudioClip& clip) {
    // Voices hold bare pointers to the clip, so each one playing it is released before the mixer
    // is told to forget it.
    for (int channel = 0; channel < channelCount; ++channel) {
        if (voices[static_cast<std::size_t>(channel)].clip == &clip) Release(channel);
    }
    mixer.Forget(clip);
}

void AudioSystem::ForgetClip(const AudioClip& clip) {
    auto* current = Host::CurrentOrNull();
    if (!current) return;
    // Uses Find rather than Of, so freeing a clip never creates a system or opens a device.
    if (auto* system = Find(*current)) system->DropClip(clip);
}

void AudioSystem::EndFrame() {
    // Ended voices free their channel; the device is left to play out its last buffer on its own.
    for (int channel = 0; channel < channelCount; ++channel) {
        Voice& voice = voices[static_cast<std::size_t>(channel)];
        if (voice.clip && !Live(channel)) voice = Voice{};
    }
}

int AudioSystem::BusyChannelCount() const {
    int busy = 0;
    for (int channel = 0; channel < channelCount; ++channel) busy += Live(channel) ? 1 : 0;
    return busy;
}

const AudioClip* AudioSystem::ClipOn(int channel) const {
    // The range test comes first because Live indexes unchecked; IsOneShotOn and VolumeOn rely on
    // it through ClipOn.
    if (channel < 0 || channel >= channelCount || !Live(channel)) return nullptr;
    return voices[static_cast<std::size_t>(channel)].clip;
}

bool AudioSystem::IsOneShotOn(int channel) const {
    return ClipOn(channel) && voices[static_cast<std::size_t>(channel)].oneShot;
}

float AudioSystem::VolumeOn(int channel) const {
    return ClipOn(channel) ? voices[static_cast<std::size_t>(channel)].volume : 0.0f;
}

std::vector<float> AudioSystem::Render(int frames) {
    assert(!deviceOpen && "the device pulls the mix itself; render into memory only without one");
    // One float per channel and frame: 735 frames, 1/60 s at 44.1 kHz, give 1470 values.
    std::vector<float> samples(static_cast<std::size_t>(frames) * AudioClip::channelCount);
    mixer.Render(samples.data(), frames);
    return samples;
}

bool AudioSystem::DevicePlaying(int channel) const {
    // Asks the mixer alone, so it can still be true after the frame clock has ended the voice and
    // EndFrame has cleared its entry.
    return deviceOpen && channel >= 0 && channel < channelCount && mixer.Playing(channel);
}

}  // namespace engine
