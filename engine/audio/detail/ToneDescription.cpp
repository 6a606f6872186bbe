/*
 * Turns JSON text into a checked description and renders it as stereo samples. Parse validates
 * field by field; helpers throw a Fault naming the field, and Parse turns it into the error
 * string. SynthesizeTone sizes the buffer with ToneFrames, takes the start times from
 * SegmentStarts and lets MixSegment add each segment on top of the others. The rendering divides
 * by durations, frequencies and step lengths without testing them, so it relies on the positive
 * values that Parse enforces.
 */
#include "engine/audio/detail/ToneDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/resources/SettingsJson.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr float maxSeconds = 10;  // a tone is a short effect; longer is a mistake in the file
constexpr float maxFrequency = 20000;
constexpr float minEdgeSeconds = 0.002f;  // shortest attack and release: shorter ones click

// Lets a check at any nesting depth give up with a finished message, so the helpers need no error
// returns.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The where argument is a ready prefix including its dot: "segments[0]." and the key "atack" give
// "segments[0].atack: unknown field". The root object passes an empty prefix.
void RejectUnknownKeys(const json& object, const std::string& where,
                       std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found =
            std::any_of(known.begin(), known.end(), [&](const char* key) { return it.key() == key; });
        if (!found) throw Fault(fmt::format("{}{}: unknown field", where, it.key()));
    }
}

// The key must exist, since at() throws the JSON library's own less helpful error otherwise;
// callers test contains first. The result refers into parent and lives no longer than it.
const json& ObjectAt(const json& parent, const char* key, const std::string& where) {
    const json& value = parent.at(key);
    if (!value.is_object())
        throw Fault(fmt::format("{}{}: expected an object, found {}", where, key, value.type_name()));
    return value;
}

float NumberValue(const json& value, const std::string& name, float low, float high) {
    if (!value.is_number())
        throw Fault(fmt::format("{}: expected a number, found {}", name, value.type_name()));
    double number = value.get<double>();
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!(number >= low && number <= high)) {
        throw Fault(fmt::format("{}: {} is outside {}..{}", name, number, low, high));
    }
    return static_cast<float>(number);
}

// Reads parent[key] into field when present.
template <typename T>
void ReadNumber(const json& parent, const char* key, const std::string& where, float low, float high,
                T& field) {
    // Only a missing key keeps the field's default. A key with the value null is present, so it
    // goes on to NumberValue and is refused as not a number.
    auto it = parent.find(key);
    if (it == parent.end()) return;
    field = static_cast<T>(NumberValue(*it, where + key, low, high));
}

ToneWave ParseWave(const json& value, const std::string& name) {
    if (!value.is_string())
        throw Fault(fmt::format("{}: expected a string, found {}", name, value.type_name()));
    const auto& text = value.get_ref<const std::string&>();
    if (text == "sine") return ToneWave::Sine;
    if (text == "square") return ToneWave::Square;
    if (text == "triangle") return ToneWave::Triangle;
    if (text == "saw") return ToneWave::Saw;
    if (text == "noise") return ToneWave::Noise;
    throw Fault(fmt::format("{}: unknown waveform \"{}\" (sine, square, triangle, saw, noise)", name, text));
}

