/*
 * Draws many times from the random helpers and the shuffle bag and checks either exact rules, such
 * as a weight of 0 never being picked, or frequencies within wide margins. Weighted picks and bags
 * are tested with two sources, the engine's global generator and a Generator passed in, because
 * their answers differ when no weight is positive. Both sources are given fixed seeds, so those
 * draws repeat from run to run.
 */
#include "toolkit/RandomUtil.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "toolkit/EnumUtil.h"
#include "toolkit/MyIndexShuffleBag.h"

using engine::random::Generator;
using TovariUtilities::EnumUtil;
using TovariUtilities::MyIndexShuffleBag;
using TovariUtilities::RandomUtil;

namespace {

enum class Fruit { Apple, Pear, Plum };

}  // namespace

// A specialisation has to be declared in a namespace that encloses TovariUtilities, so the unnamed
// namespace is closed before it and opened again after it.
template <>
struct TovariUtilities::EnumValues<Fruit> {
    // C++ cannot list an enum's members itself, so a new Fruit has to be added here too before it
    // can be drawn or counted.
    static constexpr std::array values = {Fruit::Apple, Fruit::Pear, Fruit::Plum};
};

namespace {

// Enough draws to make chance small beside the margins: an even split has a standard deviation of
// about 32, against a tolerance of 400.
constexpr int draws = 4000;

class RandomUtilTest : public ::testing::Test {
protected:
    // Reseeds the global source before each test, so its draws do not depend on which tests ran
    // earlier.
    void SetUp() override { engine::Random::InitState(1234); }
};

TEST_F(RandomUtilTest, RandomBoolFollowsThePercentage) {
    struct Case {
        int probability;
        // Percentages outside 0 to 100 act as the nearest end: -5 is never true and 250 always is.
        // For 30 the mean is 1200 of 4000, and the bounds lie 200 to either side.
        int minTrue, maxTrue;
    } cases[] = {{-5, 0, 0}, {0, 0, 0}, {30, 1000, 1400}, {100, draws, draws}, {250, draws, draws}};
    for (const auto& c : cases) {
        int trues = 0;
        for (int i = 0; i < draws; ++i) trues += RandomUtil::GetRandomBool(c.probability) ? 1 : 0;
        EXPECT_GE(trues, c.minTrue) << c.probability;
        EXPECT_LE(trues, c.maxTrue) << c.probability;
    }
}

// Counts how often each index comes out of both forms.
struct Tally {
    std::vector<int> engineForm, generatorForm;
};
Tally Draw(const std::vector<int>& weights) {
    Generator rand(99);
    // One slot more than there are weights, to hold the engine form's -1.
    Tally tally{std::vector<int>(weights.size() + 1), std::vector<int>(weights.size() + 1)};
    for (int i = 0; i < draws; ++i) {
        const int a = RandomUtil::GetRandomIndexWithWeight(weights);
        const int b = RandomUtil::GetRandomIndexWithWeight(rand, weights);
        // -1 is tallied in the extra last slot; anything else outside the weights fails here.
        EXPECT_TRUE(a == -1 || (a >= 0 && a < static_cast<int>(weights.size()))) << a;
        // The generator form has no -1. It answers 0 even for an empty list, which the second half
        // of the condition allows.
        EXPECT_TRUE(b >= 0 && (b < static_cast<int>(weights.size()) || b == 0)) << b;
        ++tally.engineForm[a < 0 ? weights.size() : static_cast<std::size_t>(a)];
        ++tally.generatorForm[static_cast<std::size_t>(b)];
    }
    return tally;
}

TEST_F(RandomUtilTest, WeightedPicksFollowTheWeights) {
    // The weights add up to 10, so indices 1 and 3 should each get half of the 4000 draws, about
    // 2000.
    const auto tally = Draw({0, 5, 0, 5});
    for (const auto* counts : {&tally.engineForm, &tally.generatorForm}) {
        EXPECT_EQ((*counts)[0], 0);
        EXPECT_EQ((*counts)[2], 0);
        EXPECT_NEAR((*counts)[1], draws / 2, draws / 10);
        EXPECT_NEAR((*counts)[3], draws / 2, draws / 10);
    }
    const auto skewed = Draw({1, 3});
    EXPECT_NEAR(skewed.engineForm[1], draws * 3 / 4, draws / 10);
    EXPECT_NEAR(skewed.generatorForm[1], draws * 3 / 4, draws / 10);
}

TEST_F(RandomUtilTest, NoPositiveWeightGivesTheFormsOwnAnswer) {
    // Negative weights once pushed the walk past the end of the array; they count as 0 now.
    const std::vector<std::vector<int>> cases = {{}, {0, 0, 0}, {-3, 0}, {-5, -5}};
    // With nothing to pick, the engine form says so with -1, but the generator form's 0 looks like
    // a real pick. Callers of the latter have to check the weights themselves.
    Generator rand(3);
    for (const auto& weights : cases) {
        EXPECT_EQ(RandomUtil::GetRandomIndexWithWeight(weights), -1) << weights.size();
        EXPECT_EQ(RandomUtil::GetRandomIndexWithWeight(rand, weights), 0) << weights.size();
    }
}

TEST_F(RandomUtilTest, NegativeWeightsAreNeverDrawn) {
    // Taken as they are, these weights add up to -1. With the negatives as 0 the total is 4, and
    // indices 1 and 3 share the draws evenly.
    const auto tally = Draw({-4, 2, -1, 2});
    for (const auto* counts : {&tally.engineForm, &tally.generatorForm}) {
        EXPECT_EQ((*counts)[0], 0);
        EXPECT_EQ((*counts)[2], 0);
        EXPECT_EQ((*counts)[1] + (*counts)[3], draws);
        EXPECT_GT((*counts)[1], draws / 3);
    }
}

TEST_F(RandomUtilTest, SeededGeneratorsRepeatTheirPicks) {
    Generator a(2024), b(2024);
    const std::vector<int> weights = {3, 1, 4, 1, 5, 9, 2, 6};
    for (int i = 0; i < 200; ++i) {
        // Stops at the first difference, since two generators out of step would differ in most
        // later picks too.
        ASSERT_EQ(RandomUtil::GetRandomIndexWithWeight(a, weights),
                  RandomUtil::GetRandomIndexWithWeight(b, weights));
    }
}

TEST_F(RandomUtilTest, RandomValueAndEnumDrawsStayInside) {
    const std::vector<int> values = {7, 8, 9};
    std::set<int> seen;
    std::set<Fruit> fruits;
    // The chance that 300 even draws miss one given value of three is (2/3)^300, in effect zero.
    for (int i = 0; i < 300; ++i) {
        seen.insert(RandomUtil::GetRandomValue(values));
        fruits.insert(EnumUtil::Random<Fruit>());
    }
    EXPECT_EQ(seen, (std::set<int>{7, 8, 9}));
    EXPECT_EQ(fruits.size(), 3u);
    static_assert(EnumUtil::GetLength<Fruit>() == 3);
}

TEST_F(RandomUtilTest, SharedGeneratorRangeIncludesBothEnds) {
    std::set<float> seen;
    // The results are floats but whole numbers, and unlike a half-open range this one also gives
    // 3.
    for (int i = 0; i < 500; ++i) seen.insert(RandomUtil::Range(1, 3));
    EXPECT_EQ(seen, (std::set<float>{1, 2, 3}));
    EXPECT_EQ(&RandomUtil::Urand(), &RandomUtil::Urand());
    // Each pair is a value and how many copies go in, so a round is three draws. A multiset
    // compares them because their order is random.
    auto bag = RandomUtil::ShuffleBag({{0.5f, 2}, {1.5f, 1}});
    std::multiset<float> round;
    for (int i = 0; i < 3; ++i) round.insert(bag.Next());
    EXPECT_EQ(round, (std::multiset<float>{0.5f, 0.5f, 1.5f}));
}

// Each row: the bag, and whether a round must be a permutation of 0..size-1.
TEST_F(RandomUtilTest, ShuffleBagRoundsArePermutations) {
    // The seeded bags are given a pointer to this generator, so it is declared before them and
    // outlives them.
    Generator rand(5);
    const std::vector<int> priorities = {1, 10, 0, 3};
    const std::vector<int> allZero = {0, 0, 0, -2};
    struct Case {
        const char* what;
        MyIndexShuffleBag bag;
    } cases[] = {
        {"equal priorities, engine source", MyIndexShuffleBag(4)},
        {"equal priorities, seeded", MyIndexShuffleBag(4, &rand)},
        {"priorities, engine source", MyIndexShuffleBag(4, std::span<const int>(priorities))},
        {"priorities, seeded", MyIndexShuffleBag(4, std::span<const int>(priorities), &rand)},
        // Every remaining priority 0 or less once gave an index of -1; the first remaining entry comes.
        {"all-zero priorities, engine source", MyIndexShuffleBag(4, std::span<const int>(allZero))},
        {"all-zero priorities, seeded", MyIndexShuffleBag(4, std::span<const int>(allZero), &rand)},
    };
    // By reference, because Next changes the bag.
    for (auto& c : cases) {
        for (int round = 0; round < 3; ++round) {
            std::vector<int> drawn;
            for (int i = 0; i < 4; ++i) drawn.push_back(c.bag.Next());
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3})) << c.what << ", round " << round;
            // The bag is empty after its last draw and fills again only on the next one, so the
            // rounds follow each other without a reset.
            EXPECT_EQ(c.bag.Remaining(), 0) << c.what;
        }
    }
}

