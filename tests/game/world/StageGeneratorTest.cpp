/*
 * Works out which stage a level should get from its own copy of the random draws, and compares
 * that with what StageGenerator builds. The expected-stage functions must make the same draws in
 * the same order as the generator, including draws whose result goes unused, because one draw too
 * many or too few shifts all that follow. The fixture supplies a generator wired to a part store
 * and a goal. Further tests check weighted picks, hand-made stages, the length table, level bands
 * and background types.
 */
#include "game/world/StageGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/random/PerlinNoise.h"
#include "engine/resources/Resources.h"
#include "game/world/Obstacle.h"
#include "game/world/PlaceholderStageParts.h"
#include "game/world/StageLengthData.h"
#include "tests/support/World.h"

namespace {

using engine::LogLevel;

// The seeded package's draws, written out from its definition over std::mt19937.
class Draws {
public:
    // The cast wraps a negative seed modulo 2^32, so every int is a valid seed.
    explicit Draws(int seed) : mt(static_cast<std::uint32_t>(seed)) {}
    // Dividing by 2^53 - 1 lets the result reach exactly 1, whereas Range divides by 2^53 and
    // stays below 1.
    float Value() { return static_cast<float>(static_cast<double>(Bits()) / 9007199254740991.0); }
    // Both ends are included. Range(1, 20) with a fraction of 0.5 gives 1 + trunc(0.5 * 20) = 11.
    int Range(int min, int max) {
        // Equal bounds use up no random number. A list with a single candidate therefore costs no
        // draw, which matters for everything drawn later.
        if (min == max) return min;
        return min + static_cast<int>(
                         std::trunc(static_cast<double>(Bits()) / 9007199254740992.0 * (max - min + 1)));
    }

private:
    std::uint64_t Bits() {
        // One draw takes two outputs of the engine: the top 27 bits of the first and the top 26 of
        // the second. Multiplying by 2^26 puts them together into 53 bits, and separate statements
        // fix which output comes first.
        const std::uint64_t high = mt() >> 5;
        const std::uint64_t low = mt() >> 6;
        return high * 67108864ull + low;
    }
    std::mt19937 mt;
};

// What the tests compare for each row: the part's path, its column as -1, 0 or 1 from left to
// right, and the extra gap above the part.
struct Row {
    std::string path;
    int direction;
    float offsetY;
};

// Cuts at the last slash, so Stage/Needle/NeedleLeft becomes Stage/Needle. A path without a slash
// comes back whole.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Placeholder parts of a folder that fit the direction, in path order.
std::vector<std::string> Candidates(const std::string& folder, int direction) {
    std::vector<std::string> found;
    for (const auto& part : PlaceholderStageParts()) {
        if (FolderOf(part.path) == folder &&
            (part.anyDirection || static_cast<int>(part.direction) == direction))
            found.push_back(part.path);
    }
    // The number drawn later is an index into this list, so a different order would turn the same
    // draw into a different part.
    std::sort(found.begin(), found.end());
    return found;
}

// Draws a number from 1 to the sum and subtracts the weights until it is used up. With weights 3
// and 7, a draw of 3 gives 3 - 3 = 0 and index 0, while a draw of 4 gives 1, then -6, and index 1.
int WeightedPick(Draws& draws, const std::vector<int>& weights) {
    int sum = 0;
    for (int w : weights) sum += w;
    int r = draws.Range(1, sum);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if ((r -= weights[i]) <= 0) return static_cast<int>(i);
    }
    // Reached when all weights are zero: Range(1, 0) returns 1 and nothing brings it down. The
    // callers index with the result, so they need at least one positive weight.
    return -1;
}

// Moves one column per row and turns round at the edges. From the centre heading left the columns
// run -1, 0, 1, 0, -1. A start at -1 still heading left is clamped, so it stays there once before
// turning.
int NextDirection(Draws& draws, int current, bool& isLeft) {
    draws.Range(1, 30);  // the step pick over (30, 0, 0)
    const int next = std::clamp(current + (isLeft ? -1 : 1), -1, 1);
    if (next == -1) isLeft = false;
    if (next == 1) isLeft = true;
    return next;
}

