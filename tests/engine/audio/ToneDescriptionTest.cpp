/*
 * Checks tone descriptions from JSON text to finished samples. The synthesis tests parse a text,
 * render it and measure the left channel: upward zero crossings stand in for pitch and peaks for
 * loudness, so no reference recording is needed. The fault tests go through
 * AudioClip::FromToneDescription instead, where a bad text yields a warning and a silent clip in
 * place of an error to handle. The measuring helpers take times in seconds and turn them into
 * sample positions with the clip rate.
 */
#include "engine/audio/detail/ToneDescription.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int rate = AudioClip::sampleRate;

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. After a
// failed parse the test goes on with a default description, and the parser's message shows the
// reason.
ToneDescription ParseOrFail(const std::string& text) {
    std::string error;
    auto description = ToneDescription::Parse(text, error);
    EXPECT_TRUE(description) << error;
    return description.value_or(ToneDescription{});
}

// Left channel of an interleaved stereo buffer.
std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// Upward zero crossings between two times: the frequency times the window's length.
int RisingCrossings(const std::vector<float>& mono, float fromSeconds, float toSeconds) {
    auto from = static_cast<std::size_t>(fromSeconds * rate);
    auto to = std::min(mono.size(), static_cast<std::size_t>(toSeconds * rate));
    int crossings = 0;
    // Starts at 1 or later because each step looks back at the sample before it.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
        // Zero counts as the upper side only, so a wave that lands exactly on it (-0.1, 0, 0.1) is
        // counted once, not twice.
        if (mono[i - 1] < 0 && mono[i] >= 0) ++crossings;
    }
    return crossings;
}

// The end is clamped to the buffer, so a window wholly past the end gives 0 instead of reading out
// of bounds.
float PeakBetween(const std::vector<float>& mono, float fromSeconds, float toSeconds) {
    auto from = static_cast<std::size_t>(fromSeconds * rate);
    auto to = std::min(mono.size(), static_cast<std::size_t>(toSeconds * rate));
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(mono[i]));
    return peak;
}

std::vector<float> Render(const std::string& text) { return Left(SynthesizeTone(ParseOrFail(text), rate)); }

TEST(ToneSynthesis, WaveformsKeepTheirPitch) {
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        auto mono = Render(std::string(R"({"segments":[{"wave":")") + wave +
                           R"(","frequency":1000,"duration":0.5,"volume":0.5}]})");
        // 1000 Hz over the 0.3 s window makes 300 crossings. The window keeps clear of both ends,
        // where the envelope fades the sound.
        EXPECT_NEAR(RisingCrossings(mono, 0.1f, 0.4f), 300, 2) << wave;
        EXPECT_NEAR(PeakBetween(mono, 0.1f, 0.4f), 0.5f, 0.06f) << wave << ": volume is the wave's amplitude";
    }
}

TEST(ToneSynthesis, SweepsMoveTheFrequencyAlongTheirCurve) {
    // Halfway through a 200 -> 800 Hz sweep: 500 Hz in a straight line, 400 Hz (the geometric mean)
    // on the exponential curve that sounds even to the ear.
    struct Case {
        const char* sweep;
        int crossingsMid;
    } cases[] = {{"linear", 50}, {"exponential", 40}};
    for (auto c : cases) {
        auto mono = Render(std::string(R"({"segments":[{"wave":"sine","frequency":200,"endFrequency":800,)") +
                           R"("sweep":")" + c.sweep + R"(","duration":1}]})");
        // The window is 0.1 s wide around the middle, so 500 Hz gives 50 crossings and 400 Hz
        // gives 40.
        EXPECT_NEAR(RisingCrossings(mono, 0.45f, 0.55f), c.crossingsMid, 2) << c.sweep;
        // In the first tenth the straight line climbs from 200 to 260 Hz, on average 230, hence 23
        // crossings. The exponential curve reaches about 230 Hz and averages 214, hence 21. In the
        // last tenth the averages are 770 and about 747 Hz.
        EXPECT_NEAR(RisingCrossings(mono, 0.0f, 0.1f), c.sweep[0] == 'l' ? 23 : 21, 2) << c.sweep;
        EXPECT_NEAR(RisingCrossings(mono, 0.9f, 1.0f), c.sweep[0] == 'l' ? 77 : 75, 2) << c.sweep;
    }
}

TEST(ToneSynthesis, ArpeggioStepsBySemitonesAndRepeatsOrHolds) {
    // The text stops inside the arpeggio object, so each variant has to close it, adding its own
    // fields first. Twelve semitones are an octave: 440 Hz becomes 880, or 88 crossings in a step
    // of 0.1 s.
    const std::string head =
        R"({"segments":[{"wave":"sine","frequency":440,"duration":0.4,"arpeggio":{"steps":[0,12],"stepDuration":0.1)";
    auto repeating = Render(head + "}}]}");
    auto holding = Render(head + R"(,"repeat":false}}]})");
    EXPECT_NEAR(RisingCrossings(repeating, 0.0f, 0.1f), 44, 1);
    EXPECT_NEAR(RisingCrossings(repeating, 0.1f, 0.2f), 88, 1);
    EXPECT_NEAR(RisingCrossings(repeating, 0.2f, 0.3f), 44, 1) << "the steps start over";
    EXPECT_NEAR(RisingCrossings(holding, 0.2f, 0.3f), 88, 1) << "the last step holds";
    EXPECT_NEAR(RisingCrossings(holding, 0.3f, 0.4f), 88, 1);
}

