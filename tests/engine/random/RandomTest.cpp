/*
 * Checks the seeded generator, the bag that draws through it, the static Random functions and the
 * Perlin noise field. Exact tests compare against a known output or against a second engine given
 * the same seed, so a call that takes one raw output too many or too few throws off the
 * comparisons after it. Statistical tests use fixed seeds, so they repeat the same samples on
 * every run. Random keeps its state behind static functions and is reseeded with InitState, while
 * each Generator is seeded on construction.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/random/Generator.h"
#include "engine/random/PerlinNoise.h"
#include "engine/random/ShuffleBag.h"

using namespace engine;
using engine::random::Generator;
using engine::random::Normalization;
using engine::random::ShuffleBag;

namespace {

// The package's documented formulas, written out from raw MT19937 outputs of an independent engine.
double Bits53(std::mt19937& e) {
    // Dropping 5 and 6 low bits leaves 27 and 26 bits, and 67108864 is 2^26, so the result is a
    // whole number from 0 to 2^53 - 1. The draws are separate statements because the order of two
    // calls within one expression is not fixed.
    const double high = static_cast<double>(e() >> 5);
    const double low = static_cast<double>(e() >> 6);
    return high * 67108864.0 + low;
}

}  // namespace

TEST(Mt19937Generator, FollowsTheStandardSequence) {
    Generator rand(5489u);  // the standard's default seed
    std::uint32_t output = 0;
    // Only the last output is kept: the C++ standard names the 10000th value of a default-seeded
    // mt19937, and a single wrong step before it would change it.
    for (int i = 0; i < 10000; ++i) output = rand.NextUInt();
    EXPECT_EQ(output, 4123659995u);
}

TEST(Mt19937Generator, ValueAndRangeFollowTheirFormulas) {
    Generator rand(42u);
    std::mt19937 oracle(42u);
    for (int i = 0; i < 200; ++i) {
        // Dividing by 2^53 - 1 lets Value reach exactly 1. The oracle is consumed in step with the
        // generator, two raw outputs per call.
        EXPECT_EQ(rand.Value(), static_cast<float>(Bits53(oracle) / 9007199254740991.0));
        // Here the divisor is 2^53, so the quotient stays below 1: times 5 and truncated it gives
        // 0 to 4, hence 3 to 7 with both ends included.
        const int expected = 3 + static_cast<int>(std::trunc(Bits53(oracle) / 9007199254740992.0 * 5.0));
        EXPECT_EQ(rand.Range(3, 7), expected);
    }
}

TEST(Mt19937Generator, RangeIncludesBothEndsAndDrawsNothingWhenEmpty) {
    Generator rand(7u);
    std::set<int> seen;
    // Five values in 2000 draws leave practically no chance of missing one, and comparing whole
    // sets also catches a value outside the range.
    for (int i = 0; i < 2000; ++i) seen.insert(rand.Range(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    // Twins with one seed: b skips the Range calls, so equal next outputs show that a consumed
    // nothing in them.
    Generator a(99u), b(99u);
    EXPECT_EQ(a.Range(4, 4), 4);
    EXPECT_EQ(a.NextUInt(), b.NextUInt()) << "min == max must not consume a draw";

    LogCapture capture;
    EXPECT_EQ(a.Range(5, 1), 5);
    EXPECT_EQ(capture.Count(LogLevel::Error, "minimum is above the maximum"), 1);
    EXPECT_EQ(a.NextUInt(), b.NextUInt()) << "a refused range must not consume a draw";

    // The full range holds 2^32 values, more than a 32-bit integer can count.
    Generator wide(1u);
    for (int i = 0; i < 100; ++i) {
        const int drawn = wide.Range(INT32_MIN, INT32_MAX);
        EXPECT_GE(drawn, INT32_MIN);
        EXPECT_LE(drawn, INT32_MAX);
    }
}

TEST(Mt19937Generator, SameSeedSameSequenceOtherSeedOther) {
    // a and b share a seed while c differs by just one. Each entry mixes three kinds of draw, so
    // repetition is checked across all of them on one shared stream.
    Generator a(12345u), b(12345u), c(12346u);
    std::vector<float> first, second, third;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.Value() + static_cast<float>(a.Range(0, 100)) +
                        static_cast<float>(a.Possion(3.0f)));
        second.push_back(b.Value() + static_cast<float>(b.Range(0, 100)) +
                         static_cast<float>(b.Possion(3.0f)));
        third.push_back(c.Value() + static_cast<float>(c.Range(0, 100)) +
                        static_cast<float>(c.Possion(3.0f)));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

TEST(Mt19937Generator, DistributionsHaveTheirMeans) {
    Generator rand(2024u);
    // The tolerances are several standard errors wide at this sample size: Normal(3, 2) has 2 /
    // sqrt(20000), about 0.014, against 0.05. All cases draw from one generator, so adding or
    // reordering a case changes the samples of those after it.
    constexpr int n = 20000;
    struct Case {
        const char* name;
        std::function<double()> draw;
        // The expected values fix what the arguments mean: Exponential(2) averages 1 / 2, so its
        // argument is a rate, and 2 / 3 is the mean of a density rising as 2x from 0 to 1.
        double mean;
        double tolerance;
    } cases[] = {
        {"Value", [&] { return rand.Value(); }, 0.5, 0.01},
        {"Normal(3, 2)", [&] { return rand.Normal(3.0f, 2.0f); }, 3.0, 0.05},
        {"Possion(4)", [&] { return rand.Possion(4.0f); }, 4.0, 0.06},
        {"Possion(250)", [&] { return rand.Possion(250.0f); }, 250.0, 0.5},
        {"Exponential(2)", [&] { return rand.Exponential(2.0f); }, 0.5, 0.02},
        {"Gamma(3)", [&] { return rand.Gamma(3); }, 3.0, 0.05},
        {"Value(power law 1)", [&] { return rand.Value(Normalization::PowerLaw, 1.0f); }, 2.0 / 3.0, 0.01},
        {"Value(normal 0.1)", [&] { return rand.Value(Normalization::StandardNormal, 0.1f); }, 0.5, 0.01},
    };
    for (auto& c : cases) {
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += c.draw();
        EXPECT_NEAR(sum / n, c.mean, c.tolerance) << c.name;
    }
    // Opened after the sampling, so the two errors counted are one for each zero argument below.
    LogCapture capture;
    EXPECT_EQ(rand.Possion(0.0f), 0);
    EXPECT_EQ(rand.Gamma(0), 0.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST(Mt19937Generator, PointsLieOnOrInTheirShapes) {
    Generator rand(5u);
    for (int i = 0; i < 500; ++i) {
        const auto square = rand.PointInASquare();
        EXPECT_LE(std::max(std::fabs(square.x), std::fabs(square.y)), 1.0f);
        EXPECT_NEAR(rand.PointInACircle().magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(rand.PointInADisk().magnitude(), 1.0f + 1e-5f);
        const auto onCube = rand.PointOnACube();
        // A point on the cube's surface has at least one coordinate at exactly 1 or -1.
        EXPECT_FLOAT_EQ(std::max({std::fabs(onCube.x), std::fabs(onCube.y), std::fabs(onCube.z)}), 1.0f);
        EXPECT_NEAR(rand.PointOnASphere().magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(rand.PointInASphere().magnitude(), 1.0f + 1e-5f);
        const auto cap = rand.PointOnCap(30.0f);
        EXPECT_NEAR(cap.magnitude(), 1.0f, 1e-5f);
        // The cap's angle is measured from the +z axis, so a point within 30 degrees has z of at
        // least cos 30, about 0.866.
        EXPECT_GE(cap.z, std::cos(30.0f * Mathf::Deg2Rad) - 1e-5f);
        const auto ring = rand.PointOnRing(60.0f, 90.0f);
        // Between 60 and 90 degrees from +z, z runs from 0.5 down to 0.
        EXPECT_LE(ring.z, std::cos(60.0f * Mathf::Deg2Rad) + 1e-5f);
        EXPECT_GE(ring.z, -1e-5f);
        const auto colour = rand.Rainbow();
        EXPECT_FLOAT_EQ(std::max({colour.r, colour.g, colour.b}), 1.0f) << "full brightness";
        EXPECT_FLOAT_EQ(std::min({colour.r, colour.g, colour.b}), 0.0f) << "full saturation";
    }
    const auto dice = rand.RollDice(200, engine::random::DiceType::D6);
    ASSERT_EQ(dice.size(), 200u);
    EXPECT_EQ(*std::min_element(dice.begin(), dice.end()), 1);
    EXPECT_EQ(*std::max_element(dice.begin(), dice.end()), 6);
}

TEST(ShuffleBagTest, EachRoundDrawsEveryValueOnce) {
    Generator rand(3u);
    // Each pair is a value and its number of copies: 1 + 2 + 1 makes the size of 4.
    ShuffleBag bag(rand, std::vector<std::pair<float, int>>{{-1.0f, 1}, {0.0f, 2}, {2.5f, 1}});
    ASSERT_EQ(bag.Size(), 4u);
    std::vector<float> firstRound;
    for (int round = 0; round < 5; ++round) {
        std::vector<float> drawn;
        for (int i = 0; i < 4; ++i) drawn.push_back(bag.Next());
        // Saved before the sort below, because the replay compares the order drawn and not just
        // the contents.
        if (round == 0) firstRound = drawn;
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<float>{-1.0f, 0.0f, 0.0f, 2.5f})) << "round " << round;
    }
    // Five full rounds are used up, so this draw opens a sixth and leaves three values; the added
    // one makes four.
    bag.Next();
    bag.Add(9.0f);  // mid-round: joins the current round
    std::multiset<float> rest;
    while (bag.Remaining() > 0) rest.insert(bag.Next());
    EXPECT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest.count(9.0f), 1u);

    Generator again(3u);
    ShuffleBag same(again, std::vector<std::pair<float, int>>{{-1.0f, 1}, {0.0f, 2}, {2.5f, 1}});
    std::vector<float> replay;
    for (int i = 0; i < 4; ++i) replay.push_back(same.Next());
    EXPECT_EQ(replay, firstRound) << "the same seed gives the same order";

    LogCapture capture;
    // An empty bag has nothing to return, so Next yields 0 and logs one error.
    ShuffleBag empty(rand, std::vector<float>{});
    EXPECT_EQ(empty.Next(), 0.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "empty bag"), 1);
}

TEST(EngineRandom, SeededSequenceRepeatsAndRangesKeepTheirEnds) {
    Random::InitState(77);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::value());
    Random::InitState(77);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);

    std::set<int> seen;
    // The integer maximum is exclusive here, unlike Generator::Range, which includes it.
    for (int i = 0; i < 3000; ++i) seen.insert(Random::Range(1, 7));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6})) << "integer maximum is excluded";
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range gives its first argument, as an empty one does.
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 3000; ++i) {
        const float real = Random::Range(-4.0f, 4.0f);
        EXPECT_GE(real, -4.0f);
        EXPECT_LE(real, 4.0f);
        const float unit = Random::value();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
    }
}

TEST(PerlinNoiseTest, IsAFixedSmoothFieldAroundHalf) {
    // On the lattice every gradient contribution is zero.
    for (float y : {0.0f, 1.0f, 17.0f, -3.0f}) EXPECT_FLOAT_EQ(Mathf::PerlinNoise(0.0f, y), 0.5f);
    float low = 1, high = 0;
    double sum = 0;
    int count = 0;
    // The uneven steps land mostly between lattice points, where the field varies, and give over
    // 10,000 samples.
    for (float x = -20.0f; x < 20.0f; x += 0.37f) {
        for (float y = -20.0f; y < 20.0f; y += 0.41f) {
            const float value = Mathf::PerlinNoise(x, y);
            low = std::min(low, value);
            high = std::max(high, value);
            sum += value;
            ++count;
            EXPECT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), value, 0.01f) << "smooth at " << x << "," << y;
            // Adding 256 costs x some low bits, since floats there lie up to about 3e-5 apart, so
            // the values are close but not identical.
            EXPECT_NEAR(Mathf::PerlinNoise(x + 256.0f, y), value, 1e-4f) << "periodic";
        }
    }
    EXPECT_GE(low, -0.05f);
    EXPECT_LE(high, 1.05f);
    EXPECT_LT(low, 0.2f) << "the field should use most of its range";
    EXPECT_GT(high, 0.8f);
    EXPECT_NEAR(sum / count, 0.5, 0.05);
    // Sampled the way stage generation does: x = 0, varying y.
    EXPECT_NE(Mathf::PerlinNoise(0.0f, 12.3f), Mathf::PerlinNoise(0.0f, 45.6f));
    EXPECT_EQ(Mathf::PerlinNoise(0.0f, 12.3f), Mathf::PerlinNoise(0.0f, 12.3f));
}