// The first coordinate is fixed at 0, so the noise is a curve along y and nearby rows get similar
// gaps.
float Perlin(float y) { return engine::Mathf::PerlinNoise(0, y); }

// The order is part of the rule: the weight at index i belongs to the folder at index i.
const char* Folders[] = {"Stage/Character", "Stage/Needle", "Stage/Propeller", "Stage/Balloon",
                         "Stage/Meteo",     "Stage/Juzi",   "Stage/Block"};

// Repeats the whole sequence of draws for an ordinary level: length, star, gap offset, first
// column, side, then the rows. Moving any of these statements changes the stage.
std::vector<Row> ExpectedRandomStage(int level, const StageGenerateSettings& s, float relief) {
    Draws draws(level);
    const float noise = Perlin(draws.Value() * 100 + static_cast<float>(level));
    // Noise picks a point between the shortest and longest length, and the fraction is dropped:
    // 15.7 becomes 15 rows.
    const int length = static_cast<int>(std::trunc(engine::Mathf::Lerp(
        static_cast<float>(s.minStageLength), static_cast<float>(s.maxStageLength), noise)));
    // The test for a positive priority comes first, so with priority 0 the flag draw is not made
    // at all.
    const bool starOn = s.StarPriority > 0 && draws.Range(0, 99) < s.StarPriority;
    // Drawn even when the star is off. The last row is left out of the range, and with a length of
    // 2 both bounds are 0, so no number is used.
    const int starIndex = draws.Range(0, length - 2);
    // One value for the whole stage. Each row adds its index to it, so the gaps follow a
    // continuous stretch of the noise curve.
    const float v = draws.Value();
    // The draw is an index, not a direction: 0 means centre, 1 left and 2 right.
    int direction = std::array{0, -1, 1}[static_cast<std::size_t>(draws.Range(0, 2))];
    bool isLeft = draws.Range(0, 99) < 50;
    std::vector<int> weights;
    for (int i = 0; i < 7; ++i) weights.push_back(s.GetPriority(i));
    std::vector<Row> rows;
    for (int i = 0; i < length; ++i) {
        std::vector<std::string> candidates;
        // The star row skips the weighted pick and so uses one draw fewer than other rows. Its
        // candidates are not filtered by direction.
        if (i == starIndex && starOn) {
            for (const auto& part : PlaceholderStageParts())
                if (FolderOf(part.path) == "Stage/Star") candidates.push_back(part.path);
        } else {
            candidates = Candidates(Folders[WeightedPick(draws, weights)], direction);
        }
        const auto& path =
            candidates[static_cast<std::size_t>(draws.Range(0, static_cast<int>(candidates.size()) - 1))];
        rows.push_back({path, direction,
                        s.minDistance + (s.maxDistance - s.minDistance) *
                                            Perlin((v * 100 + static_cast<float>(i)) / relief)});
        // The step comes after the row is stored, so the first row uses the column drawn at the
        // start.
        direction = NextDirection(draws, direction, isLeft);
    }
    return rows;
}

// A bonus stage has its own order of draws: length, first column, side, then the gap offset. It
// has no star and no weighted pick, because every part comes from one folder.
std::vector<Row> ExpectedBonusStage(int level, float relief) {
    Draws draws(level);
    const int length = draws.Range(2, 5);
    int direction = std::array{0, -1, 1}[static_cast<std::size_t>(draws.Range(0, 2))];
    bool isLeft = draws.Range(0, 99) < 50;
    const float v = draws.Value();
    std::vector<Row> rows;
    for (int i = 0; i < length; ++i) {
        const auto candidates = Candidates("Stage/Bonus", direction);
        const auto& path =
            candidates[static_cast<std::size_t>(draws.Range(0, static_cast<int>(candidates.size()) - 1))];
        // Noise from 0 to 1 gives gaps from 15 to 30, regardless of the level's settings.
        rows.push_back({path, direction, 15 + 15 * Perlin((v * 100 + static_cast<float>(i)) / relief)});
        direction = NextDirection(draws, direction, isLeft);
    }
    return rows;
}

