/*
 * Keeps a fixed table of voices, one per mixer channel, and mirrors each onto SDL_mixer when a
 * device is open. Start picks a channel, clears it, fills in the voice and then plays the clip's
 * chunk; the channel and serial it returns are how a source reaches that voice later. Positions
 * and ends are computed from the host's clock, so sounds keep their timing without a device.
 * Chunks are converted once per clip and kept until the clip is dropped or the system ends.
 * EndFrame clears voices that have ended.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int deviceBufferFrames = 1024;  // about 23 ms at 44.1 kHz
// The dummy driver sleeps a buffer's length between mixes, and closing waits for that sleep: a short
// buffer keeps hosts in tests quick to shut down, and nobody hears its latency.
constexpr int dummyBufferFrames = 256;
// As an end time it is never reached, and EndLoop compares against it to tell a looping voice from
// one that already has an end.
constexpr double forever = std::numeric_limits<double>::infinity();

bool systemAlive = false;           // SDL_mixer is process-wide: one system at a time
bool noDeviceNoticeLogged = false;  // the missing device is worth one line per process, not per host

// Maps 0..1 onto SDL_mixer's integer steps, where the maximum is 128: 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Scaling by 32767 on both sides keeps the range symmetric: -1 gives -32767, and +1 still fits in
// 16 bits.
Sint16 ToSample16(float sample) {
    return static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Writes the lowest byte first whatever the machine's byte order: 44100 (0xAC44) in four bytes is
// 44 AC 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The clip as a 16-bit PCM WAV file in memory, for a device that opened with another format: SDL_mixer
// converts a WAV to the device's format as it loads it.
std::vector<std::uint8_t> WavBytes(const AudioClip& clip) {
    const auto& data = clip.Data();
    // Two bytes per sample; data counts left and right samples separately, so the channel count is
    // already in it.
    const auto dataBytes = static_cast<std::uint32_t>(data.size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes less 8 is 36,
    // plus the samples.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    // Bytes per second: 44100 frames x 2 channels x 2 bytes is 176400. The next field is the size
    // of one frame, 4 bytes.
    PutLittleEndian(bytes, rate * channels * 2, 4);
    PutLittleEndian(bytes, channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    tag("data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (float sample : data) PutLittleEndian(bytes, static_cast<std::uint16_t>(ToSample16(sample)), 2);
    return bytes;
}

bool IsDummyDriver(const char* driver) { return driver && std::strcmp(driver, "dummy") == 0; }

bool TryOpenMixer(int bufferFrames, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(AudioClip::sampleRate, AUDIO_S16SYS, AudioClip::channelCount, bufferFrames) != 0) {
        why = Mix_GetError();
        // SDL counts subsystem starts, so the successful one above has to be balanced when the
        // mixer fails to open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

AudioSystem& AudioSystem::Of(Host& host) {
    if (auto* system = host.GetSystem<AudioSystem>()) return *system;
    return host.AddSystem(std::make_unique<AudioSystem>(host));
}

AudioSystem* AudioSystem::Find(Host& host) { return host.GetSystem<AudioSystem>(); }

AudioSystem::AudioSystem(Host& host, Output output) : host(host), voices(channelCount) {
    assert(!systemAlive && "one AudioSystem at a time: reach it through AudioSystem::Of(host)");
    systemAlive = true;
    if (output == Output::Device) deviceOpen = OpenDevice();
}

AudioSystem::~AudioSystem() {
    StopAll();
    if (deviceOpen) {
        // The order matters: channels fall silent before their chunks are freed, and the chunks
        // are freed while the mixer is still open.
        Mix_HaltChannel(-1);
        for (auto& entry : chunks) {
            if (entry.second) Mix_FreeChunk(entry.second);
        }
        chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    systemAlive = false;
}

bool AudioSystem::OpenDevice() {
    std::string why;
    // When the dummy driver was asked for, it gets its short buffer at once, and a failure is
    // final because the fallback below would only try the same driver again.
    const bool dummyAsked = IsDummyDriver(SDL_GetHint(SDL_HINT_AUDIODRIVER));
    bool open = TryOpenMixer(dummyAsked ? dummyBufferFrames : deviceBufferFrames, why);
    if (!open && !dummyAsked) {
        // No sound card (a server, CI): the dummy driver consumes the mix in real time and keeps the
        // device path exercised.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // The override lasts for this one attempt; resetting the hint afterwards keeps it from
        // deciding later opens.
        std::string dummyWhy;
        open = TryOpenMixer(dummyBufferFrames, dummyWhy);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (open && !noDeviceNoticeLogged) {
            noDeviceNoticeLogged = true;
            Log::Warning("Audio: no sound device ({}); mixing into SDL's silent dummy driver", why);
        }
        if (!open) why += "; dummy driver: " + dummyWhy;
    }
    if (!open) {
        if (!noDeviceNoticeLogged) {
            noDeviceNoticeLogged = true;
            Log::Warning("Audio: no sound device ({}); sounds are timed but silent", why);
        }
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another format than the one asked for. ChunkFor uses the
    // result to choose between raw samples and a converted WAV.
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceMatchesClips =
        frequency == AudioClip::sampleRate && format == AUDIO_S16SYS && channels == AudioClip::channelCount;
    Mix_AllocateChannels(channelCount);
    Mix_ReserveChannels(1);  // SDL_mixer itself never hands out the music channel
    Mix_Volume(-1, MIX_MAX_VOLUME);
    return true;
}

double AudioSystem::Now() const { return host.clock().realtimeSinceStartup; }

// Seconds played, leaving out pauses. A voice started at 10 s and paused at 12 s stays at 2;
// resumed at 20 s, it reads 3 at 21 s.
double AudioSystem::Elapsed(const Voice& voice) const {
    return voice.paused ? voice.elapsedAtResume : voice.elapsedAtResume + (Now() - voice.resumedAt);
}

// Tells whether the channel is still in use. A paused voice counts as live: its elapsed time
// stands still, and Mix_Playing reports paused channels as playing.
bool AudioSystem::Live(int channel) const {
    const Voice& voice = voices[static_cast<std::size_t>(channel)];
    if (!voice.clip || Elapsed(voice) >= voice.endElapsed) return false;
    // A device that finished first (the frame clock fell behind the wall clock) has the last word.
    return !voice.onDevice || Mix_Playing(channel) != 0;
}

int AudioSystem::ChooseChannel(const StartRequest& request) {
    if (request.music) return musicChannel;
    // A source that still holds its voice restarts in place. The music channel is excluded, so a
    // source that has stopped being the music source moves to an effect channel.
    if (Find(request.reuse) && request.reuse.channel != musicChannel) return request.reuse.channel;
    for (int channel = musicChannel + 1; channel < channelCount; ++channel) {
        if (!Live(channel)) return channel;
    }
    // All busy: the oldest one-shot gives way; sources only when there are no one-shots at all.
    int oldestOneShot = -1;
    // No effect channel was free, so every voice compared here is a live one, and the lowest order
    // is the earliest start. With one-shots of order 5 and 8 and a source of order 2, the one-shot
    // of order 5 is replaced.
    int oldest = musicChannel + 1;
    for (int channel = musicChannel + 1; channel < channelCount; ++channel) {
        const Voice& voice = voices[static_cast<std::size_t>(channel)];
        if (voice.order < voices[static_cast<std::size_t>(oldest)].order) oldest = channel;
        if (voice.oneShot &&
            (oldestOneShot < 0 || voice.order < voices[static_cast<std::size_t>(oldestOneShot)].order)) {
            oldestOneShot = channel;
        }
    }
    return oldestOneShot >= 0 ? oldestOneShot : oldest;
}

// Clearing the voice also drops its clip, so handles to it stop matching in Find. The halt comes
// first because it depends on the onDevice flag that the reset wipes.
void AudioSystem::Release(int channel) {
    Voice& voice = voices[static_cast<std::size_t>(channel)];
    if (deviceOpen && voice.onDevice) Mix_HaltChannel(channel);
    voice = Voice{};
}

void AudioSystem::ApplyVolume(int channel, float volume) {
    Voice& voice = voices[static_cast<std::size_t>(channel)];
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    // SDL_mixer keeps volume per channel, not per sound, so a new voice would inherit the last
    // one's level if Start did not set it.
    if (deviceOpen) Mix_Volume(channel, MixerVolume(voice.volume));
}

Mix_Chunk* AudioSystem::ChunkFor(const AudioClip& clip) {
    // Keyed by serial rather than address, since a new clip may be allocated where a freed one
    // was.
    if (auto it = chunks.find(clip.Serial()); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (deviceMatchesClips) {
        // The usual case: the device took our format, so the samples go in as they are.
        const auto& data = clip.Data();
        // At least one sample is requested, so an empty clip does not ask for zero bytes, for
        // which an allocator may return null.
        auto* buffer =
            static_cast<Sint16*>(SDL_malloc(std::max<std::size_t>(data.size(), 1) * sizeof(Sint16)));
        if (buffer) {
            for (std::size_t i = 0; i < data.size(); ++i) buffer[i] = ToSample16(data[i]);
            // The chunk points at this buffer instead of copying it, so the buffer has to outlive
            // the call and is freed here only when no chunk was made.
            chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer),
                                      static_cast<Uint32>(data.size() * sizeof(Sint16)));
            if (chunk) {
                chunk->allocated = 1;  // Mix_FreeChunk frees the buffer with the chunk
            } else {
                SDL_free(buffer);
            }
        }
    } else {
        auto bytes = WavBytes(clip);
        // The loader makes its own converted copy and closes the reader (the final 1), so bytes
        // only has to last until the call returns.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    }
    if (!chunk)
        Log::Warning("Audio clip '{}' could not be handed to the device: {}", clip.name(), Mix_GetError());
    chunks[clip.Serial()] = chunk;  // a failure is remembered too: one warning, then silence
    return chunk;
}

AudioSystem::VoiceHandle AudioSystem::Start(const StartRequest& request) {
    assert(request.clip && "start a voice with a clip");
    const int channel = ChooseChannel(request);
    // Whatever held the channel ends here, and its owner's handle goes stale.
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
    // Set before playback starts, so that the first mixed buffer already has the right level.
    ApplyVolume(channel, request.volume);
    if (deviceOpen) {
        if (Mix_Chunk* chunk = ChunkFor(*request.clip)) {
            // If the mixer refuses, onDevice stays false and the voice runs on the clock alone,
            // silent but with correct timing.
            voice.onDevice = Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) == channel;
        }
    }
    return {channel, voice.serial};
}

const AudioSystem::Voice* AudioSystem::Find(VoiceHandle handle) const {
    if (handle.channel < 0 || handle.channel >= channelCount) return nullptr;
    const Voice& voice = voices[static_cast<std::size_t>(handle.channel)];
    // The serial guards against a reused channel: once serial 9 has taken channel 3, the handle
    // {3, 7} finds nothing.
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
    // Elapsed time runs on across loop passes, so the remainder gives the place in the current
    // one: 5 s into a 2 s loop is 1 s. A clip played once is still below its length here and comes
    // out unchanged.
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
        // Voices already in the wanted state are skipped; pausing twice or resuming a running
        // voice would otherwise disturb its timing.
        if (voice.owner != &owner || voice.paused == pause || !Live(channel)) continue;
        if (pause) {
            // Must be read before paused is set: from then on Elapsed returns this stored value,
            // and the time since the last resume would be lost.
            voice.elapsedAtResume = Elapsed(voice);
            voice.paused = true;
            if (voice.onDevice) Mix_Pause(channel);
        } else {
            // Counting restarts from now, which keeps the length of the pause out of the elapsed
            // time.
            voice.resumedAt = Now();
            voice.paused = false;
            if (voice.onDevice) Mix_Resume(channel);
        }
    }
}

void AudioSystem::SetOwnerVolume(const AudioSource& owner, float volume) {
    for (int channel = 0; channel < channelCount; ++channel) {
        Voice& voice = voices[static_cast<std::size_t>(channel)];
        // Each voice's own gain survives muting, so a one-shot with gain 0.4 goes to 0 and returns
        // to 0.2 when its source is unmuted at volume 0.5.
        if (voice.owner == &owner && voice.clip) ApplyVolume(channel, volume * voice.gain);
    }
}

void AudioSystem::EndLoop(VoiceHandle handle) {
    if (!Find(handle)) return;
    Voice& voice = voices[static_cast<std::size_t>(handle.channel)];
    double length = voice.clip->length();
    if (voice.endElapsed != forever || length <= 0) return;
    double elapsed = Elapsed(voice);
    // Rounds up to the end of the current pass: with a 2 s clip at 5 s, floor(2.5) + 1 is 3
    // passes, so the end is at 6 s.
    voice.endElapsed = (std::floor(elapsed / length) + 1) * length;
    if (voice.onDevice) {
        // The device gets the remaining time in milliseconds, here 1000, rounded up so that it
        // does not cut the pass short.
        Mix_ExpireChannel(handle.channel, static_cast<int>(std::ceil((voice.endElapsed - elapsed) * 1000)));
    }
}

void AudioSystem::PlayDetached(const AudioClip& clip, float volume) {
    StartRequest request;
    request.clip = &clip;
    request.oneShot = true;
    // No owner is set, so the calls that work by owner leave this voice alone and it plays until
    // it ends or its channel is taken.
    request.gain = volume;
    request.volume = volume;
    Start(request);
}

void AudioSystem::StopAll() {
    for (int channel = 0; channel < channelCount; ++channel) Release(channel);
}

void AudioSystem::DropClip(const AudioClip& clip) {
    // Voices hold a raw pointer to the clip and read its length, so they are cleared before the
    // clip and its chunk go away.
    for (int channel = 0; channel < channelCount; ++channel) {
        if (voices[static_cast<std::size_t>(channel)].clip == &clip) Release(channel);
    }
    if (auto it = chunks.find(clip.Serial()); it != chunks.end()) {
        if (it->second) Mix_FreeChunk(it->second);
        chunks.erase(it);
    }
}

void AudioSystem::ForgetClip(const AudioClip& clip) {
    // Clip destructors call this, possibly when no host is current; then there is no system to
    // tell.
    auto* current = Host::CurrentOrNull();
    if (!current) return;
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
    // Paused voices count as busy too, since they keep their channel.
    for (int channel = 0; channel < channelCount; ++channel) busy += Live(channel) ? 1 : 0;
    return busy;
}

const AudioClip* AudioSystem::ClipOn(int channel) const {
    // The range check comes before the table is indexed; IsOneShotOn and VolumeOn rely on it by
    // asking ClipOn first.
    if (channel < 0 || channel >= channelCount || !Live(channel)) return nullptr;
    return voices[static_cast<std::size_t>(channel)].clip;
}

bool AudioSystem::IsOneShotOn(int channel) const {
    return ClipOn(channel) && voices[static_cast<std::size_t>(channel)].oneShot;
}

float AudioSystem::VolumeOn(int channel) const {
    return ClipOn(channel) ? voices[static_cast<std::size_t>(channel)].volume : 0.0f;
}

bool AudioSystem::DevicePlaying(int channel) const {
    // Asks the mixer rather than the voice table, so it can still be true for a channel whose
    // voice EndFrame has already cleared.
    return deviceOpen && channel >= 0 && channel < channelCount && Mix_Playing(channel) != 0;
}

}  // namespace engine