ToneSegment ParseSegment(const json& value, const std::string& where) {
    if (!value.is_object())
        throw Fault(fmt::format("{}: expected an object, found {}", where, value.type_name()));
    // Checked before the required fields, so a misspelt "frequncy" is reported by its own name
    // rather than as a missing "frequency".
    RejectUnknownKeys(value, where + ".",
                      {"wave", "frequency", "endFrequency", "sweep", "duration", "at", "volume", "envelope",
                       "arpeggio", "duty", "pan", "lowpass", "seed"});
    std::string prefix = where + ".";
    ToneSegment segment;
    if (!value.contains("wave")) throw Fault(prefix + "wave: missing");
    if (!value.contains("duration")) throw Fault(prefix + "duration: missing");
    if (!value.contains("frequency")) throw Fault(prefix + "frequency: missing");
    segment.wave = ParseWave(value.at("wave"), prefix + "wave");
    segment.duration = NumberValue(value.at("duration"), prefix + "duration", 0, maxSeconds);
    // The range check lets 0 through, and a tiny value such as 1e-50 becomes 0 as a float. Both
    // must be refused here, because MixSegment divides by the duration.
    if (segment.duration <= 0) throw Fault(prefix + "duration: must be above 0");
    segment.frequency = NumberValue(value.at("frequency"), prefix + "frequency", 0, maxFrequency);
    if (segment.frequency <= 0) throw Fault(prefix + "frequency: must be above 0");
    // Set from the segment's own frequency, not left at the struct's 440, so that an absent
    // endFrequency means a ratio of 1 and no sweep.
    segment.endFrequency = segment.frequency;
    ReadNumber(value, "endFrequency", prefix, 0, maxFrequency, segment.endFrequency);
    // An end of 0 would make the exponential sweep's ratio 0, and with it the frequency of each
    // frame after the first.
    if (segment.endFrequency <= 0) throw Fault(prefix + "endFrequency: must be above 0");
    if (auto it = value.find("sweep"); it != value.end()) {
        // A value that is not a string compares unequal to both words, so it ends in the same
        // fault as an unknown word.
        if (*it == "exponential") {
            segment.sweep = ToneSweep::Exponential;
        } else if (*it == "linear") {
            segment.sweep = ToneSweep::Linear;
        } else {
            throw Fault(fmt::format("{}sweep: expected \"exponential\" or \"linear\", found {}", prefix,
                                    detail::Excerpt(*it)));
        }
    }
    // Stays empty when absent, which differs from 0: an empty value makes SegmentStarts chain the
    // segment to the previous one.
    if (value.contains("at")) segment.at = NumberValue(value.at("at"), prefix + "at", 0, maxSeconds);
    ReadNumber(value, "volume", prefix, 0, 1, segment.volume);
    ReadNumber(value, "duty", prefix, 0.05f, 0.95f, segment.duty);
    ReadNumber(value, "pan", prefix, -1, 1, segment.pan);
    if (value.contains("lowpass"))
        segment.lowpass = NumberValue(value.at("lowpass"), prefix + "lowpass", 20, maxFrequency);
    if (auto it = value.find("seed"); it != value.end()) {
        // The JSON library stores only whole numbers without a minus sign as unsigned, so -1 and
        // 1.0 are both refused.
        if (!it->is_number_unsigned()) throw Fault(prefix + "seed: expected a whole number of 0 or more");
        segment.seed = it->get<unsigned>();
    }
    if (value.contains("envelope")) {
        const json& envelope = ObjectAt(value, "envelope", prefix);
        std::string inner = prefix + "envelope.";
        RejectUnknownKeys(envelope, inner, {"attack", "decay", "sustain", "release"});
        ReadNumber(envelope, "attack", inner, 0, maxSeconds, segment.envelope.attack);
        ReadNumber(envelope, "decay", inner, 0, maxSeconds, segment.envelope.decay);
        ReadNumber(envelope, "sustain", inner, 0, 1, segment.envelope.sustain);
        ReadNumber(envelope, "release", inner, 0, maxSeconds, segment.envelope.release);
    }
    if (value.contains("arpeggio")) {
        const json& arpeggio = ObjectAt(value, "arpeggio", prefix);
        std::string inner = prefix + "arpeggio.";
        RejectUnknownKeys(arpeggio, inner, {"steps", "stepDuration", "repeat"});
        // A missing list becomes a null value, which fails the array test below and shares its
        // message. The conditional produces a temporary copy that the reference keeps alive to the
        // end of the block.
        const json& steps = arpeggio.contains("steps") ? arpeggio.at("steps") : json();
        if (!steps.is_array() || steps.empty())
            throw Fault(inner + "steps: expected a list of semitone steps");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            segment.arpeggio.steps.push_back(
                NumberValue(steps[i], fmt::format("{}steps[{}]", inner, i), -48, 48));
        }
        ReadNumber(arpeggio, "stepDuration", inner, 0, maxSeconds, segment.arpeggio.stepDuration);
        // MixSegment divides the time by this to find the current step.
        if (segment.arpeggio.stepDuration <= 0) throw Fault(inner + "stepDuration: must be above 0");
        if (auto it = arpeggio.find("repeat"); it != arpeggio.end()) {
            if (!it->is_boolean()) throw Fault(inner + "repeat: expected true or false");
            segment.arpeggio.repeat = it->get<bool>();
        }
        // The highest note of the arpeggio must stay playable too.
        float highest = *std::max_element(segment.arpeggio.steps.begin(), segment.arpeggio.steps.end());
        // Twelve semitones double the frequency: from 10000 Hz a highest step of 12 gives exactly
        // 20000 and passes, while 13 gives about 21189 and is refused. The whole list counts, even
        // steps that the segment is too short to reach.
        float top = std::max(segment.frequency, segment.endFrequency) * std::exp2(highest / 12.0f);
        if (top > maxFrequency)
            throw Fault(fmt::format("{}steps: reach {:.0f} Hz, above {} Hz", inner, top, maxFrequency));
    }
    return segment;
}

