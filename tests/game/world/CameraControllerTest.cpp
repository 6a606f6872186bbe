/*
 * Runs a camera rig frame by frame through following, zooming and the close-up at the goal, and
 * checks that the dead line keeps below the view. CameraController, GoalCamera and
 * DeadLineFollower all work from the same rig position and orthographic size, so a change made by
 * one shows up in the others. Following starts with OnHitPlayer and ends with Init. Zooms run in
 * scaled time and the goal close-up in unscaled time, so those tests change the time scale and set
 * it back before going on.
 */
#include "game/world/CameraController.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/world/CameraSettings.h"
#include "game/world/DeadLineFollower.h"
#include "game/world/GoalCamera.h"
#include "tests/support/World.h"

namespace {

using engine::Vector3;

// A camera rig tagged as the main camera, and a hero transform it follows.
struct CameraRig {
    // Has to stay the first member: rig and hero are created by their initialisers, which run in
    // declaration order, after the world is up.
    engine::testing::World world;
    engine::SceneObject& rig = engine::CreateObject("CameraRig");
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    engine::SceneObject& hero = engine::CreateObject("Hero");

    CameraRig() {
        rig.SetTag("MainCamera");
        rig.transform().SetPosition({0, 22, -10});
        camera = &rig.AddComponent<engine::Camera>();
        // Set before the first step, which reads it as the default size. The zoom cases count from
        // this 30.
        camera->orthographicSize = 30;
        controller = &rig.AddComponent<CameraController>();
        controller->target = hero.transform();
        world.Step();  // first frame: the default size is read
    }
    // Runs one frame after the move, so a position read afterwards already includes the
    // controller's reaction.
    void MoveHero(Vector3 position) {
        hero.transform().SetPosition(position);
        world.Step();
    }
    Vector3 Position() const { return rig.transform().position(); }
};

TEST(CameraController, FollowsUpwardOnlyOnceTheFirstBounceHappened) {
    CameraRig rig;
    const float distance = rig.controller->StartDistanceY;
    EXPECT_FLOAT_EQ(distance, CameraSettings::Get().defaultStartDistanceY);

    rig.MoveHero({0, 80, 0});
    EXPECT_EQ(rig.Position(), Vector3(0, 22, -10)) << "still until the first bounce";

    rig.controller->OnHitPlayer();
    // The earlier jump to 80 is not made up for; the view is placed from 50 alone. The check also
    // needs a default distance of at most 28, since 50 - distance must not lie below the starting
    // height of 22.
    rig.MoveHero({5, 50, 0});
    EXPECT_EQ(rig.Position(), Vector3(0, 50 - distance, -10))
        << "x and z stay; y keeps the hero above centre";

    rig.MoveHero({-3, 20, 0});
    EXPECT_EQ(rig.Position(), Vector3(0, 50 - distance, -10)) << "a falling hero never pulls the view down";

    // 49 is a rise from 20 but would still put the view lower than the hero's 50 did, so nothing
    // moves. What counts is the highest view so far, not the last frame.
    rig.MoveHero({0, 49, 0});
    EXPECT_EQ(rig.Position(), Vector3(0, 50 - distance, -10));

    rig.MoveHero({0, 90, 0});
    EXPECT_EQ(rig.Position(), Vector3(0, 90 - distance, -10));
}

TEST(CameraController, InitPutsTheRigBackAndWaitsForTheNextBounce) {
    CameraRig rig;
    rig.controller->OnHitPlayer();
    rig.controller->StartDistanceY = 20;  // as the giant transformation does
    rig.MoveHero({0, 100, 0});
    rig.controller->Zoom(10, 1);
    // Ten frames of a one-second zoom, so it is still running when Init is called.
    rig.world.Step(10);

    rig.controller->Init();
    // Read after Init, so the later comparison shows that the size no longer changes, whichever
    // size Init left.
    const float zoomedSize = rig.camera->orthographicSize;
    rig.MoveHero({0, 200, 0});
    EXPECT_EQ(rig.Position(), Vector3(0, 22, -10));
    EXPECT_FALSE(rig.controller->canUpdate);
    EXPECT_FLOAT_EQ(rig.controller->StartDistanceY, CameraSettings::Get().defaultStartDistanceY);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, zoomedSize) << "Init stops a running zoom";
}

