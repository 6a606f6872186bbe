// AudioClip: a sound, as 44.1 kHz stereo float samples. The game's clips are synthesised from tone
// descriptions (engine/audio/ToneDescription.h) found by resource path: AudioClip::Load("Audios/Spring1")
// reads resources/Audios/Spring1.json. The audio system turns a clip into a device buffer the first time
// it is played on a sound device; with no device the samples are all there is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channelCount = 2;
    static constexpr float fallbackSeconds = 0.1f;  // the silent clip a faulty description gives

    // The clip at path + ".json" under the resource root ("Audios/Spring1"; a trailing ".json" is
    // accepted). Missing file: nullptr and no log, and nothing is cached, so a later call looks again.
    // Malformed description, or one whose mix would clip: one warning naming the file and the fault,
    // and a clip of fallbackSeconds of silence (a clipping mix is scaled down instead). Loaded clips are
    // cached for the process: the same path gives the same clip until ClearCache.
    static AudioClip* Load(std::string_view path);
    // Frees every cached clip: pointers handed out before become dangling. Tests only.
    static void ClearCache();

    // A clip from interleaved stereo samples at sampleRate; the caller owns it and must keep it alive
    // while any source uses it.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> interleavedStereo);
    // A clip synthesised from a tone description's JSON text; faults as for Load, logged under name.
    static std::unique_ptr<AudioClip> FromToneDescription(std::string name, std::string_view jsonText);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    float length() const { return static_cast<float>(samples()) / sampleRate; }  // seconds
    // Sample frames (one left-right pair each).
    int samples() const { return static_cast<int>(data.size() / channelCount); }
    int frequency() const { return sampleRate; }
    int channels() const { return channelCount; }
    const std::vector<float>& Data() const { return data; }

    // Unique per process and never reused, so the audio system can key device buffers by it.
    std::uint64_t Serial() const { return serial; }

private:
    AudioClip(std::string name, std::vector<float> interleavedStereo);

    std::string clipName;
    std::vector<float> data;
    std::uint64_t serial;
};

}  // namespace engine
