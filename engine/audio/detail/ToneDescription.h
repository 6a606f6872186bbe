// ToneDescription: a short synthesised sound, written as JSON under resources/Audios/<Name>.json, so the
// game's sounds need no recorded files. A description is a list of segments mixed together:
//
//   {
//     "volume": 0.8,                   // overall gain, 0..1 (default 1)
//     "length": 2.0,                   // optional: the clip's length in seconds (pads or cuts the mix)
//     "segments": [
//       { "wave": "sine",              // sine, square, triangle, saw or noise
//         "frequency": 440,            // Hz at the segment's start (noise: how often a new value is drawn)
//         "endFrequency": 880,         // Hz at its end (default: no sweep)
//         "sweep": "exponential",      // or "linear": how the frequency moves between the two
//         "duration": 0.2,             // seconds
//         "at": 0.0,                   // start in seconds; absent: where the previous segment ended
//         "volume": 0.5,               // 0..1 (default 0.5)
//         "envelope": { "attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.08 },
//         "arpeggio": { "steps": [0, 4, 7], "stepDuration": 0.05, "repeat": true },  // semitones
//         "duty": 0.5,                 // square only, 0.05..0.95
//         "pan": 0.0,                  // -1 left .. 1 right
//         "lowpass": 3000,             // optional one-pole low-pass cutoff, Hz
//         "seed": 1 }                  // noise only: the same seed gives the same noise
//     ]
//   }
//
// The envelope rises to full over attack, falls to the sustain level over decay and fades to silence
// over the last release seconds of the segment; when attack + decay + release exceed the duration they
// are shortened in proportion. Attack and release are at least 2 ms, so no segment starts or ends
// with a click.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ToneWave { Sine, Square, Triangle, Saw, Noise };
enum class ToneSweep { Exponential, Linear };

struct ToneEnvelope {
    float attack = 0.005f;  // seconds
    float decay = 0;        // seconds
    float sustain = 1;      // level 0..1
    float release = 0.02f;  // seconds
};

struct ToneArpeggio {
    std::vector<float> steps;  // semitones above the swept frequency, one per step
    float stepDuration = 0.05f;
    bool repeat = true;  // false: the last step holds to the end of the segment
};

struct ToneSegment {
    ToneWave wave = ToneWave::Sine;
    float frequency = 440;
    float endFrequency = 440;
    ToneSweep sweep = ToneSweep::Exponential;
    float duration = 0.1f;
    std::optional<float> at;
    float volume = 0.5f;
    ToneEnvelope envelope;
    ToneArpeggio arpeggio;
    float duty = 0.5f;
    float pan = 0;
    std::optional<float> lowpass;
    unsigned seed = 1;
};

struct ToneDescription {
    float volume = 1;
    std::optional<float> length;
    std::vector<ToneSegment> segments;

    // Reads a description from JSON text. On a fault returns nothing and sets error to one line that
    // names the field ("segments[1].wave: unknown waveform \"sqare\""). Unknown fields are faults too,
    // so a misspelt "atack" is reported instead of silently ignored.
    static std::optional<ToneDescription> Parse(std::string_view jsonText, std::string& error);

    // Seconds from the start to the end of the last segment, or the explicit length.
    float Length() const;
};

// How many sample frames SynthesizeTone makes of the description at sampleRate.
std::size_t ToneFrames(const ToneDescription& description, int sampleRate);

// The mixed sound as interleaved stereo floats (left, right, left, ...) at sampleRate. Values beyond
// -1..1 are possible when the volumes add up too much; the caller decides what to do about that.
std::vector<float> SynthesizeTone(const ToneDescription& description, int sampleRate);

}  // namespace engine
