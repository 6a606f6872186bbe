#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/ToneDescription.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr std::string_view toneExtension = ".json";
// Headroom under full scale, so a mix that was scaled down does not sit exactly at the clipping edge.
constexpr float scaledPeak = 0.98f;

std::atomic<std::uint64_t> nextSerial{1};

struct ClipCache {
    std::mutex mutex;
    // Keyed by the resolved file, so a changed resource root does not return another root's clip.
    std::map<std::string, std::unique_ptr<AudioClip>> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

std::string ClipNameOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<float> Silence() {
    return std::vector<float>(
        static_cast<std::size_t>(std::lround(AudioClip::fallbackSeconds * AudioClip::sampleRate)) *
            AudioClip::channelCount,
        0.0f);
}

// Synthesises a parsed description; a mix that would clip is scaled down, with one warning naming the
// source.
std::vector<float> SynthesizeChecked(std::string_view source, const ToneDescription& description) {
    auto samples = SynthesizeTone(description, AudioClip::sampleRate);
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    if (peak > 1) {
        Log::Warning(
            "Tone description {}: the mix peaks at {:.2f} and would clip; scaled down (lower its volumes)",
            source, peak);
        for (float& sample : samples) sample *= scaledPeak / peak;
    }
    return samples;
}

// The description in jsonText, or nothing with one warning naming the source and the fault.
std::unique_ptr<ToneDescription> ParseOrWarn(std::string_view source, std::string_view jsonText) {
    std::string error;
    auto description = ToneDescription::Parse(jsonText, error);
    if (!description) {
        Log::Warning("Tone description {}: {}; using {} s of silence", source, error,
                     AudioClip::fallbackSeconds);
        return nullptr;
    }
    return std::make_unique<ToneDescription>(std::move(*description));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleavedStereo)
    : clipName(std::move(name)), data(std::move(interleavedStereo)), serial(nextSerial++) {
    if (data.size() % channelCount != 0) data.push_back(0.0f);  // a half frame would misalign the channels
    frameCount = static_cast<int>(data.size() / channelCount);
}

AudioClip::AudioClip(std::string name, std::string source, std::unique_ptr<ToneDescription> description)
    : clipName(std::move(name)),
      frameCount(static_cast<int>(ToneFrames(*description, sampleRate))),
      pending(std::move(description)),
      source(std::move(source)),
      serial(nextSerial++) {}

AudioClip::~AudioClip() { AudioSystem::ForgetClip(*this); }

const std::vector<float>& AudioClip::Data() const {
    std::call_once(synthesized, [this] {
        if (!pending) return;
        data = SynthesizeChecked(source, *pending);
        pending.reset();
    });
    return data;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleavedStereo) {
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleavedStereo)));
}

std::unique_ptr<AudioClip> AudioClip::FromToneDescription(std::string name, std::string_view jsonText) {
    const auto source = fmt::format("'{}'", name);
    auto description = ParseOrWarn(source, jsonText);
    return Create(std::move(name), description ? SynthesizeChecked(source, *description) : Silence());
}

AudioClip* AudioClip::Load(std::string_view path) {
    if (path.ends_with(toneExtension)) path.remove_suffix(toneExtension.size());
    auto file = Resources::Resolve(path, toneExtension);
    if (!file) return nullptr;
    auto key = file->lexically_normal().string();

    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second.get();

    std::ifstream in(*file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<ToneDescription> description;
    if (!in.good() && !in.eof()) {
        Log::Warning("Tone description {}: could not be read; using {} s of silence", key, fallbackSeconds);
    } else {
        description = ParseOrWarn(key, text);
    }
    auto& clip = cache.clips[key];
    clip = description
               ? std::unique_ptr<AudioClip>(new AudioClip(ClipNameOf(path), key, std::move(description)))
               : Create(ClipNameOf(path), Silence());
    return clip.get();
}

void AudioClip::ClearCache() {
    auto& cache = Cache();
    std::map<std::string, std::unique_ptr<AudioClip>> freed;
    {
        std::lock_guard lock(cache.mutex);
        freed.swap(cache.clips);
    }
    // Freed outside the lock: each clip tells the audio system to let go of its device buffer.
}

}  // namespace engine