// Envelope gain at t seconds into a segment of the given duration.
class EnvelopeShape {
public:
    // Fits the three stages into the duration while keeping their proportions. Attack 0.1, decay
    // 0.1 and release 0.2 in a segment of 0.2 s total 0.4, so the scale is 0.5 and they become
    // 0.05, 0.05 and 0.1. The minimum edges are applied first, so a very short segment can end up
    // with edges below the minimum, but never with zero, which At would divide by.
    EnvelopeShape(const ToneEnvelope& envelope, float duration)
        : sustain(envelope.sustain), duration(duration) {
        attack = std::max(envelope.attack, minEdgeSeconds);
        decay = envelope.decay;
        release = std::max(envelope.release, minEdgeSeconds);
        float total = attack + decay + release;
        if (total > duration) {
            float scale = duration / total;
            attack *= scale;
            decay *= scale;
            release *= scale;
        }
    }

    float At(float t) const {
        float level;
        if (t < attack) {
            // A raised cosine: it leaves zero with zero slope, which is softer on the ear than a ramp.
            level = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / attack);
        } else if (t < attack + decay) {
            // Falls in a straight line from 1 to sustain: with sustain 0.6, halfway through the
            // decay gives 0.8. A decay of 0 never gets here, since the condition above is then
            // false, so there is no division by zero.
            level = 1 + (sustain - 1) * (t - attack) / decay;
        } else {
            level = sustain;
        }
        // The release multiplies whatever level the other stages gave, so it fades correctly even
        // from the middle of the decay.
        float untilEnd = duration - t;
        if (untilEnd < release) {
            // Without the lower bound of 0, a time past the end would make the level rise again,
            // because the cosine is symmetric.
            float fade = std::max(untilEnd, 0.0f) / release;
            level *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * fade);
        }
        return level;
    }

private:
    float attack, decay, sustain, release, duration;
};

// Band-limits the jumps of square and saw waves, so high notes do not alias into a harsh buzz.
float PolyBlep(float phase, float increment) {
    if (increment <= 0) return 0;
    // Just after the jump the correction is -(1 - x)², going from -1 back to 0 within one
    // increment. With phase 0.01 and increment 0.02, x is 0.5 and the result is -0.25.
    if (phase < increment) {
        float x = phase / increment;
        return x + x - x * x - 1;
    }
    // Just before the jump x runs from -1 to 0 and the correction is (x + 1)², growing from 0 to
    // 1. Together the two halves bend a jump from -1 to 1 so that both sides meet at 0.
    if (phase > 1 - increment) {
        float x = (phase - 1) / increment;
        return x * x + x + x + 1;
    }
    return 0;
}