TEST(ToneSynthesis, EnvelopeRisesDecaysToSustainAndFadesOut) {
    auto mono = Render(R"({"segments":[{"wave":"sine","frequency":500,"duration":1,"volume":0.8,
        "envelope":{"attack":0.1,"decay":0.1,"sustain":0.5,"release":0.2}}]})");
    EXPECT_EQ(mono.front(), 0.0f);
    // A straight-line attack would already peak close to 0.15 here, almost a fifth of 0.8, so this
    // bound also demands a curve that starts more gently than a line.
    EXPECT_LT(PeakBetween(mono, 0.0f, 0.02f), 0.1f) << "soft attack";
    EXPECT_NEAR(PeakBetween(mono, 0.09f, 0.11f), 0.8f, 0.02f) << "full level at the end of the attack";
    // 0.8 * 0.5 = 0.4. The window lies between the end of the decay at 0.2 s and the start of the
    // release at 0.8 s.
    EXPECT_NEAR(PeakBetween(mono, 0.3f, 0.7f), 0.4f, 0.01f) << "sustain is a fraction of the volume";
    EXPECT_LT(PeakBetween(mono, 0.99f, 1.0f), 0.01f) << "released to silence";
}

TEST(ToneSynthesis, TooShortSegmentsStillStartAndEndWithoutAClick) {
    // Attack and release of 0 are raised to 2 ms; and they are squeezed into a segment too short for them.
    for (const char* envelope :
         {R"({"attack":0,"release":0})", R"({"attack":0.5,"decay":0.5,"release":0.5})"}) {
        // The second envelope asks for 1.5 s of stages in a segment of 0.05 s. An ideal square
        // wave never rests near zero, so quiet first and last samples have to come from the fades.
        auto mono = Render(
            std::string(
                R"({"segments":[{"wave":"square","frequency":300,"duration":0.05,"volume":1,"envelope":)") +
            envelope + "}]}");
        // This must stop the test on failure, because the lines below index into the buffer and
        // read its last sample.
        ASSERT_EQ(mono.size(), static_cast<std::size_t>(0.05 * rate));
        EXPECT_LT(std::fabs(mono[1]), 0.05f) << envelope;
        EXPECT_LT(std::fabs(mono.back()), 0.05f) << envelope;
        EXPECT_GT(PeakBetween(mono, 0.0f, 0.05f), 0.3f) << envelope << ": still audible";
    }
}

TEST(ToneSynthesis, SegmentsFollowEachOtherUnlessPlacedAndLengthCanPadOrCut) {
    struct Case {
        const char* text;
        float seconds;
    } cases[] = {
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1},{"wave":"sine","frequency":400,"duration":0.2}]})",
         0.3f},
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1},{"wave":"sine","frequency":400,"duration":0.2,"at":0}]})",
         0.2f},
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1,"at":0.5},{"wave":"sine","frequency":400,"duration":0.1}]})",
         0.7f},
        {R"({"length":2,"segments":[{"wave":"sine","frequency":300,"duration":0.1}]})", 2.0f},
        {R"({"length":0.05,"segments":[{"wave":"sine","frequency":300,"duration":0.1}]})", 0.05f},
    };
    // Unplaced segments queue up: 0.1 + 0.2 = 0.3 s. With "at" 0 the second overlaps the first,
    // and the longer one sets the length, 0.2 s. In the third case the unplaced segment follows
    // the end of the placed one: 0.5 + 0.1 + 0.1 = 0.7 s. An explicit length overrides the sum in
    // both directions.
    for (auto c : cases) {
        auto description = ParseOrFail(c.text);
        EXPECT_FLOAT_EQ(description.Length(), c.seconds) << c.text;
        // Two samples per frame, as the buffer is interleaved stereo.
        EXPECT_EQ(SynthesizeTone(description, rate).size(),
                  static_cast<std::size_t>(std::lround(c.seconds * rate)) * 2)
            << c.text;
    }
    // The second segment of the sequence starts after the first.
    auto mono = Render(cases[0].text);
    // 300 Hz for 0.1 s gives 30 crossings, then 400 Hz for 0.2 s gives 80.
    EXPECT_NEAR(RisingCrossings(mono, 0.0f, 0.1f), 30, 1);
    EXPECT_NEAR(RisingCrossings(mono, 0.1f, 0.3f), 80, 1);
}

TEST(ToneSynthesis, PanMovesTheSoundBetweenChannels) {
    auto stereo = SynthesizeTone(
        ParseOrFail(R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1,"volume":0.5,"pan":-1}]})"),
        rate);
    float left = 0, right = 0;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        left = std::max(left, std::fabs(stereo[i]));
        right = std::max(right, std::fabs(stereo[i + 1]));
    }
    // Full left pan keeps the volume of 0.5 as it is, neither halved nor boosted, and the right
    // side is exactly zero.
    EXPECT_NEAR(left, 0.5f, 0.01f);
    EXPECT_EQ(right, 0.0f);
}

