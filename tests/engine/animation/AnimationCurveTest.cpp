/*
 * Checks keyframe curves first as plain objects, then as read from and written to JSON. Curves are
 * compared mostly by evaluating them at chosen times within 1e-5, so the tests pin the shape a
 * curve takes rather than how it is stored. The JSON tests share that sampling helper. The last
 * one goes through the settings reader, to see that a refused curve names the faulty key and
 * leaves the field's default in place.
 */
#include "engine/animation/AnimationCurve.h"

#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurveJson.h"
#include "engine/resources/SettingsJson.h"

using namespace engine;

namespace {

struct Sample {
    float time;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, const char* label) {
    for (auto s : samples) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << label << " at t=" << s.time;
}

}  // namespace

TEST(AnimationCurveTest, EvaluatesHermiteBetweenKeysAndClampsBeyond) {
    // Values worked out by hand from the Hermite basis: h00 p0 + h10 dt m0 + h01 p1 + h11 dt m1.
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {2, 4}, {3, 4}},
                  "linear");
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}},
                  "ease in-out");
    ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-5, 3}, {0.5f, 3}, {9, 3}}, "constant");
    // Keys list time, value, in tangent, out tangent. Halfway, h01 gives 0.5 and h10 gives 0.125,
    // so the out tangent of 1 makes 0.625; dropped, or swapped with the in tangent, it would give
    // 0.5.
    ExpectSamples(AnimationCurve({{0, 0, 0, 1}, {1, 1, 0, 0}}), {{0.5f, 0.625f}}, "out tangent 1");
    // A segment longer than 1: tangents are per unit of time, so they scale with the segment.
    ExpectSamples(AnimationCurve({{1, 2, 0, 2}, {3, 0, -1, 0}}), {{0, 2}, {2, 1.75f}, {4, 0}},
                  "two-second segment");
    // Keys out of order are sorted; the right segment is found among several.
    AnimationCurve peak({{2, 0, -10, -10}, {0, 0, 10, 10}, {1, 10, 0, 0}});
    // Both half-way points are 0.5 * 10 from the peak plus 0.125 * 10 from the outer key's
    // tangent, 6.25.
    ExpectSamples(peak, {{1, 10}, {0.5f, 6.25f}, {1.5f, 6.25f}}, "three keys");
    EXPECT_EQ(peak[0].time, 0);
    EXPECT_EQ(peak[2].time, 2);
}

TEST(AnimationCurveTest, EdgeCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    ExpectSamples(AnimationCurve({{0.5f, 7}}), {{0, 7}, {0.5f, 7}, {1, 7}}, "one key");
    const float step = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the left value right up to the next key, with no blending:
    // still 1 at 0.99, then 5 at exactly 1.
    ExpectSamples(AnimationCurve({{0, 1, 0, step}, {1, 5, 0, 0}}), {{0.5f, 1}, {0.99f, 1}, {1, 5}},
                  "stepped");

    AnimationCurve curve;
    curve.AddKey(1, 1);
    curve.AddKey(0, 0);
    // AddKey returns the index the key takes in time order, here between the keys at 0 and 1.
    EXPECT_EQ(curve.AddKey(0.5f, 3), 1);
    EXPECT_EQ(curve.length(), 3);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[1].value, 1);
}

TEST(AnimationCurveJsonTest, ReadsBothFormsAndFillsMissingTangents) {
    auto full = nlohmann::json::parse(R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1},
                                                  {"time":1,"value":1,"inTangent":0,"outTangent":0}]})")
                    .get<AnimationCurve>();
    ExpectSamples(full, {{0.5f, 0.625f}}, "object form");

    auto tent = nlohmann::json::parse("[[0,0],[0.5,1],[1,0]]").get<AnimationCurve>();
    ExpectSamples(tent, {{0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {2, 0}}, "short form runs straight");

    // Object keys without tangents take straight ones; order in the file does not matter.
    auto mixed = nlohmann::json::parse(R"({"keys":[{"time":2,"value":4},{"time":0,"value":0}]})")
                     .get<AnimationCurve>();
    // Time 0.5 is the sample that tells: the straight slope of 2 gives 1, where flat tangents
    // would ease in and give 0.625.
    ExpectSamples(mixed, {{1, 2}, {0.5f, 1}}, "tangents filled");

    nlohmann::json written = full;
    auto reread = written.get<AnimationCurve>();
    ASSERT_EQ(reread.length(), 2);
    EXPECT_EQ(reread[0].outTangent, 1);
    ExpectSamples(reread, {{0.5f, 0.625f}}, "round trip");
}

TEST(AnimationCurveJsonTest, MalformedCurveNamesTheKeyThroughSettingsFields) {
    struct Settings {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    };
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"curve":{"keys":[{"time":0,"value":0},{"time":"late","value":1}]}})", "curve.keys[1].time"},
        {R"({"curve":{"keys":[{"time":0}]}})", "curve.keys[0].value"},
        {R"({"curve":[[0,0],[1]]})", "curve.keys[1]"},
        {R"({"curve":{"points":[]}})", "curve.keys"},
        {R"({"curve":3})", "curve.keys"},
    };
    for (auto c : cases) {
        Settings settings;
        try {
            ReadField(nlohmann::json::parse(c.json), "curve", settings.curve);
            ADD_FAILURE() << c.json << " should be refused";
        } catch (const SettingsFieldError& error) {
            EXPECT_EQ(error.FieldPath(), c.field) << c.json;
        }
        // The default is the straight line from 0 to 1, so 0.5 at time 0.5 shows it survived.
        EXPECT_EQ(settings.curve.Evaluate(0.5f), 0.5f) << "a refused curve leaves the default";
    }
}
