// AudioClip: a sound, as 44.1 kHz stereo float samples. The game's clips are synthesised from tone
// descriptions (engine/audio/detail/ToneDescription.h) found by resource path:
// AudioClip::Load("Audios/Spring1") reads resources/Audios/Spring1.json. A loaded clip knows its length at
// once but synthesises its samples only when they are first needed (the mixer playing it), so a headless run,
// which mixes nothing, never holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ToneDescription;

class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channelCount = 2;
    static constexpr float fallbackSeconds = 0.1f;  // the silent clip a faulty description gives

    // The clip at path + ".json" under the resource root ("Audios/Spring1"; a trailing ".json" is
    // accepted). Missing file: nullptr and no log, and nothing is cached, so a later call looks again.
    // Malformed description: one warning naming the file and the fault, and a clip of fallbackSeconds of
    // silence. A mix that would clip is scaled down, with one warning naming the file, when the samples
    // are synthesised (their first use). Loaded clips are cached for the process: the same path gives
    // the same clip until ClearCache.
    static AudioClip* Load(std::string_view path);
    // Frees every cached clip: pointers handed out before become dangling. Tests only.
    static void ClearCache();

    // A clip from interleaved stereo samples at sampleRate; the caller owns it and must keep it alive
    // while any source uses it.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> interleavedStereo);
    // A clip synthesised at once from a tone description's JSON text; faults as for Load (the clipping
    // warning included), logged under name.
    static std::unique_ptr<AudioClip> FromToneDescription(std::string name, std::string_view jsonText);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    float length() const { return static_cast<float>(samples()) / sampleRate; }  // seconds
    // Sample frames (one left-right pair each); known without synthesising them.
    int samples() const { return frameCount; }
    int frequency() const { return sampleRate; }
    int channels() const { return channelCount; }
    // The interleaved stereo samples, samples() frames of them. A loaded clip synthesises them on the
    // first call; safe from any thread, though the audio system makes them before a device sees the clip.
    const std::vector<float>& Data() const;

    // Unique per process and never reused, so the audio system can key device buffers by it.
    std::uint64_t Serial() const { return serial; }

private:
    AudioClip(std::string name, std::vector<float> interleavedStereo);
    // Synthesised on first use; source names the description in a warning.
    AudioClip(std::string name, std::string source, std::unique_ptr<ToneDescription> description);

    std::string clipName;
    int frameCount = 0;
    mutable std::once_flag synthesized;
    mutable std::unique_ptr<ToneDescription> pending;  // the description still to synthesise
    std::string source;
    mutable std::vector<float> data;
    std::uint64_t serial;
};

}  // namespace engine