// Reduces the generator's rows to plain values, which stay readable after the generator builds
// another level.
std::vector<Row> RowsOf(const StageGenerator& generator) {
    std::vector<Row> rows;
    for (const auto& row : generator.generatedRows())
        rows.push_back({row.Part->path, static_cast<int>(row.Direction), row.OffsetY});
    return rows;
}

void ExpectSameRows(const std::vector<Row>& actual, const std::vector<Row>& expected, int level) {
    // The fatal check leaves this helper before the loop could index past the shorter list. The
    // calling test itself carries on.
    ASSERT_EQ(actual.size(), expected.size()) << "level " << level;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].path, expected[i].path) << "level " << level << " row " << i;
        EXPECT_EQ(actual[i].direction, expected[i].direction) << "level " << level << " row " << i;
        // This allows just a few units in the last place, so the expected value has to be computed
        // in float with the same steps as the generator.
        EXPECT_FLOAT_EQ(actual[i].offsetY, expected[i].offsetY) << "level " << level << " row " << i;
    }
}

class StageGeneratorTest : public ::testing::Test {
protected:
    StageGeneratorTest() {
        // The parts are registered as templates before the generator and the store are created.
        RegisterPlaceholderStageParts();
        auto& root = engine::CreateObject("Stage");
        generator = &root.AddComponent<StageGenerator>();
        store = &root.AddComponent<StagePartStore>();
        generator->partStore = store;
        auto& goalObject = engine::CreateObject("Goal");
        goal = &goalObject.AddComponent<GoalObject>();
        generator->goal = goal;
    }

    // Reads heights through the part handles, so each part in the list must still be alive.
    std::vector<float> PartHeights() const {
        std::vector<float> heights;
        for (const auto& part : generator->partList)
            heights.push_back(part.Get()->transform().localPosition().y);
        return heights;
    }

    // Members are built before the constructor body runs, so the world already exists when the
    // objects are created there.
    engine::testing::World world;
    StageGenerator* generator = nullptr;
    StagePartStore* store = nullptr;
    GoalObject* goal = nullptr;
};

TEST(StagePartStorePick, WeightedPickWalksTheWeightsFromIndexZero) {
    // Against every seed's first draw r = Range(1, sum), the pick is the first index whose running
    // sum reaches r: ties go low, a zero weight is never chosen.
    const std::vector<std::vector<int>> tables = {{10, 0, 10}, {1, 1, 1, 1}, {0, 0, 5}, {30, 0, 0}, {3, 7}};
    for (const auto& weights : tables) {
        for (int seed = 1; seed <= 200; ++seed) {
            Draws draws(seed);
            // Given the same seed as Draws, so a different pick means a different draw or a
            // different walk over the weights.
            engine::random::Generator rand(static_cast<std::uint32_t>(seed));
            const int picked = StagePartStore::GetRandomIndexWithWeight(rand, weights);
            EXPECT_EQ(picked, WeightedPick(draws, weights)) << "seed " << seed;
            EXPECT_GT(weights[static_cast<std::size_t>(picked)], 0);
        }
    }
    // (10, 0, 10) with r = 11: 11 - 10 = 1, 1 - 0 = 1, 1 - 10 <= 0 → index 2.
    int seedGivingEleven = 0;
    // Looks for a seed whose first draw from 1 to 20, the sum of the weights, is 11. That is the
    // first value past the leading 10, so the walk has to cross the zero weight. The result stays
    // 0 if no seed fits, which the assertion below catches.
    for (int seed = 1; seed < 1000 && !seedGivingEleven; ++seed)
        if (Draws(seed).Range(1, 20) == 11) seedGivingEleven = seed;
    ASSERT_NE(seedGivingEleven, 0);
    engine::random::Generator rand(static_cast<std::uint32_t>(seedGivingEleven));
    EXPECT_EQ(StagePartStore::GetRandomIndexWithWeight(rand, std::vector<int>{10, 0, 10}), 2);
}

