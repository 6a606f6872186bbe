// Mixer: sums the playing channels in float and keeps the sum under full scale with a peak limiter, so a
// crowd of effects never clips the way a saturating 16-bit mix does. The sound device's thread pulls from
// it; a host without a device can render it into memory, which is how tests listen to the game.
//
// Every call may come from the main thread while the device thread renders: one lock guards the state.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

class Mixer {
public:
    // The loudest the mix may get, just under full scale (-1 dBFS).
    static constexpr float ceiling = 0.891f;
    // Scales the sum before the limiter. The clips are made to sit together at their callers' volumes
    // (an effect played at 0.05 is drawn louder than one played at 0.8); this brings the whole up.
    static constexpr float masterGain = 8.0f;
    // Seconds for the limiter to let go after a peak: long enough not to pump on every bounce.
    static constexpr float releaseSeconds = 0.15f;

    explicit Mixer(int channelCount);

    // Starts the clip on the channel from its beginning, replacing what played there. Its samples are
    // read when the mix is rendered; a device's mixer should be given clips whose samples are made.
    void Play(int channel, const AudioClip& clip, float volume, bool loop);
    void Halt(int channel);
    void SetPaused(int channel, bool paused);
    void SetVolume(int channel, float volume);  // 0..1
    // A looping channel plays to the end of its current pass, then stops.
    void EndLoop(int channel);
    bool Playing(int channel) const;
    // The clip is being freed: every channel playing it stops.
    void Forget(const AudioClip& clip);

    // The next frames of the mix as interleaved stereo floats, each within ±ceiling.
    void Render(float* interleavedStereo, int frames);
    // The same, as signed 16-bit samples for the device.
    void Render(std::int16_t* interleavedStereo, int frames);

private:
    struct Channel {
        const AudioClip* clip = nullptr;  // nullptr: free
        std::size_t position = 0;         // next sample frame
        float volume = 0;
        bool loop = false;
        bool paused = false;
    };

    void RenderLocked(float* interleavedStereo, int frames);

    mutable std::mutex lock;
    std::vector<Channel> channels;
    std::vector<float> scratch;  // for the 16-bit render
    float limiterGain = 1;
};

}  // namespace engine