class NoiseSource {
public:
    explicit NoiseSource(unsigned seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        // Shifts and xors turn 0 into 0 again, so a zero state would repeat the same value
        // forever.
        if (state == 0) state = 1;
    }
    float Next() {
        // xorshift32: cheap, and the same seed always gives the same sound.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The divisor is half the 32-bit range, which maps the state to about -1..1, with
        // 2147483648 landing on 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// Adds one segment into out without clearing anything, which is what lets segments overlap. Each
// frame goes through the same chain: frequency, waveform, low-pass, envelope, pan.
void MixSegment(const ToneSegment& segment, float startSeconds, float gain, int sampleRate,
                std::vector<float>& out) {
    const auto frames = static_cast<std::int64_t>(out.size() / 2);
    const auto first = static_cast<std::int64_t>(std::lround(startSeconds * sampleRate));
    const auto count = static_cast<std::int64_t>(std::lround(segment.duration * sampleRate));
    const EnvelopeShape envelope(segment.envelope, segment.duration);
    // Panning only turns down the far side: pan 0.5 gives left 0.5 and right 1, and pan 0 leaves
    // both at full.
    const float left = std::min(1.0f, 1.0f - segment.pan) * segment.volume * gain;
    const float right = std::min(1.0f, 1.0f + segment.pan) * segment.volume * gain;
    const float ratio = segment.endFrequency / segment.frequency;
    float lowpassAlpha = 1;
    if (segment.lowpass) {
        // How far the filter moves towards its input per frame. A cutoff of 3000 Hz at a sample
        // rate of 48000 gives 1 - exp(-0.393), about 0.32; a higher cutoff comes closer to 1,
        // which means no filtering.
        lowpassAlpha =
            1 - std::exp(-2 * std::numbers::pi_v<float> * *segment.lowpass / static_cast<float>(sampleRate));
    }
    NoiseSource noise(segment.seed);
    // Drawn before the loop so that the first noise period already has a value to hold.
    float held = noise.Next();
    float filtered = 0;
    // Position within the current wave cycle, from 0 up to but not including 1. It is summed over
    // up to hundreds of thousands of frames, so it is a double to keep the rounding error from
    // building up.
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t frame = first + i;
        // Reached when an explicit length cuts the mix before the segment is over.
        if (frame >= frames) break;
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float progress = t / segment.duration;
        // Halfway from 440 to 880 Hz, the linear sweep is at 660, while the exponential one is at
        // about 622, an equal musical distance from both ends.
        float frequency = segment.sweep == ToneSweep::Linear
                              ? segment.frequency + (segment.endFrequency - segment.frequency) * progress
                              : segment.frequency * std::pow(ratio, progress);
        const auto& steps = segment.arpeggio.steps;
        if (!steps.empty()) {
            // With steps 0, 4, 7 of 0.05 s each, t = 0.16 gives index 3: repeating wraps it to
            // step 0, otherwise it is held at index 2. The step then scales the swept frequency,
            // so sweep and arpeggio combine.
            auto index = static_cast<std::size_t>(t / segment.arpeggio.stepDuration);
            index = segment.arpeggio.repeat ? index % steps.size() : std::min(index, steps.size() - 1);
            frequency *= std::exp2(steps[index] / 12.0f);
        }
        // Capped at one cycle per frame, so that the single subtraction after the switch is enough
        // to bring the phase back under 1.
        const float increment = std::min(frequency / static_cast<float>(sampleRate), 1.0f);
        const auto p = static_cast<float>(phase);
        float sample = 0;
        switch (segment.wave) {
            case ToneWave::Sine: sample = std::sin(2 * std::numbers::pi_v<float> * p); break;
            case ToneWave::Square: {
                sample = p < segment.duty ? 1.0f : -1.0f;
                // A square has two jumps, each needing its own correction: upwards at phase 0 and
                // downwards at duty. For the second, the phase is shifted so that duty becomes 0;
                // with p = 0.2 and duty 0.5, shifted is 0.7.
                sample += PolyBlep(p, increment);
                float shifted = p - segment.duty;
                if (shifted < 0) shifted += 1;
                sample -= PolyBlep(shifted, increment);
                break;
            }
            // Runs from -1 at phase 0 up to 1 at 0.5 and back. It has corners but no jumps, so it
            // goes without PolyBlep.
            case ToneWave::Triangle: sample = 1 - 4 * std::fabs(p - 0.5f); break;
            // The correction is subtracted because the saw drops from 1 to -1 where the phase
            // wraps.
            case ToneWave::Saw: sample = 2 * p - 1 - PolyBlep(p, increment); break;
            case ToneWave::Noise: sample = held; break;
        }
        phase += increment;
        if (phase >= 1) {
            phase -= 1;
            // The held value changes only when the phase wraps, so the frequency sets how many
            // values are drawn per second, with at most one per frame.
            if (segment.wave == ToneWave::Noise) held = noise.Next();
        }
        if (segment.lowpass) {
            filtered += lowpassAlpha * (sample - filtered);
            sample = filtered;
        }
        // Applied after the filter, so the fade also covers the filter's lagging tail and the
        // segment still ends in silence.
        sample *= envelope.At(t);
        // Frames before the start of the buffer are not written, but phase, noise and filter have
        // already advanced, so the audible part continues from the right point.
        if (frame < 0) continue;
        out[static_cast<std::size_t>(frame) * 2] += sample * left;
        out[static_cast<std::size_t>(frame) * 2 + 1] += sample * right;
    }
}

// A segment without its own start follows the one before it in the list, not the latest end so
// far. If the first lasts 0.2 s and the second starts at 0.1 for 0.05 s, a third without "at"
// starts at 0.15, while the first still sounds.
std::vector<float> SegmentStarts(const ToneDescription& description) {
    std::vector<float> starts;
    float previousEnd = 0;
    for (const auto& segment : description.segments) {
        float start = segment.at.value_or(previousEnd);
        starts.push_back(start);
        previousEnd = start + segment.duration;
    }
    return starts;
}

}  // namespace

