/*
 * Checks how a level number picks the backdrop and its colour, how the goal's height decides the
 * number of buildings, and how scrolling layers and repeated pieces under a backdrop are placed.
 * The first tests call the static rules directly. The tests of SetBG build a whole Backdrop, set
 * the goal's height and the bonus status, and only then call SetBG, whose result depends on both.
 * The scroller and the repeated pieces sit on children of the object that carries the BGController
 * and are added before it, because the controller drives them.
 */
#include "game/world/BGController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "game/world/BGScroller.h"
#include "game/world/BGSprites.h"
#include "game/world/CameraSettings.h"
#include "game/world/GoalObject.h"
#include "game/world/StageGenerator.h"
#include "tests/support/World.h"

namespace {

using engine::Color;
using engine::Vector3;

// The index is the level modulo 5, except that level 1 gives 0 instead of 1: 33 gives 3 and 15
// gives 0. Backdrops change every five levels and repeat after fifteen: (33 - 1) / 5 is 6, and 6 %
// 3 is 0, so level 33 is on the ground again.
TEST(BGController, ColourIndexAndBackdropFollowTheLevel) {
    struct Case {
        int level, colorIndex;
        BGType type;
    } cases[] = {
        {1, 0, BGType::Ground},  {2, 2, BGType::Ground}, {4, 4, BGType::Ground},  {5, 0, BGType::Ground},
        {6, 1, BGType::Sky},     {10, 0, BGType::Sky},   {11, 1, BGType::Space},  {15, 0, BGType::Space},
        {16, 1, BGType::Ground}, {21, 1, BGType::Sky},   {33, 3, BGType::Ground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(BGController::ColorIndexOf(c.level), c.colorIndex);
        EXPECT_EQ(BGController::BGTypeOf(c.level), c.type);
    }
}

// A threshold belongs to the higher count: 49 gives none and 50 gives one, 399 gives three and 400
// gives four. The step from two to three is only known to lie above 75 and not above 180.
TEST(BGController, BuildingsShownByTheGoalsHeight) {
    struct Case {
        float goalY;
        int buildings;
    } cases[] = {{0, 0},   {49, 0},  {50, 1},  {74.9f, 1}, {75, 2},  {180, 3},
                 {399, 3}, {400, 4}, {599, 4}, {600, 5},   {1000, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goalY);
        EXPECT_EQ(BGController::ViewBuildImageNumFor(c.goalY), c.buildings);
    }
}

// A backdrop with ground, sky, space images and five buildings, a stage with its goal, and a camera.
struct Backdrop {
    engine::testing::World world;
    engine::Camera* camera = nullptr;
    BGController* controller = nullptr;
    StageGenerator* stage = nullptr;
    GoalObject* goal = nullptr;
    engine::SceneObject *ground = nullptr, *sky = nullptr, *space = nullptr;
    std::vector<engine::SpriteRenderer*> buildings;
    std::vector<std::shared_ptr<engine::Sprite>> sprites1, sprites2;

    Backdrop() {
        auto& cameraObject = engine::CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        stage = &engine::CreateObject("Stage").AddComponent<StageGenerator>();
        goal = &engine::CreateObject("Goal").AddComponent<GoalObject>();
        stage->goal = *goal;

        auto& root = engine::CreateObject("BG");
        ground = &engine::CreateObject("Ground", &root.transform());
        sky = &engine::CreateObject("Sky", &root.transform());
        space = &engine::CreateObject("Space", &root.transform());
        for (int i = 0; i < 5; ++i) {
            const auto name = std::to_string(i);
            // A single pixel is enough, since the tests compare the shared pointers and never look
            // at the picture.
            sprites1.push_back(
                std::make_shared<engine::Sprite>("A" + name, 1, 1, std::vector<engine::Color32>(1)));
            sprites2.push_back(
                std::make_shared<engine::Sprite>("B" + name, 1, 1, std::vector<engine::Color32>(1)));
            buildings.push_back(&engine::CreateObject("Building", &ground->transform())
                                     .AddComponent<engine::SpriteRenderer>());
        }
        controller = &root.AddComponent<BGController>();
        // The references are filled in after AddComponent, so they are there for SetBG but not yet
        // while the controller is being created.
        controller->stage = *stage;
        controller->groundImage = *ground;
        controller->skyImage = *sky;
        controller->spaceImage = *space;
        for (auto* building : buildings) controller->groundImages.emplace_back(building);
        controller->groundSprites1 = sprites1;
        controller->groundSprites2 = sprites2;
    }
    // Call this before SetBG, which works out the building count from the height the goal has at
    // that moment.
    void SetGoalY(float y) { goal->transform().SetPosition({0, y, 0}); }
    // Counts each building's own active flag, which a hidden parent does not change. A count of 0
    // under the sky therefore means the buildings themselves were switched off, not merely hidden
    // along with the ground.
    int ShownBuildings() const {
        int shown = 0;
        for (auto* building : buildings) shown += building->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
};

// A bonus stage overrides both level rules: level 5 would be ground with colour 0 and level 15
// space with colour 0, yet both bonus rows expect the sky with colour 3.
TEST(BGController, SetBGShowsOneBackdropWithTheLevelsColour) {
    struct Case {
        int level;
        bool bonus;
        bool ground, sky, space;
        int colorIndex;
    } cases[] = {
        {1, false, true, false, false, 0},  {4, false, true, false, false, 4},
        {6, false, false, true, false, 1},  {11, false, false, false, true, 1},
        {16, false, true, false, false, 1}, {5, true, false, true, false, 3},
        {15, true, false, true, false, 3},  // a bonus in the space band still shows the sky
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Built anew for each row, so no row can pass on what an earlier level left shown.
        Backdrop backdrop;
        const auto& colors = CameraSettings::Get().bgColors;
        // Stops the test here, because the rows index colours up to 4 and a shorter list would be
        // read past its end.
        ASSERT_GE(colors.size(), 5u);
        EXPECT_EQ(backdrop.controller->bgColors, colors);
        // A height of 200 lies in the band of three buildings, which is the count expected in the
        // ground rows.
        backdrop.SetGoalY(200);
        backdrop.stage->bonusStageStatus = c.bonus ? BonusStageStatus::Generated : BonusStageStatus::None;
        backdrop.controller->SetBG(c.level);
        EXPECT_EQ(backdrop.ground->activeSelf(), c.ground);
        EXPECT_EQ(backdrop.sky->activeSelf(), c.sky);
        EXPECT_EQ(backdrop.space->activeSelf(), c.space);
        EXPECT_EQ(backdrop.camera->backgroundColor, colors[c.colorIndex]);
        EXPECT_EQ(backdrop.ShownBuildings(), c.ground ? 3 : 0);
    }
}

TEST(BGController, GroundBuildingsAlternateSpritesOfTheColourIndex) {
    Backdrop backdrop;
    backdrop.SetGoalY(450);
    backdrop.controller->SetBG(2);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Level 2 has colour index 2. Even positions take that entry of the first list and odd
        // ones that of the second. The fifth building gets its sprite too, although a height of
        // 450 shows only four.
        EXPECT_EQ(backdrop.buildings[i]->sprite, i % 2 == 1 ? backdrop.sprites2[2] : backdrop.sprites1[2]);
        EXPECT_EQ(backdrop.buildings[i]->gameObject().activeSelf(), i < 4);
    }
    backdrop.SetGoalY(49);
    // Level 7 shows the sky and level 3 the ground again, so the second call has to undo the
    // first.
    backdrop.controller->SetBG(7);
    backdrop.controller->SetBG(3);
    EXPECT_EQ(backdrop.ShownBuildings(), 0);
    EXPECT_TRUE(backdrop.ground->activeSelf());
    EXPECT_FALSE(backdrop.sky->activeSelf()) << "the previous backdrop is hidden";
}

TEST(BGController, TooFewColoursInTheSettingsKeepTheDefaults) {
    engine::LogCapture capture;
    CameraSettings settings;
    const auto defaults = settings.bgColors;
    // One colour is fewer than the five the colour index can ask for, so the list is refused as a
    // whole with one warning, while the size from the same JSON is still taken.
    from_json(nlohmann::json::parse(R"({"bgColors": ["#FF0000"], "orthographicSize": 25})"), settings);
    EXPECT_EQ(settings.bgColors, defaults);
    EXPECT_FLOAT_EQ(settings.orthographicSize, 25);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "bgColors"), 1);
}

TEST(BGScroller, MovesWithTheCameraOnlyInGameAndGoesBackOnInit) {
    engine::testing::World world;
    auto& cameraObject = engine::CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& root = engine::CreateObject("BG");
    auto& layer = engine::CreateObject("Far", &root.transform());
    layer.transform().SetLocalPosition({0, 5, 0});
    auto& scroller = layer.AddComponent<BGScroller>();
    scroller.scrollSpeed = 0.5f;
    bool inGame = false;
    // Captures the local by reference, so changing inGame below switches play on without touching
    // the scroller again.
    scroller.isInGame = [&] { return inGame; };
    auto& controller = root.AddComponent<BGController>();
    world.Step();

    cameraObject.transform().SetPosition({0, 10, 0});
    world.Step();
    EXPECT_EQ(layer.transform().localPosition(), Vector3(0, 5, 0)) << "outside play it only remembers";
    inGame = true;
    // From the remembered 10 to 30 is 20 units, and at speed 0.5 the layer rises by 10, from 5 to
    // 15. Had the move outside play not been remembered, it would have gone to 20.
    cameraObject.transform().SetPosition({0, 30, 0});
    world.Step();
    EXPECT_EQ(layer.transform().localPosition(), Vector3(0, 15, 0)) << "half the camera's 20 units";
    controller.Init();
    EXPECT_EQ(layer.transform().localPosition(), Vector3(0, 5, 0));
}

TEST(BGSprites, TheBackdropRepeatsUpToTheLongestStage) {
    engine::testing::World world;
    // The template's root is inactive, so the check for active copies proves that each is switched
    // on when it is made.
    const auto& piece = engine::Templates::Register("Test/BGSprites/Cloudbank",
                                                    [](engine::SceneObject& root) { root.SetActive(false); });
    auto& root = engine::CreateObject("BG");
    auto& column = engine::CreateObject("Column", &root.transform());
    // Has to be set before the controller is added, since the copies are placed from the column's
    // position at that time.
    column.transform().SetPosition({3, -20, 0});
    auto& sprites = column.AddComponent<BGSprites>();
    sprites.original = &piece;
    sprites.interval = 100;
    root.AddComponent<BGController>();  // generates the copies when created

    ASSERT_EQ(column.transform().childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        auto& copy = column.transform().GetChild(i).gameObject();
        EXPECT_TRUE(copy.activeSelf());
        // Twelve copies 100 apart run from -20 to 1080 in world space and keep the column's x of
        // 3.
        EXPECT_EQ(copy.transform().position(), Vector3(3, -20 + 100.0f * i, 0));
    }
}

}  // namespace