TEST(StagePartStorePick, NoPositiveWeightPicksNothingAndDrawsNothing) {
    engine::random::Generator rand(3), untouched(3);
    EXPECT_EQ(StagePartStore::GetRandomIndexWithWeight(rand, std::vector<int>{0, 0, 0}), -1);
    // The twin has drawn nothing, so equal next numbers show that the failed pick took none from
    // its generator either.
    EXPECT_EQ(rand.NextUInt(), untouched.NextUInt());
}

TEST_F(StageGeneratorTest, RandomStagesFollowTheDrawOrderOfTheirSeed) {
    // The levels lie on both sides of the band limits at 25, 50 and 100. Multiples of five are
    // left out because they are bonus stages.
    for (int level : {1, 2, 3, 4, 7, 12, 24, 26, 49, 51, 99, 101, 137}) {
        generator->Init(level);
        ExpectSameRows(RowsOf(*generator),
                       ExpectedRandomStage(level, generator->settings.ForLevel(level), generator->relief),
                       level);
    }
}

TEST_F(StageGeneratorTest, StarPriorityZeroDrawsNoStarFlagAndShiftsLaterDraws) {
    // Without the flag draw, the star index takes the number that the flag would have used, and
    // all later draws move up by one.
    for (auto& band : generator->settings.stageGenerateSettings) band.StarPriority = 0;
    for (int level : {3, 7, 12}) {
        generator->Init(level);
        const auto expected =
            ExpectedRandomStage(level, generator->settings.ForLevel(level), generator->relief);
        ExpectSameRows(RowsOf(*generator), expected, level);
        for (const auto& row : expected) EXPECT_EQ(FolderOf(row.path).find("Star"), std::string::npos);
    }
}

TEST_F(StageGeneratorTest, SameLevelGivesTheSameStageAfterOtherLevels) {
    generator->Init(7);
    const auto first = RowsOf(*generator);
    const auto firstHeights = PartHeights();
    // Other levels come in between, to show that no random state carries over from one level to
    // the next.
    generator->Init(8);
    generator->Init(13);
    generator->Init(7);
    ExpectSameRows(RowsOf(*generator), first, 7);
    // Compares floats exactly, since the same seed through the same arithmetic must give identical
    // values.
    EXPECT_EQ(PartHeights(), firstHeights);
}

TEST_F(StageGeneratorTest, PartsStackFromTheStartHeightAndTheGoalSitsOnTop) {
    struct Case {
        int level;
        float startY;
    } cases[] = {{1, 40}, {2, 60}, {7, 60}};
    // Level 1 starts at height 40 and the later levels at 60.
    for (auto c : cases) {
        generator->Init(c.level);
        world.Step();  // the previous level's parts go at the end of the frame
        float y = c.startY;
        const auto& rows = generator->generatedRows();
        ASSERT_EQ(generator->partList.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto* part = generator->partList[i].Get();
            ASSERT_NE(part, nullptr);
            EXPECT_FLOAT_EQ(part->transform().localPosition().y, y) << "level " << c.level << " row " << i;
            // A part with its own x positions is looked up by direction + 1, which maps -1, 0 and
            // 1 to 0, 1 and 2. Any other part sits 4.5 units to its default side, whatever column
            // the row has.
            const float expectedX =
                part->HasXPositions()
                    ? part->xPosArray[static_cast<std::size_t>(static_cast<int>(rows[i].Direction) + 1)]
                    : 4.5f * static_cast<float>(part->defaultGenerateDirection);
            EXPECT_FLOAT_EQ(part->transform().localPosition().x, expectedX);
            // The gap to the next part is this part's own interval plus the row's offset. After
            // the last row, y is the height of the goal.
            y += part->interval + rows[i].OffsetY;
        }
        EXPECT_FLOAT_EQ(goal->transform().position().y, y);
        // Only this level's parts are live under the generator (the store's prototypes sit inactive).
        EXPECT_EQ(generator->gameObject().GetComponentsInChildren<StagePart>().size(), rows.size());
    }
}