std::optional<ToneDescription> ToneDescription::Parse(std::string_view jsonText, std::string& error) {
    try {
        json root = ParseSettingsText(jsonText);
        if (!root.is_object()) throw Fault(fmt::format("expected an object, found {}", root.type_name()));
        RejectUnknownKeys(root, "", {"volume", "length", "segments"});
        ToneDescription description;
        ReadNumber(root, "volume", "", 0, 1, description.volume);
        if (root.contains("length")) {
            description.length = NumberValue(root.at("length"), "length", 0, maxSeconds);
            if (*description.length <= 0) throw Fault("length: must be above 0");
        }
        const json& segments = root.contains("segments") ? root.at("segments") : json();
        if (!segments.is_array() || segments.empty())
            throw Fault("segments: expected a list of one or more segments");
        for (std::size_t i = 0; i < segments.size(); ++i) {
            description.segments.push_back(ParseSegment(segments[i], fmt::format("segments[{}]", i)));
        }
        // An explicit length was already limited above, so this catches lengths that come from the
        // segments, such as two of 6 s in a row.
        if (description.Length() > maxSeconds) {
            throw Fault(
                fmt::format("the tone lasts {:.2f} s, longer than {} s", description.Length(), maxSeconds));
        }
        // Cleared only on success, so a message from an earlier call does not outlive a good
        // parse.
        error.clear();
        return description;
    } catch (const Fault& fault) {
        // Fault is itself a std::exception; the second handler takes what other code throws, such
        // as the JSON library's errors.
        error = fault.what();
    } catch (const std::exception& other) {
        error = other.what();
    }
    return std::nullopt;
}

float ToneDescription::Length() const {
    if (length) return *length;
    // Takes the maximum over all segments, since an early long one can outlast those listed after
    // it.
    float end = 0;
    auto starts = SegmentStarts(*this);
    for (std::size_t i = 0; i < segments.size(); ++i) end = std::max(end, starts[i] + segments[i].duration);
    return end;
}

// SynthesizeTone sizes its buffer with this same function, so a count obtained here matches the
// samples it returns. For example, 0.2 s at 48000 gives 9600 frames, or 19200 floats.
std::size_t ToneFrames(const ToneDescription& description, int sampleRate) {
    return static_cast<std::size_t>(std::lround(description.Length() * static_cast<float>(sampleRate)));
}

std::vector<float> SynthesizeTone(const ToneDescription& description, int sampleRate) {
    std::vector<float> out(ToneFrames(description, sampleRate) * 2, 0.0f);
    auto starts = SegmentStarts(description);
    for (std::size_t i = 0; i < description.segments.size(); ++i) {
        MixSegment(description.segments[i], starts[i], description.volume, sampleRate, out);
    }
    return out;
}

}  // namespace engine
