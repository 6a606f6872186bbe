/*
 * Mixes every active channel into one stereo float buffer, then runs a limiter over the sum. The
 * control calls only edit channel records; the render calls advance the positions and free the
 * channels that finish. A channel is busy exactly while its clip pointer is set, so stopping means
 * resetting the whole record. The limiter's gain carries over from one render to the next, which
 * keeps its recovery smooth across buffer borders.
 */
#include "engine/audio/detail/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Share of the remaining gap to full gain that is regained per frame: after releaseSeconds without
// a peak, about 63% of the gap is closed.
const float releasePerFrame = 1.0f - std::exp(-1.0f / (Mixer::releaseSeconds * AudioClip::sampleRate));

}  // namespace

Mixer::Mixer(int channelCount) : channels(static_cast<std::size_t>(channelCount)) {}

// The channel keeps only a pointer, so the clip must stay alive until it ends, is replaced or is
// passed to Forget. Replacing the whole record also clears a pause left from the previous clip.
void Mixer::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    std::scoped_lock guard(lock);
    Channel& target = channels.at(static_cast<std::size_t>(channel));
    target = Channel{&clip, 0, std::clamp(volume, 0.0f, 1.0f), loop, false};
}

void Mixer::Halt(int channel) {
    std::scoped_lock guard(lock);
    channels.at(static_cast<std::size_t>(channel)) = Channel{};
}

void Mixer::SetPaused(int channel, bool paused) {
    std::scoped_lock guard(lock);
    channels.at(static_cast<std::size_t>(channel)).paused = paused;
}

void Mixer::SetVolume(int channel, float volume) {
    std::scoped_lock guard(lock);
    channels.at(static_cast<std::size_t>(channel)).volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::EndLoop(int channel) {
    std::scoped_lock guard(lock);
    channels.at(static_cast<std::size_t>(channel)).loop = false;
}

// A paused channel still counts as playing, because it keeps its clip and position.
bool Mixer::Playing(int channel) const {
    std::scoped_lock guard(lock);
    return channels.at(static_cast<std::size_t>(channel)).clip != nullptr;
}

void Mixer::Forget(const AudioClip& clip) {
    std::scoped_lock guard(lock);
    for (auto& channel : channels) {
        if (channel.clip == &clip) channel = Channel{};
    }
}

void Mixer::Render(float* interleavedStereo, int frames) {
    std::scoped_lock guard(lock);
    RenderLocked(interleavedStereo, frames);
}

void Mixer::Render(std::int16_t* interleavedStereo, int frames) {
    std::scoped_lock guard(lock);
    scratch.resize(static_cast<std::size_t>(frames) * 2);
    RenderLocked(scratch.data(), frames);
    for (std::size_t i = 0; i < scratch.size(); ++i)
        interleavedStereo[i] = static_cast<std::int16_t>(std::lround(scratch[i] * 32767.0f));
}

void Mixer::RenderLocked(float* out, int frames) {
    const auto count = static_cast<std::size_t>(frames);
    std::fill(out, out + count * 2, 0.0f);
    for (auto& channel : channels) {
        if (!channel.clip || channel.paused) continue;
        const auto& samples = channel.clip->Data();
        const std::size_t length = samples.size() / 2;
        for (std::size_t frame = 0; frame < count; ++frame) {
            if (channel.position >= length) {
                // The length test stops an empty looping clip here; wrapping to 0 would read
                // samples it does not have.
                if (!channel.loop || length == 0) {
                    channel = Channel{};
                    break;
                }
                channel.position = 0;
            }
            out[frame * 2] += samples[channel.position * 2] * channel.volume;
            out[frame * 2 + 1] += samples[channel.position * 2 + 1] * channel.volume;
            ++channel.position;
        }
        // A clip that ends exactly with the buffer is freed now, so Playing turns false without
        // waiting for another render.
        if (channel.clip && !channel.loop && channel.position >= length) channel = Channel{};
    }
    // Peak limiter: the gain drops at once to what keeps this frame under the ceiling, and recovers
    // smoothly, so the sum of many effects is turned down rather than clipped.
    for (std::size_t frame = 0; frame < count; ++frame) {
        float& left = out[frame * 2];
        float& right = out[frame * 2 + 1];
        // Left and right share one gain, so the stereo balance holds. With a peak of 0.3 in the
        // sum, 0.3 * 8 is 2.4, needed is 0.891 / 2.4, about 0.37, and the output lands on the
        // ceiling.
        const float peak = std::max(std::fabs(left), std::fabs(right)) * masterGain;
        const float needed = peak > ceiling ? ceiling / peak : 1.0f;
        limiterGain = needed < limiterGain
                          ? needed
                          : std::min(needed, limiterGain + (1 - limiterGain) * releasePerFrame);
        left *= masterGain * limiterGain;
        right *= masterGain * limiterGain;
    }
}

}  // namespace engine
