/*
 * Checks weighted picks, group validation and naming, sampling, shuffling, the filtering of
 * destroyed objects and attribute lookup against small inputs with known answers. The random
 * helpers draw from one shared source, which ScriptedRandom replaces while it lives and hands back
 * to the engine at its end. Where the engine's source is in use, the tests assert tendencies,
 * preserved contents or the repeat of a seed instead of single results. Validation is observed
 * twice, through the return value and through the captured error log.
 */
#include "framework/EnumerableExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "framework/ReflectionExtensions.h"
#include "support/World.h"

namespace {

namespace Enumerable = VirovIvevez::EnumerableExtensions;
using engine::LogCapture;
using engine::LogLevel;

// Scripted random numbers for the duration of a test.
class ScriptedRandom {
public:
    // The callbacks capture this, so the object has to stay in place for as long as it is
    // installed. They read the fields at each draw, which lets a test change next or rangeOffset
    // later without installing the source again.
    explicit ScriptedRandom(float value) {
        Enumerable::SetRandomSource([this] { return next; },
                                    [this](int min, int) { return min + rangeOffset; });
        next = value;
    }
    // Two null callbacks bring the engine's source back, so a scripted value cannot leak into the
    // next case.
    ~ScriptedRandom() { Enumerable::SetRandomSource(nullptr, nullptr); }
    float next = 0;
    int rangeOffset = 0;
};

TEST(EnumerableExtensions, WeightedIndexFollowsTheRunningSum) {
    struct Case {
        std::vector<float> rates;
        float random;
        int index;
    } cases[] = {
        {{0, 0, 5}, 0.0f, 2},  {{0, 0, 5}, 1.0f, 2},  {{-1, -2}, 0.5f, -1},     {{}, 0.5f, -1},
        {{1, 2, 1}, 0.0f, 0},  {{1, 2, 1}, 0.25f, 0}, {{1, 2, 1}, 0.26f, 1},    {{1, 2, 1}, 0.75f, 1},
        {{1, 2, 1}, 0.76f, 2}, {{1, 2, 1}, 1.0f, 2},  {{3, -4, 0, 1}, 0.9f, 3}, {{0, 0}, 1.0f, -1},
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.random);
        EXPECT_EQ(Enumerable::GetRandomIndex(c.rates), c.index) << "r=" << c.random;
    }
    ScriptedRandom random(0.5f);
    EXPECT_EQ(Enumerable::GetRandomIndex(std::vector<int>{0, 4, 4}), 1);
}

TEST(EnumerableExtensions, WeightedIndexWithTheRealSourceNeverPicksZeroRates) {
    std::vector<int> counts(4);
    for (int i = 0; i < 2000; ++i) {
        int index = Enumerable::GetRandomIndex(std::vector<float>{1, 0, 3, -2});
        // A fatal assert is needed because the next line uses the index as a subscript, and -1
        // would run outside counts.
        ASSERT_TRUE(index == 0 || index == 2) << index;
        ++counts[static_cast<size_t>(index)];
    }
    // Weights 1 and 3 lead to roughly 500 and 1500 of the 2000 draws, a wide margin for this
    // comparison.
    EXPECT_GT(counts[2], counts[0]);
}

// Negative values are reported before duplicates, and duplicates before wrong order. {5, 1, 5} is
// also unsorted but yields the duplicate message, so equal values need not be neighbours to be
// found.
TEST(EnumerableExtensions, GroupValidationStopsAtTheFirstFault) {
    struct Case {
        std::vector<float> groups;
        const char* message;  // nullptr: valid
    } cases[] = {
        {{}, nullptr},
        {{0, 10, 20}, nullptr},
        {{10, 20, 20}, "配列の中に同じ値が複数存在します。"},
        {{20, 10}, "配列が昇順にソートされていません。"},
        {{-1, 5}, "配列の中に負の値が存在します。"},
        {{-1, 5, 5, 2}, "配列の中に負の値が存在します。"},
        {{5, 1, 5}, "配列の中に同じ値が複数存在します。"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        EXPECT_EQ(Enumerable::IsValidGroups(c.groups), c.message == nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Error), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(capture.Count(LogLevel::Error, c.message), 1);
        }
    }
    LogCapture capture;
    EXPECT_FALSE(Enumerable::IsValidRates(std::vector<float>{1, -0.5f}));
    // Rates, unlike groups, may come in any order.
    EXPECT_TRUE(Enumerable::IsValidRates(std::vector<float>{0, 3, 1}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "配列の中に負の値が存在します。"), 1);
}