// The levels from 1 to 60 include bonus stages, so the zigzag is checked for both kinds of stage.
TEST_F(StageGeneratorTest, DirectionsZigZagAndReverseAtTheEdges) {
    for (int level = 1; level <= 60; ++level) {
        generator->Init(level);
        const auto& rows = generator->generatedRows();
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const int previous = static_cast<int>(rows[i - 1].Direction),
                      current = static_cast<int>(rows[i].Direction);
            if (i == 1) {
                // Starting at an edge while heading outwards, the column stays there once, then turns.
                if (previous == 0)
                    EXPECT_NE(current, 0) << "level " << level;
                else
                    EXPECT_TRUE(current == 0 || current == previous) << "level " << level;
                continue;
            }
            // Off an edge the column comes back to the centre; from the centre it goes on to the far side.
            const int expected = previous != 0 ? 0 : -static_cast<int>(rows[i - 2].Direction);
            EXPECT_EQ(current, expected) << "level " << level << " row " << i;
        }
    }
}

TEST_F(StageGeneratorTest, EveryFifthLevelIsABonusStageKeptUntilCleared) {
    for (int level : {5, 10, 15, 100}) {
        generator->Init(level);
        EXPECT_TRUE(generator->IsBonusStage()) << level;
        ExpectSameRows(RowsOf(*generator), ExpectedBonusStage(level, generator->relief), level);
        // Marks the stage as cleared, so the next level in the list starts without a kept bonus
        // stage.
        generator->OnStageClear();
    }

    generator->Init(10);
    // A copy of the handles, because the generator's list may be refilled by the next Init and the
    // old objects would be lost from view.
    const auto kept = generator->partList;
    generator->Init(10);  // failed: the same objects are set up again
    ASSERT_EQ(generator->partList.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(generator->partList[i].Get(), kept[i].Get());

    generator->OnStageClear();
    generator->Init(10);  // cleared: built afresh
    // Destroyed parts go at the end of the frame, so the old handles read as null after this step
    // and not before.
    world.Step();
    for (const auto& old : kept) EXPECT_EQ(old.Get(), nullptr);
    EXPECT_TRUE(generator->IsBonusStage());
}

TEST_F(StageGeneratorTest, AnUnclearedBonusStageIsNotReplayedOnAnotherLevel) {
    generator->Init(10);
    const auto bonusRows = RowsOf(*generator);
    // The bonus stage of level 10 is still uncleared, so the generator has to notice that the
    // level number changed.
    generator->Init(11);  // skipped, or the level was changed, after a failed bonus stage
    EXPECT_FALSE(generator->IsBonusStage());
    ExpectSameRows(RowsOf(*generator),
                   ExpectedRandomStage(11, generator->settings.ForLevel(11), generator->relief), 11);
    generator->Init(15);
    ExpectSameRows(RowsOf(*generator), ExpectedBonusStage(15, generator->relief), 15);
    // The objects of the first visit are not expected back. The rows match because level 10 seeds
    // the same draws again.
    generator->Init(10);  // back to 10: its own bonus stage, rebuilt
    ExpectSameRows(RowsOf(*generator), bonusRows, 10);
}

TEST_F(StageGeneratorTest, HandMadeStagesReplaceGeneratedOnes) {
    StageDataGroup group;
    StageData bonus;
    bonus.IsBonusStage = true;
    bonus.ElementList = {{"Stage/Needle/NeedleLeft", GenerateDirection::Left, 3},
                         {"Stage/Nowhere/Missing", GenerateDirection::Center, 0},
                         {"Stage/Balloon/BalloonAny", GenerateDirection::Right, 0}};
    // Each entry pairs a level with its stage. Level 5 would be a generated bonus stage by the
    // rule of five, which makes it a good test of an empty entry.
    group.ElementList = {{4, bonus}, {5, StageData{}}};
    generator->group = &group;

    engine::LogCapture capture;
    generator->Init(4);
    // The unknown path is reported once and its row is dropped, so two of the three rows become
    // parts.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Stage/Nowhere/Missing"), 1);
    ASSERT_EQ(generator->partList.size(), 2u);
    EXPECT_FLOAT_EQ(generator->partList[0].Get()->transform().localPosition().y, 60);
    EXPECT_FLOAT_EQ(generator->partList[0].Get()->transform().localPosition().x, -4.5f);
    // Start height 60, plus the needle's interval of 10, plus its row offset of 3. The dropped row
    // adds no height.
    EXPECT_FLOAT_EQ(generator->partList[1].Get()->transform().localPosition().y, 60 + 10 + 3);
    EXPECT_FLOAT_EQ(generator->partList[1].Get()->transform().localPosition().x,
                    4.5f);  // x position for Right
    // The balloon at 73 adds its interval of 10 and an offset of 0, which puts the goal at 83.
    EXPECT_FLOAT_EQ(goal->transform().position().y, 60 + 10 + 3 + 10);
    EXPECT_TRUE(generator->IsBonusStage());

    generator->OnStageClear();
    generator->Init(5);  // listed with no rows: an empty hand-made stage, not the generated bonus
    EXPECT_TRUE(generator->partList.empty());
    EXPECT_FALSE(generator->IsBonusStage());
    // With no parts to stack, the goal sits at the start height.
    EXPECT_FLOAT_EQ(goal->transform().position().y, 60);
}

TEST_F(StageGeneratorTest, AContainerWithoutAPartForTheDirectionSkipsTheRow) {
    // Every container holds one left-only part: centre and right rows have no candidate.
    auto& onlyLeft = engine::CreateObject("OnlyLeft");
    // Inactive, so the sample part placed under it does not count as a live part.
    onlyLeft.SetActive(false);
    engine::Instantiate(*engine::Templates::Find("Stage/Needle/NeedleLeft"), &onlyLeft.transform());
    for (auto& element : store->partsContainers) element.Container = &onlyLeft;
    // A star row takes its part without regard to direction, so stars are switched off to make the
    // column alone decide which rows remain.
    for (auto& band : generator->settings.stageGenerateSettings) band.StarPriority = 0;

    engine::LogCapture capture;
    for (int level : {2, 3, 4, 6, 7}) {
        generator->Init(level);
        // The number of left rows can be trusted even if skipped rows use different draws: after
        // the first column and side are drawn, each step follows from those two alone, and the
        // length was drawn earlier still.
        const auto full = ExpectedRandomStage(level, generator->settings.ForLevel(level), generator->relief);
        int leftRows = 0;
        for (const auto& row : full) leftRows += row.direction == -1;
        EXPECT_EQ(static_cast<int>(generator->generatedRows().size()), leftRows) << level;
        EXPECT_EQ(generator->partList.size(), generator->generatedRows().size());
        for (const auto& row : generator->generatedRows()) EXPECT_EQ(row.Direction, GenerateDirection::Left);
    }
    EXPECT_GT(capture.Count(LogLevel::Warning, "row skipped"), 0);
}

TEST_F(StageGeneratorTest, PartsAreSetUpAtEveryInit) {
    // An obstacle that counts its Init calls, which shows whether a part was set up again or
    // replaced by a new one.
    struct Counter : Obstacle {
        int inits = 0;
        void Init() override { ++inits; }
    };
    // The counter sits on a child object, so set-up has to reach obstacles below the part's root.
    engine::Templates::Register("Test/Counted", [](engine::SceneObject& root) {
        root.AddComponent<StagePart>();
        engine::CreateObject("Thing", &root.transform()).AddComponent<Counter>();
    });
    StageDataGroup group;
    StageData data;
    // Level 8 is not a multiple of five; this flag is what makes the stage a bonus stage and lets
    // it be kept after a failure.
    data.IsBonusStage = true;
    data.ElementList = {{"Test/Counted", GenerateDirection::Center, 0},
                        {"Test/Counted", GenerateDirection::Center, 0}};
    group.ElementList = {{8, data}};
    generator->group = &group;

    auto inits = [&] {
        std::vector<int> counts;
        for (const auto& part : generator->partList)
            for (auto* counter : part.Get()->gameObject().GetComponentsInChildren<Counter>(true))
                counts.push_back(counter->inits);
        return counts;
    };
    generator->Init(8);
    EXPECT_EQ(inits(), (std::vector<int>{1, 1}));
    generator->Init(8);  // the failed hand-made bonus stage again: same objects, set up again
    // Newly built parts would show 1 again, so 2 means the same objects were kept and set up a
    // second time.
    EXPECT_EQ(inits(), (std::vector<int>{2, 2}));
}

// This path has its own order of draws: the star chance comes first, and the length is a direct
// draw instead of a noise value.
TEST_F(StageGeneratorTest, GenerateDataWritesSeededRowsWithATenPercentStar) {
    StageData data;
    EXPECT_NO_FATAL_FAILURE(data.GenerateData(*store));
    EXPECT_TRUE(data.ElementList.empty());  // nothing to generate with

    StageGenerateSettings settings;
    data.GenerateSettings = settings;
    for (int seed : {1, 17, 999999}) {
        data.Seed = seed;
        // The previous seed's run wrote its length here, so it goes back to 0 before the next one.
        data.StageLength = 0;
        data.GenerateData(*store);

        Draws draws(seed);
        // Values from 0 to 9 out of 100 turn the star on, which is the ten percent; the comparison
        // is made at the star's row.
        const int a = draws.Range(0, 99);
        const int length = draws.Range(settings.minStageLength, settings.maxStageLength);
        const int b = draws.Range(0, length - 2);
        const float v = draws.Value();
        int direction = std::array{0, -1, 1}[static_cast<std::size_t>(draws.Range(0, 2))];
        bool isLeft = draws.Range(0, 99) < 50;
        // Seven equal weights of 10, one for each folder, make every folder equally likely.
        std::vector<int> weights(7, 10);
        ASSERT_EQ(data.StageLength, length);
        ASSERT_EQ(data.ElementList.size(), static_cast<std::size_t>(length)) << seed;
        for (int i = 0; i < length; ++i) {
            std::vector<std::string> candidates;
            if (a <= 9 && i == b) {
                for (const auto& part : PlaceholderStageParts())
                    if (FolderOf(part.path) == "Stage/Star") candidates.push_back(part.path);
            } else {
                candidates = Candidates(Folders[WeightedPick(draws, weights)], direction);
            }
            const auto& row = data.ElementList[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.Part, candidates[static_cast<std::size_t>(
                                    draws.Range(0, static_cast<int>(candidates.size()) - 1))]);
            EXPECT_EQ(static_cast<int>(row.Direction), direction);
            // Noise from 0 to 1 gives gaps from 10 to 25.
            EXPECT_FLOAT_EQ(row.OffsetY, 10 + 15 * Perlin((v * 100 + static_cast<float>(i)) / data.relief));
            direction = std::clamp(direction + (isLeft ? -1 : 1), -1, 1);  // no draw for the step here
            if (direction == -1) isLeft = false;
            if (direction == 1) isLeft = true;
        }
    }
}

TEST_F(StageGeneratorTest, StageLengthsComeFromTheTableOrAreGeneratedAboveIt) {
    StageLengthData lengths;
    lengths.maxLevel = 2;
    lengths.stageLengthArray = {{2, 3, 4}, {5, 6, 7}};
    engine::random::Generator rand(4);
    // With three stages, the level picks the table row and the stage index the column, and an
    // index of 9 is held at the last column. Otherwise the levels run through the table one value
    // at a time: level 4 is the fourth value, row 1 column 0, which is 5.
    struct Case {
        int level, stageIndex;
        bool threeStage;
        int length;
    } cases[] = {{1, 0, true, 2},  {1, 2, true, 4},  {2, 1, true, 6},  {2, 9, true, 7},
                 {1, 0, false, 2}, {3, 0, false, 4}, {4, 0, false, 5}, {6, 0, false, 7}};
    for (auto c : cases) {
        EXPECT_EQ(lengths.GetStageLength(generator, c.level, c.stageIndex, rand, c.threeStage), c.length)
            << c.level << "/" << c.stageIndex;
    }
    // Above the table: the same draw as GenerateStageLength makes (level 3, stage 0 in three-stage terms).
    engine::random::Generator first(9), second(9);
    EXPECT_EQ(lengths.GetStageLength(generator, 3, 0, first, true),
              StageLengthData::GenerateStageLength(generator, 3, 0, second));
    // Without a stage generator there are no settings to work from, and the length is 0.
    EXPECT_EQ(StageLengthData::GenerateStageLength(nullptr, 3, 0, second), 0);

    // The maximum level sets how many rows UpdateData writes, replacing the two that were entered
    // by hand.
    lengths.maxLevel = 30;
    lengths.UpdateData(generator);
    ASSERT_EQ(lengths.stageLengthArray.size(), 30u);
    for (const auto& level : lengths.stageLengthArray) {
        for (int length : {level.GroundStageLength, level.SkyStageLength, level.SpaceStageLength}) {
            EXPECT_GE(length, 2);
            EXPECT_LE(length, 5);
        }
    }
}

TEST(StageGeneratorSettingsTest, LevelBandsPickTheirSettings) {
    StageGeneratorSettings settings;
    // Gives each band its own length, 10 to 13, so the length that comes back tells which band was
    // chosen.
    for (int band = 0; band < 4; ++band)
        settings.stageGenerateSettings[static_cast<std::size_t>(band)].minStageLength = band + 10;
    struct Case {
        // The upper limits 25, 50 and 100 belong to the lower band, and the last band has no upper
        // end.
        int level, band;
    } cases[] = {{1, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {100, 2}, {101, 3}, {5000, 3}};
    for (auto c : cases) EXPECT_EQ(settings.ForLevel(c.level).minStageLength, c.band + 10) << c.level;
}

TEST(StageGeneratorSettingsTest, ShippedAssetReadsCleanlyWithFourBands) {
    const auto path = engine::Resources::Resolve(StageGeneratorSettings::Path, ".json");
    // Fatal, because the path is dereferenced on the next line.
    ASSERT_TRUE(path.has_value());
    std::ifstream file(*path);
    StageGeneratorSettings settings;
    nlohmann::json::parse(file).get_to(settings);  // throws on a field of the wrong type
    for (const auto& band : settings.stageGenerateSettings) {
        EXPECT_GE(band.minStageLength, 2);  // the star row is drawn from 0 … length - 2
        EXPECT_LE(band.minStageLength, band.maxStageLength);
        EXPECT_LE(band.minDistance, band.maxDistance);
        int weights = 0;
        for (int i = 0; i < 7; ++i) weights += band.GetPriority(i);
        // If all weights were zero, the weighted pick would return -1 and no folder could be
        // chosen.
        EXPECT_GT(weights, 0);
    }
    EXPECT_EQ(settings.stageGenerateSettings[0].NeedlePriority, 10);
    EXPECT_GT(settings.stageGenerateSettings[3].NeedlePriority,
              settings.stageGenerateSettings[0].NeedlePriority);
    EXPECT_EQ(settings.stageGenerateSettings[0].GetPriority(7), 0);  // not a container index
    EXPECT_EQ(settings.stageGenerateSettings[0].GetPriority(-1), 0);
}

TEST(StageGeneratorBackground, TypeFollowsLevelOrStageIndex) {
    // With one stage per level the type is (level - 1) % 3 and the stage index is ignored: level 4
    // with index 1 gives 0. With three stages the index itself is the type, so level 7 gives 2 for
    // index 2.
    struct Case {
        int level;
        bool threeStage;
        int stageIndex, type;
    } cases[] = {{1, false, 0, 0}, {2, false, 0, 1}, {3, false, 2, 2},
                 {4, false, 1, 0}, {7, true, 2, 2},  {7, true, 0, 0}};
    for (auto c : cases)
        EXPECT_EQ(StageGenerator::GetCurrentBGType(c.level, c.threeStage, c.stageIndex), c.type);
}

}  // namespace
