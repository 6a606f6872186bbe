/*
 * Checks the JSON tone descriptions twice over: the game's own files against a table of lengths
 * and volumes, and small files written to a temporary folder against the loading rules.
 * AudioClip::Load hands out cached pointers and Resources holds one static root, so tests clear
 * the cache or set the root before loading. Loading settles the length only; samples are made when
 * Data is first asked for, which here mostly happens through Peak.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/detail/Mixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Largest absolute sample in the frames from fromFrame up to, not including, toFrame. Data holds
// left and right in turn, so frames 0 to 10 are floats 0 to 19. An end past the data is cut back
// to it, and an empty range gives 0. Reading Data also sets off the synthesis of a clip not used
// before.
float Peak(const AudioClip& clip, std::size_t fromFrame, std::size_t toFrame) {
    const auto& data = clip.Data();
    float peak = 0;
    for (std::size_t i = fromFrame * 2; i < std::min(data.size(), toFrame * 2); ++i)
        peak = std::max(peak, std::fabs(data[i]));
    return peak;
}

// The game's sounds, how long each lasts (seconds) and the volume the game plays it at.
struct GameSound {
    float seconds;
    float volume;
};
// Keys are file names without extension. A sound added to or removed from the Audios folder needs
// the same change here.
const std::map<std::string, GameSound> gameSounds = {
    {"Acceleration", {0.38f, 1}}, {"Cloud", {0.32f, 0.75f}}, {"Collision", {0.1f, 0.2f}},
    {"Drop", {0.55f, 1}},         {"Fever", {0.5f, 0.5f}},   {"Needle", {0.32f, 1}},
    {"PowerUp", {0.6f, 1}},       {"Spin", {0.3f, 0.5f}},    {"Spring1", {0.2f, 0.8f}},
    {"Spring2", {0.2f, 0.8f}},    {"Spring3", {0.2f, 0.8f}}, {"Spring4", {0.2f, 0.8f}},
    {"Spring5", {0.2f, 0.8f}},    {"Spring6", {0.2f, 0.8f}}, {"Star", {0.27f, 0.05f}},
    {"ClearLoop", {2.0f, 0.05f}},
};

TEST(GameSounds, EveryToneDescriptionLoadsCleanlyWithItsLength) {
    Resources::SetRoot({});
    // A clip cached by an earlier test would load without being parsed, and so without the
    // messages looked for below.
    AudioClip::ClearCache();
    std::map<std::string, float> found;
    for (const auto& entry : fs::directory_iterator(Resources::Root() / "Audios")) {
        if (entry.path().extension() == ".json") found[entry.path().stem().string()] = 0;
    }
    // Equal counts alone would miss a renamed file; the loop then catches it, since the name in
    // the table no longer loads.
    EXPECT_EQ(found.size(), gameSounds.size()) << "a description without an entry here, or the reverse";
    for (const auto& [name, sound] : gameSounds) {
        SCOPED_TRACE(name);
        // A new capture for each clip, so that a message is blamed on the right one.
        LogCapture capture;
        AudioClip* clip = AudioClip::Load("Audios/" + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(capture.Entries().size(), 0u)
            << (capture.Entries().empty() ? "" : capture.Entries()[0].message);
        EXPECT_EQ(clip->name(), name);
        EXPECT_NEAR(clip->length(), sound.seconds, 1e-3f);
        std::size_t frames = static_cast<std::size_t>(clip->samples());
        // Whole-number division: 44100 / 1000 gives 44 frames.
        std::size_t edge = AudioClip::sampleRate / 1000;  // 1 ms
        EXPECT_LE(Peak(*clip, 0, frames), 1.0f);
        // The clips are drawn to sit together at the volumes they are played at; the mixer brings them up.
        const float heard = Peak(*clip, 0, frames) * sound.volume * Mixer::masterGain;
        EXPECT_GT(heard, 0.2f) << "audible";
        EXPECT_LT(heard, 0.6f) << "not so loud that one effect needs the limiter";
        EXPECT_LT(Peak(*clip, 0, edge), 0.1f) << "starts softly";
        // The subtraction is unsigned and needs a clip of at least 44 frames; the shortest in the
        // table, 0.1 s, has 4410.
        EXPECT_LT(Peak(*clip, frames - edge, frames), 0.05f) << "ends softly (and loops without a click)";
    }
}

TEST(GameSounds, SpringsRiseWithTheirNumber) {
    Resources::SetRoot({});
    // The strongest pitch of each spring, by counting zero crossings of its first 0.1 s.
    int previous = 0;
    for (int i = 1; i <= 6; ++i) {
        AudioClip* clip = AudioClip::Load("Audios/Spring" + std::to_string(i));
        ASSERT_NE(clip, nullptr);
        int crossings = 0;
        const auto& data = clip->Data();
        // Starts at 1 because each frame is compared with the one before. It reads 4410 frames of
        // the left channel, within the 0.2 s that each spring lasts.
        for (std::size_t frame = 1; frame < AudioClip::sampleRate / 10; ++frame) {
            // Only upward crossings count, so one cycle adds one: 440 Hz would give about 44 in
            // 0.1 s. Neighbouring springs must differ by at least one such cycle.
            if (data[(frame - 1) * 2] < 0 && data[frame * 2] >= 0) ++crossings;
        }
        EXPECT_GT(crossings, previous) << "Spring" << i;
        previous = crossings;
    }
}

// Points Resources at a temporary folder for one test, so that each test sees only the files it
// writes.
class ClipLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "Audios");
        Resources::SetRoot(folder.Path());
        // The cache goes by path, and the same path may have meant another file in the test
        // before.
        AudioClip::ClearCache();
    }
    void TearDown() override {
        AudioClip::ClearCache();
        Resources::SetRoot({});
    }
    void Write(const std::string& name, const std::string& text) {
        engine::testing::WriteFile(folder / "Audios" / (name + ".json"), text);
    }
    // Destroyed after TearDown, so Resources has already let go of the path by then.
    engine::testing::TempFolder folder;
};

TEST_F(ClipLoadTest, LoadsOnceAndCachesByPath) {
    Write("Beep", R"({"segments":[{"wave":"sine","frequency":440,"duration":0.25}]})");
    AudioClip* clip = AudioClip::Load("Audios/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Beep");
    // 44100 / 4 = 11025: samples() counts frames, not the floats of both channels.
    EXPECT_EQ(clip->samples(), AudioClip::sampleRate / 4);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(AudioClip::Load("Audios/Beep"), clip);
    // Both spellings must lead to one cache entry, or the clip would exist twice.
    EXPECT_EQ(AudioClip::Load("Audios/Beep.json"), clip) << "the extension may be given";
}

TEST_F(ClipLoadTest, AMissingClipIsNotCachedSoALaterLoadFindsIt) {
    LogCapture capture;
    // Null without a message, and the failure must not be remembered, or the second load below
    // would still find nothing.
    EXPECT_EQ(AudioClip::Load("Audios/Late"), nullptr);
    EXPECT_EQ(capture.Entries().size(), 0u) << "a missing clip is the caller's to report";
    Write("Late", R"({"segments":[{"wave":"sine","frequency":440,"duration":0.1}]})");
    EXPECT_NE(AudioClip::Load("Audios/Late"), nullptr);
}

TEST_F(ClipLoadTest, AMalformedFileGivesOneLineNamingItAndSilence) {
    // The segment has no duration, so no length can be worked out. The caller still gets a clip, a
    // silent one of fallbackSeconds, and need not handle null.
    Write("Broken", R"({"segments":[{"wave":"sine","frequency":440}]})");
    LogCapture capture;
    AudioClip* clip = AudioClip::Load("Audios/Broken");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Broken.json"), 1);
    EXPECT_FLOAT_EQ(clip->length(), AudioClip::fallbackSeconds);
    EXPECT_EQ(Peak(*clip, 0, static_cast<std::size_t>(clip->samples())), 0.0f);
    AudioClip::Load("Audios/Broken");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "the faulty clip is cached: reported once";
}

TEST_F(ClipLoadTest, SamplesAreSynthesisedOnFirstUseAndAClippingMixIsSaidThen) {
    // "at":0 lays the second tone over the first instead of after it. Two equal sines at full
    // volume add up to a peak near 2, and the clip lasts 0.2 s, not 0.4.
    Write("Loud", R"({"segments":[{"wave":"sine","frequency":300,"duration":0.2,"volume":1},
                                  {"wave":"sine","frequency":300,"duration":0.2,"volume":1,"at":0}]})");
    LogCapture capture;
    AudioClip* clip = AudioClip::Load("Audios/Loud");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), AudioClip::sampleRate / 5) << "the length is known before any sample";
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "nothing synthesised yet, so nothing to say";
    // The first read of the samples, and with it the moment the warning is due. The peak then has
    // to lie between 0.9 and 1: held to the limit, not silenced.
    const float peak = Peak(*clip, 0, static_cast<std::size_t>(clip->samples()));
    EXPECT_EQ(clip->Data().size(), static_cast<std::size_t>(clip->samples()) * 2);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "would clip"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Loud.json"), 1);
    Peak(*clip, 0, 10);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "synthesised once";
}

TEST_F(ClipLoadTest, PathsLeavingTheResourceFolderAreRefused) {
    LogCapture capture;
    // Null as for a missing clip, but with a warning, since the path itself is at fault.
    EXPECT_EQ(AudioClip::Load("../Audios/Beep"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

}  // namespace