TEST(ToneSynthesis, NoiseIsRepeatableBySeedAndDarkenedByLowpass) {
    // The extra text is spliced in right after the volume, so it must be empty or begin with a
    // comma.
    auto noise = [](const char* extra) {
        return Render(
            std::string(R"({"segments":[{"wave":"noise","frequency":20000,"duration":0.2,"volume":0.5)") +
            extra + "}]}");
    };
    EXPECT_EQ(noise(R"(,"seed":4)"), noise(R"(,"seed":4)"));
    EXPECT_NE(noise(R"(,"seed":4)"), noise(R"(,"seed":5)"));
    // A low-pass leaves far fewer zero crossings: the high frequencies are gone.
    EXPECT_LT(RisingCrossings(noise(R"(,"lowpass":300)"), 0.0f, 0.2f) * 2,
              RisingCrossings(noise(""), 0.0f, 0.2f));
}

TEST(ToneDescriptionFaults, EachGivesOneWarningAndAShortSilentClip) {
    // Some rows hold values that are fine one by one and fail only together: 40 semitones above
    // 3000 Hz is about 30.2 kHz, and two segments of 6 s make 12 s.
    struct Case {
        const char* text;
        const char* fault;  // a fragment of the log line
    } cases[] = {
        {"{\"segments\": [", "not valid JSON"},
        {"[1, 2]", "expected an object"},
        {"{}", "segments"},
        {R"({"segments":[]})", "segments"},
        {R"({"segments":[{"wave":"sqare","frequency":300,"duration":0.1}]})",
         "segments[0].wave: unknown waveform \"sqare\""},
        {R"({"segments":[{"wave":"sine","frequency":300}]})", "segments[0].duration: missing"},
        {R"({"segments":[{"wave":"sine","frequency":-5,"duration":0.1}]})", "segments[0].frequency"},
        {R"({"segments":[{"wave":"sine","frequency":"high","duration":0.1}]})", "expected a number"},
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":0}]})", "duration: must be above 0"},
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1,"envelope":{"atack":0.1}}]})",
         "envelope.atack: unknown field"},
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1,"volume":2}]})", "segments[0].volume"},
        {R"({"segments":[{"wave":"sine","frequency":3000,"duration":0.1,"arpeggio":{"steps":[40]}}]})",
         "arpeggio.steps"},
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1,"sweep":"log"}]})", "sweep"},
        {R"({"segments":[{"wave":"sine","frequency":300,"duration":6},{"wave":"sine","frequency":300,"duration":6}]})",
         "longer than"},
        {R"({"length":-1,"segments":[{"wave":"sine","frequency":300,"duration":0.1}]})", "length"},
        {R"({"segmnets":[]})", "segmnets: unknown field"},
    };
    const std::string deep = R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1,"sweep":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}]}";
    // Wrong in the same place as the deep text but nested only two levels, so it gets past the
    // nesting check and must be reported as a bad sweep.
    const std::string deepSweep =
        R"({"segments":[{"wave":"sine","frequency":300,"duration":0.1,"sweep":[[1]]}]})";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The cases keep bare pointers, so both strings must outlive the list.
    all.push_back({deep.c_str(), "nested"});  // refused before it can overflow the stack
    all.push_back({deepSweep.c_str(), "sweep"});
    for (auto c : all) {
        // A new capture for each text starts the counts at zero. One warning in total, and one for
        // each fragment, means that a single line carries both the fault and the clip's name.
        LogCapture capture;
        auto clip = AudioClip::FromToneDescription("Probe", c.text);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << c.text;
        EXPECT_EQ(capture.Count(LogLevel::Warning, c.fault), 1) << c.text;
        EXPECT_EQ(capture.Count(LogLevel::Warning, "'Probe'"), 1) << "the line names the clip: " << c.text;
        EXPECT_FLOAT_EQ(clip->length(), AudioClip::fallbackSeconds) << c.text;
        EXPECT_TRUE(std::all_of(clip->Data().begin(), clip->Data().end(), [](float s) { return s == 0; }))
            << c.text;
    }
}

TEST(ToneDescriptionFaults, AMixThatWouldClipIsScaledDownWithAWarning) {
    LogCapture capture;
    // Both segments start at 0 with the same frequency and full volume, so their peaks coincide
    // and the raw sum reaches about 2.
    auto clip = AudioClip::FromToneDescription(
        "Loud", R"({"segments":[{"wave":"sine","frequency":300,"duration":0.2,"volume":1},
                                {"wave":"sine","frequency":300,"duration":0.2,"volume":1,"at":0}]})");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "would clip"), 1);
    float peak = 0;
    for (float sample : clip->Data()) peak = std::max(peak, std::fabs(sample));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f) << "scaled to just under full scale, not to silence";
}

}  // namespace
