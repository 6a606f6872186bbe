/*
 * Builds each real stage part from its template and checks it against what the hero, the giant and
 * the stage generator rely on. The template tests share one path: take a definition from
 * StagePartTemplateList, instantiate it into the fixture's world, read its components and destroy
 * the copy before the next one. Two others go a level up, letting StagePartStore and
 * StageGenerator pick from the same parts. ASSERT guards the pointers that later lines follow,
 * while EXPECT lets the loop go on, with SCOPED_TRACE naming the part that failed.
 */
#include "game/scene/StagePartTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/physics/Collider2D.h"
#include "engine/random/Generator.h"
#include "engine/storage/Preferences.h"
#include "game/world/GiantCollider.h"
#include "game/world/GoalObject.h"
#include "game/world/MovableObject.h"
#include "game/world/Obstacle.h"
#include "game/world/PlaceholderStageParts.h"
#include "game/world/StageGenerator.h"
#include "game/world/StagePartStore.h"
#include "game/world/TagName.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"

namespace {

using engine::LogLevel;

// The real parts alone: the placeholders share the folders and would be picked too.
class StagePartTemplatesTest : public ::testing::Test {
protected:
    // Declared before the world, so the parts are there when it is built and still there while it
    // is torn down.
    engine::testing::RealStageParts realParts;
    engine::testing::World world;
};

// The needle test adds one to a value to index xPosArray, so no direction may have a value below
// -1.
constexpr GenerateDirection Directions[] = {GenerateDirection::Left, GenerateDirection::Center,
                                            GenerateDirection::Right};

TEST_F(StagePartTemplatesTest, EveryContainerHasAPartForEachDirection) {
    auto& store = engine::CreateObject("Store").AddComponent<StagePartStore>();
    store.LoadParts();
    // A fixed seed makes the store draw the same way on every run.
    engine::random::Generator rand(7);
    store.Init(StageGenerateSettings{}, rand);
    // Start, bonus and ordinary containers go through the same checks. The pointers lead into the
    // store itself, so it must not be loaded again while they are in use.
    std::vector<StagePartStore::Element*> elements{&store.startParts, &store.bonusParts};
    for (auto& element : store.partsContainers) elements.push_back(&element);
    for (auto* element : elements) {
        SCOPED_TRACE(element->name);
        EXPECT_GE(element->Parts.size(), 2u);
        for (auto direction : Directions)
            EXPECT_NE(store.GetPart(direction, element->Parts), nullptr) << static_cast<int>(direction);
    }
}

TEST_F(StagePartTemplatesTest, EachPartBuildsWithItsRootHeightAndObstacles) {
    // Serves twice: a failed insert reveals a path listed twice, and the set's sorted order is
    // what the list is compared with at the end.
    std::set<std::string> paths;
    for (const auto& definition : StagePartTemplateList()) {
        SCOPED_TRACE(definition.path);
        EXPECT_TRUE(paths.insert(definition.path).second) << "listed twice";
        auto* copy = engine::Instantiate(definition.path);
        ASSERT_NE(copy, nullptr);
        auto* part = copy->GetComponent<StagePart>();
        ASSERT_NE(part, nullptr);
        EXPECT_GE(part->interval, 8);
        EXPECT_LE(part->interval, 14);
        EXPECT_EQ(part->defaultGenerateDirection, definition.direction);
        EXPECT_EQ(part->HasXPositions(), definition.anyDirection);
        auto* top = copy->Find("Top");
        ASSERT_NE(top, nullptr);
        // The marker and the interval state the same height: a part of interval 10 needs its Top
        // at local y 10.
        EXPECT_FLOAT_EQ(top->transform().localPosition().y, part->interval);
        // Characters are not obstacles: their parts may hold none.
        EXPECT_EQ(part->obstacles.size(), copy->GetComponentsInChildren<Obstacle>(true).size());
        engine::Destroy(*copy);
    }
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    // Listing a, c, b fails at the second place, where the set holds b. The set is never longer
    // than the list, so the walk cannot run past the list's end.
    EXPECT_TRUE(std::equal(paths.begin(), paths.end(), StagePartTemplateList().begin(),
                           [](const std::string& a, const StagePartTemplate& b) { return a == b.path; }))
        << "listed in path order";
}

// The hero's contact rules decide: needles, blocks and walls must be solid, the pick-ups and
// spinners triggers; everything of the stage on the default layer.
TEST_F(StagePartTemplatesTest, CollidersMatchTheHerosContactRules) {
    const std::map<std::string, bool> triggerByTag = {
        {TagName::Needle, false},  {TagName::Block, false}, {TagName::Wall, false}, {TagName::Balloon, false},
        {TagName::Windmill, true}, {TagName::Juzi, true},   {TagName::Star, true},
    };
    // Only tags with a rule get in, so equal sizes at the end mean every rule was really tried on
    // some collider; a tag no part carries would otherwise pass unnoticed.
    std::set<std::string> seen;
    for (const auto& definition : StagePartTemplateList()) {
        SCOPED_TRACE(definition.path);
        auto* copy = engine::Instantiate(definition.path);
        ASSERT_NE(copy, nullptr);
        for (auto* collider : copy->GetComponentsInChildren<engine::Collider2D>(true)) {
            auto& object = collider->gameObject();
            EXPECT_EQ(object.layer(), 0) << object.name();
            const auto rule = triggerByTag.find(object.tag());
            // A tag without a rule may be solid or a trigger, but its layer has been checked by
            // now.
            if (rule == triggerByTag.end()) continue;
            seen.insert(object.tag());
            EXPECT_EQ(collider->isTrigger(), rule->second) << object.name() << " tagged " << object.tag();
        }
        engine::Destroy(*copy);
    }
    EXPECT_EQ(seen.size(), triggerByTag.size()) << "every kind of object appears in some part";
}

// The giant flies up through everything solid in a stage but walls: what it cannot wipe out or knock
// away would hold it under it for good, bouncing off the dead line. A gliding saucer is knocked away
// like a block and stops gliding.
TEST_F(StagePartTemplatesTest, NothingButWallsHoldsTheGiantBack) {
    engine::testing::TempFolder folder;  // the knock's haptic reads its setting
    // Open returns an error or nothing, so false means it succeeded.
    ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
    const std::set<std::string> giantClears = {TagName::Block, TagName::Needle, TagName::Balloon};
    // Counted so that the test fails, rather than passing idly, when no part holds a saucer.
    int saucers = 0;
    for (const auto& definition : StagePartTemplateList()) {
        SCOPED_TRACE(definition.path);
        auto* copy = engine::Instantiate(definition.path);
        ASSERT_NE(copy, nullptr);
        for (auto* collider : copy->GetComponentsInChildren<engine::Collider2D>(true)) {
            if (collider->isTrigger() || collider->CompareTag(TagName::Wall)) continue;
            EXPECT_TRUE(giantClears.count(collider->gameObject().tag()))
                << collider->gameObject().name() << " tagged " << collider->gameObject().tag();
        }
        for (auto* mover : copy->GetComponentsInChildren<MovableObject>()) {
            ++saucers;
            world.Step();
            auto& giant = engine::CreateObject("Giant").AddComponent<GiantCollider>();
            // Eight units straight below the saucer, as when the giant comes flying up: a saucer
            // at y 20 puts the giant at y 12.
            giant.transform().SetPosition(mover->transform().position() - engine::Vector3{0, 8, 0});
            auto* solid = mover->gameObject().GetComponent<engine::Collider2D>();
            // Calling the handler directly runs the knock at once, without waiting for physics to
            // bring the two together.
            static_cast<engine::Behaviour&>(giant).OnTriggerEnter2D(*solid);
            EXPECT_FALSE(solid->enabled()) << "the giant passes through";
            EXPECT_FALSE(mover->enabled()) << "it no longer glides back into the way";
            // Taken before the steps, as the height the saucer must have risen above after 30 of
            // them.
            const auto knockedAt = mover->transform().position();
            world.Step(30);
            EXPECT_GT(mover->transform().position().y, knockedAt.y) << "knocked up and away";
            // Gone before the next saucer's turn, so each one meets a single giant.
            engine::Destroy(giant.gameObject());
        }
        engine::Destroy(*copy);
    }
    EXPECT_GT(saucers, 0);
    engine::Preferences::Close();
}

// Wherever a part puts needles, at every direction it may be placed for, the column (x -12..12)
// keeps an opening at least 3 units wide at that height: room for a grown hero.
TEST_F(StagePartTemplatesTest, NeedlesAlwaysLeaveAWayThrough) {
    for (const auto& definition : StagePartTemplateList()) {
        for (auto direction : Directions) {
            // A part with a fixed direction is tried there only; the others are tried at all
            // three.
            if (!definition.anyDirection && direction != definition.direction) continue;
            SCOPED_TRACE(std::string(definition.path) + " direction " +
                         std::to_string(static_cast<int>(direction)));
            auto* copy = engine::Instantiate(definition.path);
            ASSERT_NE(copy, nullptr);
            auto* part = copy->GetComponent<StagePart>();
            if (part->HasXPositions()) {
                auto position = copy->transform().localPosition();
                // Only x changes. A direction of value -1 reads entry 0, and 0 reads entry 1.
                position.x = part->xPosArray[static_cast<std::size_t>(static_cast<int>(direction) + 1)];
                copy->transform().SetLocalPosition(position);
            }
            world.Step();  // colliders follow their new place at the next step
            // Rounding gathers needles of nearly one height: centres at 4.8 and 5.1 share row 5,
            // while 5.6 falls in row 6.
            std::map<int, std::vector<std::pair<float, float>>> blockedByRow;  // by rounded height
            for (auto* collider : copy->GetComponentsInChildren<engine::Collider2D>()) {
                if (!collider->CompareTag(TagName::Needle)) continue;
                const auto bounds = collider->bounds();
                blockedByRow[static_cast<int>(std::lround(bounds.center().y))].push_back(
                    {bounds.xMin(), bounds.xMax()});
            }
            for (auto& [row, blocked] : blockedByRow) {
                // Sorted by left edge, which the sweep below needs to meet the gaps from left to
                // right.
                std::sort(blocked.begin(), blocked.end());
                // x is how far the row is covered so far. Needles at (-12, -5), (-8, -6) and (2,
                // 6) give gaps of 0, -3 and 7, then 6 up to the right edge, so the widest is 7.
                float widest = 0, x = -12;
                for (auto [from, to] : blocked) {
                    widest = std::max(widest, from - x);
                    // The maximum keeps a short needle lying within a longer one from pulling x
                    // back and inventing a gap.
                    x = std::max(x, to);
                }
                widest = std::max(widest, 12 - x);
                EXPECT_GE(widest, 3) << "row at y " << row;
            }
            engine::Destroy(*copy);
        }
    }
}

TEST_F(StagePartTemplatesTest, GoalStartsAsATriggerAndScaffoldHoldsTheHeroAtItsStart) {
    auto* goalObject = engine::Instantiate(GoalTemplatePath);
    ASSERT_NE(goalObject, nullptr);
    auto* goal = goalObject->GetComponent<GoalObject>();
    ASSERT_NE(goal, nullptr);
    // Both handles must be live before the lines below follow them.
    ASSERT_TRUE(goal->trigger.Get() && goal->col.Get());
    EXPECT_TRUE(goal->trigger.Get()->isTrigger());
    EXPECT_FALSE(goal->col.Get()->isTrigger());
    // The solid collider is present but switched off, so at first only the trigger can be touched.
    EXPECT_FALSE(goal->col.Get()->enabled());
    EXPECT_GT(goal->trigger.Get()->bounds().width, 33.75f) << "wider than the view";

    auto* scaffold = engine::Instantiate(StartScaffoldTemplatePath);
    ASSERT_NE(scaffold, nullptr);
    auto* floor = scaffold->GetComponent<engine::Collider2D>();
    ASSERT_NE(floor, nullptr);
    EXPECT_FALSE(floor->isTrigger());
    // The hero's radius under its start height of 2 (bounds carry the physics skin of 0.01).
    EXPECT_NEAR(floor->bounds().yMax(), 1.5f, 0.02f);
}

TEST_F(StagePartTemplatesTest, GeneratedStagesOverTheRealPartsEndWithTheGoalOnTop) {
    auto& root = engine::CreateObject("Stage");
    auto& generator = root.AddComponent<StageGenerator>();
    // The store and the goal are both handed over before the first Init.
    generator.partStore = &root.AddComponent<StagePartStore>();
    auto* goalObject = engine::Instantiate(GoalTemplatePath);
    ASSERT_NE(goalObject, nullptr);
    generator.goal = goalObject->GetComponent<GoalObject>();
    // Opened before the loop, so the count at the end covers all twelve levels.
    engine::LogCapture capture;
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The same generator and goal serve every level, so this also covers building a stage over
        // the previous one.
        generator.Init(level);
        world.Step();
        ASSERT_FALSE(generator.partList.empty());
        auto* last = generator.partList.back().Get();
        ASSERT_NE(last, nullptr);
        // A last part at y 90 with interval 10 needs the goal at 100 or higher; the 0.001 allows
        // for float rounding.
        EXPECT_GE(goalObject->transform().position().y,
                  last->transform().position().y + last->interval - 1e-3f);
        for (auto& part : generator.partList) EXPECT_TRUE(part.Get()->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning, "row skipped"), 0);
}

}  // namespace
