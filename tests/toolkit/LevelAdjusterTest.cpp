/*
 * Tests difficulty values that change with score, with an explicit trigger or with game time, and
 * the adjuster that owns them and finds them by name. The first test drives the value classes
 * alone and records each value their OnLevelUp event reports. The fixture tests build a whole
 * adjuster inside a simulated world, call Init, and then move it on with SetScore, or with
 * StartAdjustment and stepped frames.
 */
#include "toolkit/LevelAdjuster.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "support/World.h"

using namespace TovariUtilities;

namespace {

// Makes a key from a plain number, so the tests don't depend on which enumerators exist.
AdjustmentValueName Name(int n) { return static_cast<AdjustmentValueName>(n); }

TEST(AdjustmentValues, ScoreAndTriggerValuesStepTowardTheirLimits) {
    using IntType = IntAdjustmentValueByScore::MagnificationType;
    using FloatType = FloatAdjustmentValueByScore::MagnificationType;
    struct Case {
        const char* what;
        // Returns floats for the int classes too, so one table can hold all the kinds.
        std::function<std::vector<float>()> run;  // every OnLevelUp value, in order
        std::vector<float> expected;
    } cases[] = {
        {"int by score: first 2, x1.5, limit 10, interval 10, score 35",
         [] {
             IntAdjustmentValueByScore v;
             // A score of 35 with interval 10 gives three whole steps, and the last 5 points do
             // nothing. The int value drops its fraction: 2 * 1.5 = 3, 3 * 1.5 = 4.5 becomes 4, 4
             // * 1.5 = 6.
             v.firstValue = 2, v.magnification = 1.5f, v.limitValue = 10, v.intervalScore = 10;
             v.magnificationType = IntType::multiply;
             std::vector<float> heard;
             v.OnLevelUp.AddListener([&](int x) { heard.push_back(static_cast<float>(x)); });
             v.UpdateAdjustmentValue(35);
             return heard;
         },
         {3, 4, 6}},
        {"int by score: addition truncates the addend",
         [] {
             IntAdjustmentValueByScore v;
             // Each step gains 2: 1 becomes 3, then 5, then 7 is held at the limit 6. The fourth
             // step changes nothing but is still reported, so listeners must accept a repeated
             // value.
             v.firstValue = 1, v.magnification = 2.9f, v.limitValue = 6, v.intervalScore = 1;
             v.magnificationType = IntType::addition;
             std::vector<float> heard;
             v.OnLevelUp.AddListener([&](int x) { heard.push_back(static_cast<float>(x)); });
             v.UpdateAdjustmentValue(4);
             return heard;
         },
         {3, 5, 6, 6}},
        {"float by score: first 5, add -1, limit 2, interval 1, score 10",
         [] {
             FloatAdjustmentValueByScore v;
             // With a negative addend the limit is a lower bound. The value reaches 2 on the third
             // of ten steps, and the other seven report 2 again.
             v.firstValue = 5, v.magnification = -1, v.limitValue = 2, v.intervalScore = 1;
             v.magnificationType = FloatType::addition;
             std::vector<float> heard;
             v.OnLevelUp.AddListener([&](float x) { heard.push_back(x); });
             v.UpdateAdjustmentValue(10);
             return heard;
         },
         {4, 3, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"score with interval 0 stays at the first value, silently",
         [] {
             FloatAdjustmentValueByScore v;
             // An interval of 0 can't be divided into the score, so it has to count as no steps at
             // all.
             v.firstValue = 5, v.intervalScore = 0;
             std::vector<float> heard;
             v.OnLevelUp.AddListener([&](float x) { heard.push_back(x); });
             // A stale value that the update must replace with firstValue: the score classes work
             // from the first value, not from where they stood.
             v.CurrentValue = 99;
             v.UpdateAdjustmentValue(50);
             // Added by hand after the update, so the single 5 expected also proves that the event
             // never fired.
             heard.push_back(v.CurrentValue);
             return heard;
         },
         {5}},
        {"trigger: x0.5 from 5 with limit 2 floors at the limit",
         [] {
             AdjustmentValueByTrigger v;
             // A factor below 1 turns the limit into a floor: 5 * 0.5 = 2.5 becomes 2, then 1 is
             // raised to 2. Adding 0.5 instead could never bring 5 down to 2.
             v.firstValue = 5, v.magnification = 0.5f, v.limitValue = 2;
             v.magnificationType = AdjustmentValueByTrigger::MagnificationType::addition;  // not read
             v.Init();
             std::vector<float> heard;
             v.OnLevelUp.AddListener([&](int x) { heard.push_back(static_cast<float>(x)); });
             v.LevelUp();
             v.LevelUp();
             return heard;
         },
         {2, 2}},
        {"trigger: x3 caps at the limit",
         [] {
             AdjustmentValueByTrigger v;
             // 2 * 3 = 6, then 18 is cut to 10.
             v.firstValue = 2, v.magnification = 3, v.limitValue = 10;
             v.Init();
             std::vector<float> heard;
             v.OnLevelUp.AddListener([&](int x) { heard.push_back(static_cast<float>(x)); });
             v.LevelUp();
             v.LevelUp();
             return heard;
         },
         {6, 10}},
    };
    // Exact float comparison is fine here because all the expected values are small whole numbers.
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

class LevelAdjusterTest : public ::testing::Test {
protected:
    // Built as scene data is: the values are in place before the adjuster wakes.
    LevelAdjuster& Make(std::function<void(LevelAdjuster&)> fill) {
        auto& host = engine::Host::Current();
        host.BeginConstruction();
        auto& adjuster = engine::CreateObject("LevelAdjuster").AddComponent<LevelAdjuster>();
        // Has to run before EndConstruction, or the adjuster would wake with its lists still
        // empty.
        fill(adjuster);
        host.EndConstruction();
        return adjuster;
    }
    engine::testing::World world;
};

TEST_F(LevelAdjusterTest, GameTimeValueStepsEverySixtyOneFramesUntilItsLimit) {
    auto& adjuster = Make([](LevelAdjuster& a) {
        AdjustmentValueByGameTime speed;
        speed.name = Name(1);
        speed.firstValue = 1, speed.magnification = 2, speed.limitValue = 4, speed.autoStart = false;
        a.adjustmentValuesByGameTime.push_back(std::move(speed));
    });
    ASSERT_EQ(LevelAdjuster::Instance(), &adjuster);
    adjuster.Init();
    // Far more than the 61 frames one step takes, so a value that had started by itself would
    // show.
    world.Step(200);
    EXPECT_EQ(adjuster.GetFloat(Name(1)), 1) << "autoStart off: waits for StartAdjustment";

    adjuster.StartAdjustment();
    world.Step(60);
    EXPECT_EQ(adjuster.GetFloat(Name(1)), 1) << "60 frames of 1/60 s sum to just under 1 s";
    world.Step();
    EXPECT_EQ(adjuster.GetFloat(Name(1)), 2);
    world.Step(61);
    EXPECT_EQ(adjuster.GetFloat(Name(1)), 4) << "reached the limit";
    world.Step(200);
    EXPECT_EQ(adjuster.GetFloat(Name(1)), 4);
    // Reaching the limit switches the stepping off; the Init below has to switch it on again.
    EXPECT_FALSE(adjuster.adjustmentValuesByGameTime[0].canLevelUp);

    adjuster.Init();
    // Needed again after Init because autoStart is off.
    adjuster.StartAdjustment();
    EXPECT_EQ(adjuster.GetFloat(Name(1)), 1);
    world.Step(61);
    EXPECT_EQ(adjuster.GetFloat(Name(1)), 2) << "steps again from the first value";
}

TEST_F(LevelAdjusterTest, ValuesAreFoundByNameAndTheLaterOfTwoNamesWins) {
    auto& adjuster = Make([](LevelAdjuster& a) {
        AdjustmentValueByTrigger trigger;
        trigger.name = Name(7);
        trigger.firstValue = 3;
        a.adjustmentValuesByTrigger.push_back(std::move(trigger));
        IntAdjustmentValueByScore count;
        count.name = Name(7);  // registered after the trigger value: wins the name
        // SetScore(3) below makes three doublings: 2, 4, 8, 16.
        count.firstValue = 2, count.magnification = 2, count.limitValue = 100, count.intervalScore = 1;
        a.intAdjustmentValuesByScore.push_back(std::move(count));
        FloatAdjustmentValueByScore interval;
        interval.name = Name(8);
        interval.firstValue = 1.5f;
        a.floatAdjustmentValuesByScore.push_back(std::move(interval));
    });
    adjuster.Init();
    EXPECT_EQ(adjuster.GetInt(Name(7)), 2);
    EXPECT_EQ(adjuster.GetFloat(Name(8)), 1.5f);
    adjuster.SetScore(3);
    EXPECT_EQ(adjuster.GetInt(Name(7)), 16);
    // The result points at the element inside the adjuster's own vector, not at a copy. Adding
    // elements to that vector later could move them and leave such a pointer dangling.
    EXPECT_EQ(adjuster.GetAdjustmentValue<int>(Name(7)), &adjuster.intAdjustmentValuesByScore[0]);
    // An unknown name is not an error: the lookup gives null and the getters fall back to zero.
    EXPECT_EQ(adjuster.GetAdjustmentValue<int>(Name(99)), nullptr);
    EXPECT_EQ(adjuster.GetInt(Name(99)), 0);
    EXPECT_EQ(adjuster.GetFloat(Name(99)), 0.0f);
}

}  // namespace