TEST(CameraController, ZoomsAnimateTheSizeOverScaledTime) {
    // From 30, halfway to 20 is 25. ZoomIn and ZoomOut take a difference instead of a target: 30 -
    // 4 is 26 and 30 + 6 is 36. SlowZoom has covered only a quarter of the way at half time, 30 -
    // 10 * 0.25 = 27.5.
    struct Case {
        const char* name;
        void (*start)(CameraController&);
        float halfWay, end;
    } cases[] = {
        {"Zoom", [](CameraController& c) { c.Zoom(20, 1); }, 25, 20},
        {"ZoomIn", [](CameraController& c) { c.ZoomIn(4, 1); }, 28, 26},
        {"ZoomOut", [](CameraController& c) { c.ZoomOut(6, 1); }, 33, 36},
        {"SlowZoom eases in", [](CameraController& c) { c.SlowZoom(20, 1); }, 27.5f, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        EXPECT_FLOAT_EQ(rig.controller->DefaultCameraSize, 30);
        c.start(*rig.controller);
        rig.world.Step(29);  // the lerp counts the frame it starts in: 30 frames of 1/60 s
        EXPECT_NEAR(rig.camera->orthographicSize, c.halfWay, 0.05f);
        // 69 frames in all, past the 60 that one second takes, so the end value must be met and
        // then held.
        rig.world.Step(40);
        EXPECT_FLOAT_EQ(rig.camera->orthographicSize, c.end);
    }

    CameraRig rig;
    engine::Time::SetTimeScale(0.5f);
    rig.controller->Zoom(20, 1);
    rig.world.Step(59);  // one second of real time is half a second of game time
    EXPECT_NEAR(rig.camera->orthographicSize, 25, 0.1f) << "zooms run in scaled time";
    // At half scale the next zoom of 0.5 s would need 60 frames and would not be finished after
    // 40.
    engine::Time::SetTimeScale(1);
    rig.controller->Zoom(40, 0.5f);  // a new zoom replaces the running one, from the current size
    rig.world.Step(40);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 40);
}

TEST(DeadLineFollower, StaysUnderTheViewAsTheCameraRisesAndZooms) {
    CameraRig rig;
    auto& deadLine = engine::CreateObject("DeadLine");
    auto& box = deadLine.AddComponent<engine::BoxCollider2D>();
    auto& follower = deadLine.AddComponent<DeadLineFollower>();
    const auto& settings = CameraSettings::Get();
    EXPECT_FLOAT_EQ(follower.thickness, settings.deadLineThickness);

    auto expectUnderView = [&](const char* when) {
        SCOPED_TRACE(when);
        // The orthographic size is half the view's height, so at the start the lower edge is at 22
        // - 30 = -8.
        const float viewBottom = rig.Position().y - rig.camera->orthographicSize;
        const float top = deadLine.transform().position().y + box.size().y * 0.5f;
        EXPECT_NEAR(top, viewBottom - follower.marginY, 1e-3f);
        EXPECT_LT(rig.camera->WorldToViewportPoint(Vector3{0, top, 0}).y, 0) << "never seen";
        EXPECT_GE(box.size().x, 2 * rig.camera->orthographicSize * rig.camera->aspect());
    };
    // Gives the follower a frame to place and size its box before the first check.
    rig.world.Step();
    expectUnderView("at the start");
    EXPECT_FLOAT_EQ(box.size().y, settings.deadLineThickness);

    rig.controller->OnHitPlayer();
    rig.MoveHero({0, 300, 0});
    expectUnderView("after the camera rose");
    rig.controller->ZoomOut(10, 0.2f);
    // The zoom takes 12 frames. It lowers the view's bottom by 10 and also widens the view, so the
    // box has to move and grow.
    rig.world.Step(20);
    expectUnderView("after a zoom out");
}

TEST(GoalCamera, HomesOnTheHeroInUnscaledTimeUntilTheNextSetUp) {
    CameraRig rig;
    // Without a target the controller does not follow, which leaves the rig to GoalCamera.
    rig.controller->target = {};
    auto& goalCamera = rig.rig.AddComponent<GoalCamera>();
    goalCamera.playerTransform = rig.hero.transform();
    rig.hero.transform().SetPosition({6, 40, 0});
    rig.world.Step();
    EXPECT_FLOAT_EQ(goalCamera.defaultCameraSize, 30);

    engine::Time::SetTimeScale(0.1f);  // the clear animation's slow motion
    goalCamera.StartTrace();
    rig.world.Step(150);  // 2.5 s of real time, 0.25 s of game time
    // The default 30 less a zoom of 20. The position is compared with a tolerance, since homing
    // closes in on the hero.
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 10);
    EXPECT_NEAR(rig.Position().x, 6, 0.01f);
    EXPECT_NEAR(rig.Position().y, 40, 0.01f);
    EXPECT_FLOAT_EQ(rig.Position().z, -10);

    goalCamera.EndTrace();
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(goalCamera.IsTrace);
    // No frame runs after EndTrace, so the size comes back at once, while the position stays where
    // the homing left it.
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 30);
    rig.MoveHero({-6, 0, 0});
    EXPECT_NEAR(rig.Position().x, 6, 0.01f) << "no homing after EndTrace";
}

TEST(CameraSettings, TheShippedAssetReadsCleanlyAndLeavesRoomForTheGoalZoom) {
    const auto path = engine::Resources::Resolve(CameraSettings::Path, ".json");
    ASSERT_TRUE(path.has_value());
    engine::LogCapture capture;
    CameraSettings settings;
    from_json(nlohmann::json::parse(std::ifstream(*path)), settings);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, ""), 0);
    EXPECT_GE(settings.bgColors.size(), 5u);
    // At 20 or less the close-up would reach a size of zero or below.
    EXPECT_GT(settings.orthographicSize, 20) << "the goal camera zooms in by 20";
    EXPECT_GT(settings.deadLineThickness, 1) << "thicker than a fast fall moves in one physics step";
}

}  // namespace