// Each bound belongs to the group it closes: 10 is still "0~10" and 11 starts "11~20". Integer
// labels begin one above the previous bound, while float labels repeat it, as in "0.5~1". Values
// below zero fall into the first group, and values past the last bound get an open-ended name.
TEST(EnumerableExtensions, GroupNames) {
    const std::vector<int> bounds = {10, 20, 50};
    struct Case {
        int value;
        const char* name;
    } cases[] = {{5, "0~10"},   {10, "0~10"}, {11, "11~20"}, {15, "11~20"},
                 {50, "21~50"}, {60, "51~"},  {-3, "0~10"}};
    for (const auto& c : cases) EXPECT_EQ(Enumerable::GetGroupName(bounds, c.value), c.name) << c.value;
    EXPECT_EQ(Enumerable::GetGroupName(std::vector<int>{}, 7), "0~");
    const std::vector<float> floats = {0.5f, 1.0f};
    EXPECT_EQ(Enumerable::GetGroupName(floats, 0.7f), "0.5~1");
    EXPECT_EQ(Enumerable::GetGroupName(floats, 0.2f), "0~0.5");
    EXPECT_EQ(Enumerable::GetGroupName(floats, 2.0f), "1~");
}

TEST(EnumerableExtensions, SampleAndShuffle) {
    const std::vector<std::string> items = {"a", "b", "c"};
    ScriptedRandom random(0.0f);
    // The scripted range draw returns min + 2, which selects the third item.
    random.rangeOffset = 2;
    EXPECT_EQ(Enumerable::Sample(items), "c");
    EXPECT_EQ(Enumerable::SampleOrDefault(std::vector<std::string>{}), "");
    // Equal keys keep the input order (a stable sort).
    EXPECT_EQ(Enumerable::Shuffle(items), items);

    Enumerable::SetRandomSource(nullptr, nullptr);
    std::vector<int> numbers(50);
    for (int i = 0; i < 50; ++i) numbers[static_cast<size_t>(i)] = i;
    auto shuffled = Enumerable::Shuffle(numbers);
    // Fifty elements come back in their original order with a chance of 1 in 50!, so inequality is
    // a dependable check.
    EXPECT_NE(shuffled, numbers);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, numbers);

    // The engine's source decides, so a seed repeats the choices.
    engine::Random::InitState(42);
    const auto first = Enumerable::Shuffle(numbers);
    const int firstIndex = Enumerable::GetRandomIndex(std::vector<float>{1, 1, 1, 1});
    const int firstSample = Enumerable::Sample(numbers);
    // Each call advances the generator, so the three calls must follow the seed in the same order
    // as before.
    engine::Random::InitState(42);
    EXPECT_EQ(Enumerable::Shuffle(numbers), first);
    EXPECT_EQ(Enumerable::GetRandomIndex(std::vector<float>{1, 1, 1, 1}), firstIndex);
    EXPECT_EQ(Enumerable::Sample(numbers), firstSample);
}

class Marker : public engine::Behaviour {};

// Three marker references go in: one alive, one whose object was destroyed and one null. Only the
// first may come out, still pointing to the same component.
TEST(EnumerableExtensions, AlivesDropsDestroyedObjectsAndTheirComponents) {
    engine::testing::World world;
    auto& kept = engine::CreateObject("kept");
    auto& doomed = engine::CreateObject("doomed");
    std::vector<engine::Ref<Marker>> markers = {&kept.AddComponent<Marker>(), &doomed.AddComponent<Marker>(),
                                                nullptr};
    std::vector<engine::Ref<engine::SceneObject>> objects = {&kept, &doomed};
    engine::Destroy(doomed);
    world.Step();
    ASSERT_EQ(Enumerable::Alives(markers).size(), 1u);
    EXPECT_EQ(Enumerable::Alives(markers)[0].Get(), markers[0].Get());
    ASSERT_EQ(Enumerable::AliveObjects(objects).size(), 1u);
    EXPECT_EQ(Enumerable::AliveObjects(objects)[0].Get(), &kept);
}

struct BoundAttribute {};
struct OtherAttribute {};

TEST(ReflectionExtensions, FindsOwnAndInheritedAttributes) {
    // The first attribute list holds the member's own attributes, the second the inherited ones,
    // which count only when the last argument is true.
    VirovIvevez::MemberInfo member{"interval", {typeid(OtherAttribute)}, {typeid(BoundAttribute)}};
    EXPECT_TRUE(VirovIvevez::ReflectionExtensions::HasCustomAttribute<OtherAttribute>(member, false));
    EXPECT_FALSE(VirovIvevez::ReflectionExtensions::HasCustomAttribute<BoundAttribute>(member, false));
    EXPECT_TRUE(VirovIvevez::ReflectionExtensions::HasCustomAttribute<BoundAttribute>(member, true));
}

}  // namespace