TEST_F(RandomUtilTest, AllZeroPrioritiesComeOutInIndexOrder) {
    const std::vector<int> allZero = {0, 0, 0};
    MyIndexShuffleBag bag(3, std::span<const int>(allZero));
    // The fourth value starts the second round, again at index 0.
    for (int expected : {0, 1, 2, 0}) EXPECT_EQ(bag.Next(), expected);
}

TEST_F(RandomUtilTest, HighPriorityTendsToComeFirst) {
    const std::vector<int> priorities = {1, 1, 98};
    MyIndexShuffleBag bag(3, std::span<const int>(priorities));
    int firstIsTwo = 0;
    for (int round = 0; round < 200; ++round) {
        firstIsTwo += bag.Next() == 2 ? 1 : 0;
        // Two more draws finish the round, so each first draw is made from a full bag. Index 2
        // holds 98 of the 100 points and should lead about 196 of the 200 rounds.
        bag.Next();
        bag.Next();
    }
    EXPECT_GT(firstIsTwo, 180);
}

TEST_F(RandomUtilTest, UnusablePriorityArrayGivesZeroAlways) {
    // Two priorities for four indices. Such a bag, one without an array and one of size 0 all stay
    // empty and answer 0, so HasElements is the way to tell that from a drawn index 0.
    const std::vector<int> tooShort = {5, 5};
    MyIndexShuffleBag shortBag(4, std::span<const int>(tooShort));
    MyIndexShuffleBag noArray(4, std::nullopt);
    MyIndexShuffleBag empty(0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shortBag.Next(), 0);
        EXPECT_EQ(noArray.Next(), 0);
        EXPECT_EQ(empty.Next(), 0);
    }
    EXPECT_FALSE(shortBag.HasElements());
}

}  // namespace
