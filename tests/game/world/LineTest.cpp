/*
 * Covers the line the player draws and the bounce it gives the hero. The painter collects stroke
 * points from touches, a collider follows the stroke, and releasing the finger turns it into a
 * rubber line that springs, is struck, fades and hides. The line controller ties these together: a
 * hit computes one bounce from the line's length, its slope and the hero's place on it, and this
 * drives the line's animation, the hero's push and the haptics. Most tests call the painter and
 * controller directly; the touch fixture at the end sends a finger through the input and UI
 * systems instead.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/VibrationManager.h"
#include "game/flow/ComboManager.h"
#include "game/flow/MyScoreManager.h"
#include "game/world/CustomLine.h"
#include "game/world/GameManager.h"
#include "game/world/GiantCollider.h"
#include "game/world/LineBuilder.h"
#include "game/world/LineCollider.h"
#include "game/world/LineController.h"
#include "game/world/LinePainter.h"
#include "game/world/LineSettings.h"
#include "game/world/PerfectArea.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/RubberLine.h"
#include "game/world/SideLine.h"
#include "game/world/TagName.h"
#include "platform/haptics/Haptics.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/AudioManager.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/SwipeGetter.h"
#include "toolkit/TouchPanel.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using platform::haptics::Device;

// The haptic pulses the device was asked for, by the kind the game asked for.
std::vector<std::string> Pulses() {
    // Calls are matched by their exact duration or timings. A pulse that fits neither pattern
    // keeps its raw kind, so it shows up in a failed comparison instead of vanishing.
    std::vector<std::string> kinds;
    for (const auto& call : Device::Calls()) {
        if (call.kind == "oneShot" && call.milliseconds == 20) {
            kinds.push_back("ImpactLight");
        } else if (call.kind == "waveform" && call.timings == std::vector<std::int64_t>{0, 15, 60, 15}) {
            kinds.push_back("NotificationSuccess");
        } else {
            kinds.push_back(call.kind);
        }
    }
    return kinds;
}

// The line rig and the hero in a headless world, a camera at z -10 looking at the stroke plane z 0.
class LineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        TovariUtilities::MyVibrationManager::Instance().SetEnable(true);
        GameManager::Instance().currentState = GameState::InGame;
        // Level 5 keeps clear of the special cases in the tests below: levels 1 and 2, and the
        // first bounce of level 3, go straight up and are not judged.
        GameManager::Instance().CurrentLevel = 5;

        auto& cameraObject = world.host().CreateObject("Main Camera");
        cameraObject.SetTag(TagName::MainCamera);
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->orthographicSize = 10;

        auto& game = world.host().CreateObject("GameController");
        game.SetTag(TagName::GameController);
        userData = &game.AddComponent<TovariUtilities::MyUserDataManager>();
        combo = &game.AddComponent<ComboManager>();
        score = &game.AddComponent<MyScoreManager>();

        PlayerSettings heroSettings;
        heroSettings.startPosition = {0, 40, 0};  // out of the way until a test places it
        hero = &BuildPlayer(world.host(), heroSettings);
        // A hook for derived fixtures: it runs after the camera and hero exist and just before the
        // rig is built.
        BeforeLines();
        lines = &BuildLines(world.host(), LineSettings{});
        painter = lines->Painter();
        stroke = painter->Line();
        collider = lines->LineCollider();
        rubber = lines->RubberLine();
        world.Step();
        hero->Init();
        lines->Init();
        // Cleared last, so that each test sees only the pulses it causes itself.
        Device::ClearCalls();
    }

    // Scene objects that must exist before the line rig.
    virtual void BeforeLines() {}

    // A rubber line between two world points, as a finished stroke would leave it.
    void MakeRubberLine(Vector3 start, Vector3 end) {
        rubber->gameObject().SetActive(true);
        rubber->Init(start, end);
    }
    engine::CapsuleCollider2D& Capsule() { return *collider->Collider(); }

    // Declared before the world so that it is destroyed after it. The pointers below refer to
    // objects in the world and own nothing.
    engine::testing::TempFolder folder;
    engine::testing::World world;
    engine::Camera* camera = nullptr;
    TovariUtilities::MyUserDataManager* userData = nullptr;
    ComboManager* combo = nullptr;
    MyScoreManager* score = nullptr;
    PlayerFacade* hero = nullptr;
    LineController* lines = nullptr;
    LinePainter* painter = nullptr;
    CustomLine* stroke = nullptr;
    LineCollider* collider = nullptr;
    RubberLine* rubber = nullptr;
};

// ---- the stroke ----

TEST_F(LineTest, FreeStrokeAddsByDistanceFromTheNewestPoint) {
    struct Case {
        float move;
        int added;
        bool touchPointAdded;
    } cases[] = {
        {0.25f, 0, false},  // too near: ignored
        {0.3f, 1, true},
        {0.5f, 1, true},
        {1.0f, 9, false},  // filled at 0.1 up to 0.9; the next move measures from there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        painter->StartStroke({0, 0, 0});
        painter->MoveStroke({c.move, 0, 0});
        ASSERT_EQ(stroke->PointsCount(), 1 + c.added);
        EXPECT_EQ(stroke->FirstPoint() == Vector3(c.move, 0, 0), c.touchPointAdded);
        // Only a filled move has even gaps; a single added point lies as far away as the finger
        // moved, 0.3 or 0.5 here.
        for (int i = 1; i < stroke->PointsCount() && c.added > 1; ++i) {
            EXPECT_NEAR(stroke->GetPoint(i).x - stroke->GetPoint(i - 1).x, 0.1f, 1e-4f);
        }
        EXPECT_EQ(stroke->Renderer()->positionCount(), stroke->PointsCount()) << "refreshed";
        painter->EndStroke();
    }
}

TEST_F(LineTest, StraightStrokeIsRebuiltFromTheTouchDownPoint) {
    painter->IsFreeLine = false;
    painter->StartStroke({0, 0, 0});
    painter->MoveStroke({1, 0, 0});
    // The touch-down point is included in the ten, and the newest one sits exactly under the
    // finger, unlike in a free stroke.
    ASSERT_EQ(stroke->PointsCount(), 10);
    EXPECT_EQ(stroke->LastPoint(), Vector3(0, 0, 0));
    EXPECT_EQ(stroke->FirstPoint(), Vector3(1, 0, 0)) << "the last filled point is the touch point";
    // About 0.22 units from the touch-down point, too close to give a direction, so the earlier
    // line stays as it was.
    painter->MoveStroke({0.2f, 0.1f, 0});  // near the touch-down point: ignored
    EXPECT_EQ(stroke->PointsCount(), 10);
    painter->MoveStroke({0, -2, 0});
    // Twenty points for two units show that the line was built anew: appending would have kept the
    // first ten as well.
    ASSERT_EQ(stroke->PointsCount(), 20);
    EXPECT_EQ(stroke->LastPoint(), Vector3(0, 0, 0));
    EXPECT_EQ(stroke->FirstPoint(), Vector3(0, -2, 0));
    EXPECT_EQ(stroke->GetPoint(1).x, 0.0f) << "nothing left of the first direction";
}

TEST_F(LineTest, StrokesAreTrimmedToTheLimitOldestFirst) {
    painter->SetMaxLineLength(2);
    painter->StartStroke({0, 0, 0});
    // Each move of 0.4 adds one point. Trimming drops whole points, so four or five segments
    // remain, 1.6 or 2.0 units, which is why the length is checked as a range.
    for (float x = 0.4f; x < 5; x += 0.4f) painter->MoveStroke({x, 0, 0});
    EXPECT_LE(stroke->LineLength(), 2.0f);
    EXPECT_GT(stroke->LineLength(), 1.5f);
    EXPECT_NEAR(stroke->FirstPoint().x, 4.8f, 1e-4f) << "the newest point stays";
    EXPECT_EQ(stroke->Renderer()->positionCount(), stroke->PointsCount());

    painter->IsFreeLine = false;
    painter->SetMaxLineLength(1.5f);
    painter->StartStroke({0, 0, 0});
    painter->MoveStroke({3, 0, 0});
    EXPECT_LE(stroke->LineLength(), 1.5f);
    // Of the three units drawn only the newest 1.5 or less may remain, so the oldest point left
    // lies near x 1.5.
    EXPECT_GT(stroke->LastPoint().x, 1.4f) << "the touch-down point went first";
    EXPECT_EQ(stroke->FirstPoint(), Vector3(3, 0, 0));
}

TEST_F(LineTest, PainterInitTakesTheLimitAndTheAssistForStrugglingPlayers) {
    struct Case {
        int deaths;
        int level;
        float limit;
    } cases[] = {
        {10, 1, 15},   // not yet struggling
        {11, 10, 15},  // past the first levels
        {11, 9, 30},   // the assist, stored ...
        {0, 12, 30},   // ... and kept for every later game
    };
    // The cases share one preferences store, so their order matters: the last row has no deaths
    // and a high level, and gets 30 only because the row before it stored that limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.deaths) + " deaths, level " + std::to_string(c.level));
        userData->DeadCountParameter().SetValue(c.deaths);
        GameManager::Instance().CurrentLevel = c.level;
        painter->Init();
        EXPECT_FLOAT_EQ(painter->MaxLineLength(), c.limit);
    }
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(LinePainter::LineLengthKey, 0), 30);
}

// ---- the stroke's collider ----

TEST_F(LineTest, ColliderLiesAlongTheStrokeEndsInTheWorld) {
    stroke->transform().parent()->SetPosition({0, 5, 0});  // the rig may sit anywhere
    painter->StartStroke({0, 0, 0});
    EXPECT_FALSE(collider->IsColliderEnabled()) << "one point: no collider";
    painter->MoveStroke({0.4f, 0.3f, 0});  // 0.5 long: one point
    // Four units further along the same slope, since both moves have the direction (0.8, 0.6), so
    // the stroke stays straight and its ends describe it fully.
    painter->MoveStroke({3.6f, 2.7f, 0});  // filled towards here
    ASSERT_TRUE(collider->IsColliderEnabled());
    world.Step();  // placed once the frame's updates are done
    // Stroke points are local to the rig, which sits 5 units up here, so they must be converted
    // before being compared with the collider's world position.
    const Vector3 a = stroke->transform().TransformPoint(stroke->FirstPoint());
    const Vector3 b = stroke->transform().TransformPoint(stroke->LastPoint());
    const auto& place = collider->transform();
    EXPECT_EQ(b, Vector3(0, 5, 0));
    EXPECT_EQ(place.position(), (a + b) * 0.5f);
    const float angle = std::atan2(a.y - b.y, a.x - b.x) * 180 / 3.14159265f;
    // Compared through DeltaAngle because angles that differ by a full turn are the same rotation.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(place.eulerAngles().z, angle), 0, 1e-3f);
    // The capsule is longer than the distance between the ends by one line width, half a width for
    // the round cap at each end.
    EXPECT_NEAR(Capsule().size().x, Vector3::Distance(a, b) + stroke->Width(), 1e-4f);
    EXPECT_FLOAT_EQ(Capsule().size().y, LineSettings{}.lineWidth);

    painter->EndStroke();
    EXPECT_TRUE(rubber->gameObject().activeSelf());
    EXPECT_EQ(stroke->PointsCount(), 0);
    EXPECT_TRUE(collider->IsColliderEnabled()) << "the collider stays along the new rubber line";
    EXPECT_EQ(place.position(), rubber->transform().position());
}

TEST_F(LineTest, AOnePointStrokeLeavesNoRubberLine) {
    painter->StartStroke({1, 1, 0});
    // A move of 0.1 is below the adding distance, so the stroke still has a single point and no
    // length to make a line from.
    painter->MoveStroke({1.1f, 1, 0});
    painter->EndStroke();
    EXPECT_FALSE(rubber->gameObject().activeSelf());
    EXPECT_FALSE(collider->IsColliderEnabled());
    EXPECT_EQ(stroke->PointsCount(), 0);
}

// ---- bounces ----

TEST_F(LineTest, BouncePowerAndPushTimeFollowLengthAndHitPosition) {
    struct Case {
        const char* what;
        float halfLength;
        float heroX;
        float power;
        float pushTime;
        const char* pulse;
    } cases[] = {
        {"full length, middle", 7.5f, 0, 3, 0.2f, "NotificationSuccess"},
        {"full length, end", 7.5f, 7.5f, 1.5f, 0.05f, "ImpactLight"},
        {"full length, past the end", 7.5f, 12, 1.5f, 0.05f, "ImpactLight"},
        {"half length, middle", 3.75f, 0, 2.55f, 0.1445f, "ImpactLight"},
    };
    // The table's "full" and "half" length mean 15 and 7.5 units, which holds only under this
    // limit.
    ASSERT_FLOAT_EQ(painter->MaxLineLength(), 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeRubberLine({-c.halfLength, 0, 0}, {c.halfLength, 0, 0});
        hero->transform().SetPosition({c.heroX, 0, 0});
        Device::ClearCalls();
        lines->OnHitPlayer();
        EXPECT_NEAR(lines->LastBounce().power, c.power, 1e-4f);
        EXPECT_NEAR(lines->LastBounce().pushTime, c.pushTime, 1e-4f);
        EXPECT_EQ(Pulses(), std::vector<std::string>{c.pulse});
        EXPECT_TRUE(rubber->IsAnimating);
        EXPECT_TRUE(hero->IsInvincible) << "the hero's push runs";
        // Long enough for the push and the fade to finish, so the next case starts with an idle
        // line.
        world.Step(80);
    }
}

TEST_F(LineTest, LongPushesGiveTwoLightPulses) {
    // A full-length line struck in the middle pushes for this whole time, so the push lasts 0.3 s
    // instead of 0.2 s.
    lines->JumpAnimationTime = 0.3f;
    MakeRubberLine({-7.5f, 0, 0}, {7.5f, 0, 0});
    hero->transform().SetPosition({0, 0, 0});
    lines->OnHitPlayer();
    EXPECT_EQ(Pulses(), std::vector<std::string>{"ImpactLight"});
    // The second pulse is due after 0.08 s, nearly five frames. Three frames are too early, seven
    // are enough.
    world.Step(3);
    EXPECT_EQ(Pulses().size(), 1u);
    world.Step(4);  // 0.3 - 0.22 s later
    EXPECT_EQ(Pulses(), (std::vector<std::string>{"ImpactLight", "ImpactLight"}));
}

TEST_F(LineTest, BounceReadsThePaintersCurrentLimit) {
    // The assist raises the limit after the rubber line's creation: a 30-unit line is then full length.
    painter->SetMaxLineLength(30);
    MakeRubberLine({-15, 0, 0}, {15, 0, 0});
    hero->transform().SetPosition({0, 0, 0});
    lines->OnHitPlayer();
    EXPECT_NEAR(lines->LastBounce().power, 3, 1e-4f);
    world.Step(80);

    // A line drawn under a longer limit than today's counts as full length, never more.
    painter->SetMaxLineLength(10);
    MakeRubberLine({-7.5f, 0, 0}, {7.5f, 0, 0});
    hero->transform().SetPosition({0, 0, 0});
    lines->OnHitPlayer();
    // 15 units under a limit of 10 would be one and a half times full length; the ratio is held at
    // 1, so the values equal those of a full line.
    EXPECT_NEAR(lines->LastBounce().power, 3, 1e-4f);
    EXPECT_NEAR(lines->LastBounce().pushTime, 0.2f, 1e-4f);
}

TEST_F(LineTest, DegenerateLinesAndCurvesGiveAFiniteBounce) {
    engine::LogCapture capture;
    // Both ends coincide, so there is no direction to take a normal from and no length to divide
    // by. The normal falls back to straight up.
    MakeRubberLine({2, 1, 0}, {2, 1, 0});  // no length
    hero->transform().SetPosition({2, 1, 0});
    lines->OnHitPlayer();
    EXPECT_TRUE(std::isfinite(lines->LastBounce().power));
    EXPECT_TRUE(std::isfinite(lines->LastBounce().pushTime));
    EXPECT_EQ(lines->LineNormal(), Vector3(0, 1, 0));
    world.Step(80);

    // A curve that gives -1 everywhere would make a negative push. The bounce is made twice to
    // show that the warning is logged once, not at each hit.
    lines->biasCurve = engine::AnimationCurve::Constant(0, 1, -1);
    MakeRubberLine({-2, 0, 0}, {2, 0, 0});
    hero->transform().SetPosition({0, 0, 0});
    lines->OnHitPlayer();
    lines->OnHitPlayer();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "biasCurve"), 1);
    world.Step(2);
    EXPECT_FALSE(hero->IsInvincible) << "no push time: nothing left running";
    const Vector3 velocity = hero->Physics()->Velocity();
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y));
}

TEST_F(LineTest, HitWhileDrawingConvertsAndAQuickReleaseDiscardsTheRest) {
    painter->StartStroke({-3, 0, 0});
    painter->MoveStroke({3, 0, 0});
    hero->transform().SetPosition({0, 0, 0});
    lines->OnHitPlayer();  // the hero strikes the stroke while the finger is down
    EXPECT_TRUE(rubber->gameObject().activeSelf());
    // The six units were filled at steps of 0.1 that stop short of the touch point, so the line
    // made from them is 5.9 long.
    EXPECT_NEAR(rubber->lineLength, 5.9f, 1e-3f);
    ASSERT_EQ(stroke->PointsCount(), 1) << "drawing goes on from the finger";
    EXPECT_TRUE(painter->IsDrawing());

    painter->MoveStroke({3, 3, 0});
    EXPECT_TRUE(collider->IsColliderEnabled());
    // The time from the hit to the release decides what happens to the rest of the stroke: half a
    // second is too short for it to become a line of its own.
    world.Step(30);  // half a second
    painter->EndStroke();
    EXPECT_EQ(stroke->PointsCount(), 0) << "discarded";
    EXPECT_FALSE(collider->IsColliderEnabled()) << "no live collider under a line nobody sees";
    EXPECT_TRUE(rubber->IsAnimating) << "the struck line plays on";

    // The same, released after more than a second: the rest becomes a new rubber line.
    world.Step(90);
    painter->StartStroke({-3, 0, 0});
    painter->MoveStroke({3, 0, 0});
    lines->OnHitPlayer();
    painter->MoveStroke({3, 3, 0});
    world.Step(70);
    painter->EndStroke();
    EXPECT_TRUE(rubber->gameObject().activeSelf());
    EXPECT_FALSE(rubber->IsAnimating);
    // Only the part drawn after the hit counts: three units upwards, filled up to 2.9.
    EXPECT_NEAR(rubber->lineLength, 2.9f, 0.01f);
    EXPECT_TRUE(collider->IsColliderEnabled());
}

TEST_F(LineTest, BouncesOutsideTheGameAreIgnored) {
    MakeRubberLine({-2, 0, 0}, {2, 0, 0});
    GameManager::Instance().currentState = GameState::GameOver;
    // Fires the collider's event instead of calling the controller, so the connection between the
    // two is tested as well.
    collider->OnHitPlayer.Invoke();
    EXPECT_FALSE(rubber->IsAnimating);
    GameManager::Instance().currentState = GameState::InGame;
    collider->OnHitPlayer.Invoke();
    EXPECT_TRUE(rubber->IsAnimating);
}

// A line has two normals; the one pointing up is chosen whatever the order of the ends. The first
// line is given right to left and still yields (-s, s).
TEST_F(LineTest, NormalIsOnTheUpperSideAndPowerFollowsTheGiant) {
    const float s = std::sqrt(0.5f);
    MakeRubberLine({1, 1, 0}, {0, 0, 0});  // rising to the right, ends given right to left
    EXPECT_EQ(lines->LineNormal(), Vector3(-s, s, 0));
    MakeRubberLine({0, 1, 0}, {1, 0, 0});  // falling to the right
    EXPECT_EQ(lines->LineNormal(), Vector3(s, s, 0));

    EXPECT_FLOAT_EQ(lines->LinePower(), 1);
    // The giant is recognised by this object being active, so switching it on is enough to triple
    // the power.
    hero->giantCollider->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(lines->LinePower(), 3);
}

TEST_F(LineTest, ABounceIsOneValueTheHeroFollows) {
    const float s = std::sqrt(0.5f);
    // A constant curve keeps the push even, so the velocity after a single frame can be compared
    // with the bounce's direction.
    hero->Jumper()->jumpCurve = engine::AnimationCurve::Constant(0, 1, 1);
    MakeRubberLine({0, 0, 0}, {4, 4, 0});  // rising 45° to the right
    hero->transform().SetPosition({2, 2, 0});
    lines->OnHitPlayer();
    // A copy, because the next hit replaces the controller's last bounce.
    const LineBounce bounce = lines->LastBounce();
    EXPECT_NEAR(bounce.normal.x, -s, 1e-5f);
    EXPECT_NEAR(bounce.normal.y, s, 1e-5f);
    EXPECT_FLOAT_EQ(bounce.linePower, 1);
    // Straight down reflects off the slope to (-1, 0); its vertical part is replaced by 1.5.
    const Vector3 expected = Vector3{-1, 1.5f, 0}.normalized();
    // The vector (-1, 1.5) has length 1.803, so its unit form is about (-0.555, 0.832).
    EXPECT_NEAR(bounce.direction.x, expected.x, 1e-5f);
    EXPECT_NEAR(bounce.direction.y, expected.y, 1e-5f);
    EXPECT_FLOAT_EQ(bounce.heroPushTime, bounce.pushTime * bounce.bias);
    // More than three frames, so the hero is still being pushed when the velocity is read after
    // the next step.
    EXPECT_GT(bounce.heroPushTime, 0.05f);
    EXPECT_FALSE(bounce.judged);

    world.Step();
    const Vector3 velocity = hero->Physics()->Velocity();
    EXPECT_NEAR(velocity.normalized().x, expected.x, 0.03f) << "the hero pushes along the bounce";
    EXPECT_NEAR(velocity.normalized().y, expected.y, 0.03f);

    hero->giantCollider->gameObject().SetActive(true);
    MakeRubberLine({0, 0, 0}, {4, 4, 0});
    hero->transform().SetPosition({2, 2, 0});
    lines->OnHitPlayer();
    EXPECT_FLOAT_EQ(lines->LastBounce().linePower, 3);
    // The direction is not a unit vector: it is scaled by the line's power, so for the giant its
    // length is 3.
    EXPECT_NEAR(lines->LastBounce().direction.magnitude(), 3, 1e-4f)
        << "the giant pushes three times as hard";
    hero->giantCollider->gameObject().SetActive(false);
}

TEST_F(LineTest, PerfectJudgeOnlyWithTheDebugSwitch) {
    std::vector<bool> verdicts;
    lines->OnJudged.AddListener([&](bool perfect) { verdicts.push_back(perfect); });
    // Draws a fresh 10-unit line, places the hero at the given distance from its middle and
    // returns the resulting bounce as a copy. One frame passes after each hit.
    auto bounceAt = [&](float heroX) {
        MakeRubberLine({-5, 0, 0}, {5, 0, 0});
        hero->transform().SetPosition({heroX, 0, 0});
        lines->OnHitPlayer();
        world.Step();
        return lines->LastBounce();
    };
    EXPECT_FALSE(bounceAt(1).judged);
    EXPECT_EQ(combo->Combo() + score->Score(), 0) << "normal play changes nothing";

    PerfectArea::CanUpdate = true;
    // One unit from the middle counts as perfect and raises combo and score by one each. Four
    // units away is a miss, which sets the combo back to 0 but leaves the score.
    EXPECT_TRUE(bounceAt(1).perfect);
    EXPECT_TRUE(bounceAt(1).perfect);
    EXPECT_EQ(combo->Combo(), 2);
    EXPECT_EQ(score->Score(), 2);
    EXPECT_FALSE(bounceAt(4).perfect);
    EXPECT_EQ(combo->Combo(), 0);
    EXPECT_EQ(score->Score(), 2);

    // Bounces straight up, whatever the slope, are not judged: the first of level 3, and levels 1 and 2.
    GameManager::Instance().CurrentLevel = 3;
    // No jumps yet makes the next bounce the first one of the level.
    hero->JumpCount = 0;
    EXPECT_FALSE(bounceAt(1).judged);
    GameManager::Instance().CurrentLevel = 2;
    EXPECT_FALSE(bounceAt(1).judged);
    // Exactly three entries: the listener heard the three judged bounces and none of the others.
    EXPECT_EQ(verdicts, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(combo->Combo(), 0);
}

TEST_F(LineTest, InitClearsEverything) {
    // Stroke, rubber line and collider are each brought out of their starting state first, so that
    // Init has something to undo.
    painter->StartStroke({0, 0, 0});
    painter->MoveStroke({0.4f, 0, 0});
    MakeRubberLine({-1, 0, 0}, {1, 0, 0});
    collider->EnablecCollider();
    lines->Init();
    EXPECT_EQ(stroke->PointsCount(), 0);
    EXPECT_FALSE(rubber->gameObject().activeSelf());
    EXPECT_FALSE(collider->IsColliderEnabled());
}

TEST_F(LineTest, FillColourChangesOnBothLines) {
    lines->ChangeLineFillColor(engine::Color::red());
    EXPECT_EQ(stroke->lineFill->startColor, engine::Color::red());
    EXPECT_EQ(rubber->Line()->lineFill->endColor, engine::Color::red());
    // The fill is a separate renderer inside the line, so recolouring it must not touch the outer
    // one.
    EXPECT_EQ(stroke->Color(), engine::Color::white()) << "the outer stroke keeps its colour";
}

// ---- the rubber line ----

TEST_F(LineTest, RubberLinePointsAndSag) {
    struct Case {
        float length;
        int points;
    } cases[] = {{2.0f, 21}, {1.05f, 11}, {0.15f, 3}, {0.05f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        rubber->velocity = 0;  // a new line keeps the last one's swing; start each from rest
        MakeRubberLine({c.length / 2, 3, 0}, {-c.length / 2, 3, 0});
        world.Step();
        auto& line = *rubber->Line();
        ASSERT_EQ(line.PointsCount(), c.points);
        EXPECT_EQ(rubber->pointCount, c.points);
        EXPECT_EQ(line.GetPoint(0).y, 0.0f);
        EXPECT_EQ(line.FirstPoint().y, 0.0f);
        EXPECT_EQ(line.transform().TransformPoint(line.LastPoint()), Vector3(c.length / 2, 3, 0))
            << "index 0 is the right end";
        const int middle = c.points / 2;
        // A line of two points has only its fixed ends and nothing between them that could sag.
        if (c.points > 2) {
            EXPECT_LT(line.transform().TransformPoint(line.GetPoint(middle)).y, 3 - 0.01f)
                << "the middle sags below the line";
        }
        if (c.points >= 5) {
            // Here y is local, and it grows towards the middle although the line sags in the
            // world: the line runs from right to left, so its local up points down.
            EXPECT_GT(line.GetPoint(middle).y, line.GetPoint(middle + 1).y);
            EXPECT_GT(line.GetPoint(middle - 1).y, line.GetPoint(middle - 2).y);
        }
        EXPECT_EQ(line.Renderer()->positionCount(), c.points);
    }
}

TEST_F(LineTest, SpringSwingsBackToRest) {
    MakeRubberLine({-2, 0, 0}, {2, 0, 0});
    EXPECT_FLOAT_EQ(rubber->currentPower, 0.3f);
    // Starts above any power the spring has here, so the first frame already replaces it.
    float lowest = 1;
    for (int i = 0; i < 120; ++i) {
        world.Step();
        lowest = std::min(lowest, rubber->currentPower);
    }
    EXPECT_LT(lowest, 0) << "it overshoots: a wobble";
    EXPECT_NEAR(rubber->currentPower, 0, 0.01f);

    MakeRubberLine({-0.25f, 0, 0}, {0.25f, 0, 0});
    // The cap is three tenths of the length: 0.15 for this half-unit line, below the usual
    // starting power of 0.3. SetPower is held to the same cap.
    EXPECT_FLOAT_EQ(rubber->currentPower, 3 * 0.5f * 0.1f) << "short lines sag no more than their cap";
    rubber->SetPower(5);
    EXPECT_FLOAT_EQ(rubber->currentPower, 0.15f);
}

TEST_F(LineTest, HitAnimationPushesFadesAndHides) {
    // The templates are registered before the instance is asked for, so that it can be made from
    // them.
    TovariUtilities::AudioManager::RegisterTemplates();
    auto* audio = TovariUtilities::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    MakeRubberLine({-5, 0, 0}, {5, 0, 0});
    bool called = false;
    rubber->PlayHitAnimation(0.2f, 2, [&] { called = true; });
    ASSERT_EQ(audio->ActiveSoundEffects().size(), 1u);
    const std::string sound = audio->ActiveSoundEffects().front()->Clip()->name();
    EXPECT_NE(sound.find("Spring"), std::string::npos) << sound;
    EXPECT_TRUE(rubber->IsKinematic);
    // Six frames are 0.1 s, half of the 0.2 s push. Seven more make 0.22 s, just past its end.
    world.Step(6);
    EXPECT_TRUE(rubber->IsKinematic);
    EXPECT_FLOAT_EQ(rubber->Line()->Alpha(), 1) << "no fade while pushing";
    world.Step(7);
    EXPECT_FALSE(rubber->IsKinematic) << "the spring takes over";
    EXPECT_GT(rubber->currentPower, 1.5f);
    world.Step(30);
    // After 43 frames, 0.72 s, the fade has run for about 0.52 s of its one second, so alpha is
    // near one half. At 75 frames, 1.25 s, push and fade are both over.
    EXPECT_NEAR(rubber->Line()->Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(rubber->Line()->lineFill->startColor.a, 0.5f, 0.05f);
    world.Step(32);
    EXPECT_TRUE(called);
    EXPECT_FALSE(rubber->IsAnimating);
    EXPECT_FALSE(rubber->gameObject().activeSelf());

    called = false;
    // The line hid itself at the end of the fade. A hit on it now is dropped entirely, and its
    // callback is not run later either.
    rubber->PlayHitAnimation(0.2f, 2, [&] { called = true; });
    EXPECT_FALSE(rubber->IsAnimating) << "an inactive line plays nothing";
    world.Step(80);
    EXPECT_FALSE(called);
}

TEST_F(LineTest, ANewStrokeHidesOnlyAnIdleRubberLine) {
    MakeRubberLine({-2, 0, 0}, {2, 0, 0});
    rubber->PlayHitAnimation(0.1f, 1);
    painter->StartStroke({0, 5, 0});
    EXPECT_TRUE(rubber->gameObject().activeSelf()) << "a struck line plays out";
    painter->EndStroke();
    // Lets the struck line finish, so that the next one is idle when the stroke starts.
    world.Step(80);
    MakeRubberLine({-2, 0, 0}, {2, 0, 0});
    painter->StartStroke({0, 5, 0});
    EXPECT_FALSE(rubber->gameObject().activeSelf());
}

// ---- side line and overlay ----

TEST_F(LineTest, SideLineFollowsItsTargetAndWobblesWhenTouched) {
    auto& target = world.host().CreateObject("Target");
    target.transform().SetPosition({0, 4, 0});
    auto& side = BuildSideLine(world.host(), LineSettings{}, 8, &target.transform());
    world.Step();
    auto& sideRubber = *side.rubberLine;
    EXPECT_FLOAT_EQ(sideRubber.lineLength, 5);
    // At rest from the start, unlike a line left by a stroke, which begins with a power of 0.3.
    EXPECT_FLOAT_EQ(sideRubber.currentPower, 0);
    target.transform().SetPosition({0, 10, 0});
    world.Step();
    EXPECT_FLOAT_EQ(side.transform().position().y, 10);
    EXPECT_NEAR(sideRubber.transform().position().y, 10, 1e-4f) << "the line moves with it";

    auto& stranger = world.host().CreateObject("Stranger");
    stranger.AddComponent<engine::CapsuleCollider2D>();
    // The handler is called directly with each collider: an object that is not the hero must leave
    // the line still.
    side.OnTriggerEnter2D(*stranger.GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(sideRubber.currentPower, 0);
    side.OnTriggerEnter2D(*hero->GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(sideRubber.currentPower, 0.2f);
    world.Step(5);
    EXPECT_LT(sideRubber.currentPower, 0.2f);
}

TEST_F(LineTest, PerfectAreaCopiesTheMiddleWindow) {
    auto& overlayObject = world.host().CreateObject("PerfectArea");
    overlayObject.AddComponent<engine::LineRenderer>();
    auto& overlay = overlayObject.AddComponent<CustomLine>();
    auto& area = overlayObject.AddComponent<PerfectArea>();
    auto& target = world.host().CreateObject("Target").AddComponent<CustomLine>();
    area.targetLine = &target;
    struct Case {
        int count;
        // The end is exclusive: 21 points give indices 8 to 13, six in all. Up to five points are
        // copied whole.
        int first, end;  // copied indices [first, end)
    } cases[] = {{4, 0, 4}, {5, 0, 5}, {21, 8, 14}, {6, 2, 5}, {10, 4, 7}};
    PerfectArea::CanUpdate = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        target.RemoveAll(false);
        // Each point's x equals its index, so the x of the overlay's two ends tells which window
        // was copied.
        for (int i = 0; i < c.count; ++i) target.AddFirstPoint({static_cast<float>(i), 0, 0}, false, false);
        world.Step();
        ASSERT_EQ(overlay.PointsCount(), c.end - c.first);
        EXPECT_FLOAT_EQ(overlay.LastPoint().x, static_cast<float>(c.first));
        EXPECT_FLOAT_EQ(overlay.FirstPoint().x, static_cast<float>(c.end - 1));
    }
    // Switching off does more than stop the copying: the next frame also empties the overlay.
    PerfectArea::CanUpdate = false;
    world.Step();
    EXPECT_EQ(overlay.PointsCount(), 0);
}

// ---- the whole path ----

// One finger through the input system and the UI event system, as the windowed loop feeds them.
class LineTouchTest : public LineTest {
protected:
    void BeforeLines() override {
        auto& canvas = engine::CreateUiObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& panelObject = engine::CreateUiObject("TouchPanel", &canvas.transform());
        auto& rect = engine::RectOf(panelObject);
        // Anchored to all four corners with no extra size, the panel covers the whole canvas, so a
        // press anywhere lands on it. Its image is fully transparent.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        panelObject.AddComponent<engine::Image>().SetColor(engine::Color::clear());
        auto& swipe = world.host().CreateObject("Swipe");
        swipe.SetTag(TagName::GameController);
        swipe.AddComponent<TovariUtilities::SwipeGetter>().touchPanel =
            &panelObject.AddComponent<TovariUtilities::TouchPanel>();
    }
    // Tests give positions in world units, while both input systems take pixels; the fixture's
    // camera converts between them.
    Vector2 Screen(Vector3 world) const {
        const Vector3 pixels = camera->WorldToScreenPoint(world);
        return {pixels.x, pixels.y};
    }
    // Both systems get the same position before the step, so the frame sees one consistent finger.
    // Move keeps the pointer down; Release lifts it.
    void Press(Vector3 at) {
        const Vector2 p = Screen(at);
        engine::InputSystem::Of(world.host()).Press(p);
        engine::EventSystem::Of(world.host()).SetPointer(p, true);
        world.Step();
    }
    void Move(Vector3 to) {
        const Vector2 p = Screen(to);
        engine::InputSystem::Of(world.host()).Move(p);
        engine::EventSystem::Of(world.host()).SetPointer(p, true);
        world.Step();
    }
    void Release(Vector3 at) {
        const Vector2 p = Screen(at);
        engine::InputSystem::Of(world.host()).Release(p);
        engine::EventSystem::Of(world.host()).SetPointer(p, false);
        world.Step();
    }
};

TEST_F(LineTouchTest, AFingerDrawsAStrokeThatBecomesARubberLine) {
    int starts = 0, ends = 0;
    painter->OnDrawStart.AddListener([&] { ++starts; });
    painter->OnDrawEnd.AddListener([&] { ++ends; });
    Press({-3, -2, 0});
    EXPECT_TRUE(painter->IsDrawing());
    EXPECT_EQ(stroke->PointsCount(), 1);
    // The tolerance allows for the way through pixels and back.
    EXPECT_NEAR(stroke->FirstPoint().x, -3, 0.05f) << "the touch lands on the plane in front of the camera";
    EXPECT_NEAR(stroke->FirstPoint().z, 0, 1e-4f);
    // Fifteen moves of 0.4 from -2.6 to 3; the bound of 3.01 lets the last one through despite
    // rounding in the sum.
    for (float x = -2.6f; x <= 3.01f; x += 0.4f) Move({x, -2, 0});
    EXPECT_GT(stroke->PointsCount(), 10);
    EXPECT_GT(stroke->LineLength(), 5.5f);
    EXPECT_TRUE(collider->IsColliderEnabled());
    Release({3, -2, 0});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(painter->IsDrawing());
    ASSERT_TRUE(rubber->gameObject().activeSelf());
    EXPECT_NEAR(rubber->lineLength, 6, 0.15f);
    EXPECT_NEAR(rubber->transform().position().y, -2, 0.05f);
}

TEST_F(LineTouchTest, TheHeroFallsOntoARubberLineAndIsPushedUp) {
    GameManager::Instance().CurrentLevel = 1;  // straight up, whatever the slope
    Press({-3, 0, 0});
    for (float x = -2.6f; x <= 3.01f; x += 0.4f) Move({x, 0, 0});
    Release({3, 0, 0});
    ASSERT_TRUE(collider->IsColliderEnabled());

    // Four units above the line and slightly off its middle; OnGameStart then sets the hero going.
    hero->transform().SetPosition({0.5f, 4, 0});
    hero->OnGameStart();
    ASSERT_TRUE(world.StepUntil([&] { return hero->JumpCount > 0; }, 120)) << "the hero reached the line";
    // Taken in the frame of the hit, so it shows that the hero did not fall through, and serves as
    // the reference for the rise below.
    const float lowest = hero->transform().position().y;
    EXPECT_GT(lowest, -1.0f) << "caught at the line";
    EXPECT_TRUE(rubber->IsAnimating);
    // Switched off by the hit, while the struck line is still playing its animation.
    EXPECT_FALSE(collider->IsColliderEnabled());
    world.Step(3);
    EXPECT_GT(hero->Physics()->Velocity().y, 5) << "pushed up";
    world.Step(6);
    EXPECT_GT(hero->transform().position().y, lowest);
}

TEST(LineSettingsTest, AssetLoadsWithAPositiveBiasAndAPushThatArrives) {
    // Created before loading, so that a warning raised while the asset is read is counted as well.
    engine::LogCapture capture;
    const auto* settings = engine::Resources::LoadSettings<LineSettings>(LineSettings::Path);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, ""), 0);
    // A bias of zero or less would leave a bounce without a push, so the curve must stay positive
    // over this range.
    for (float f = 0.5f; f <= 1.0f; f += 0.05f) EXPECT_GT(settings->biasCurve.Evaluate(f), 0) << f;
    // The push curve has to end at 1, so that the line reaches its full power by the end of the
    // push.
    EXPECT_NEAR(settings->addForceCurve.Evaluate(1), 1, 1e-4f);
    EXPECT_NE(settings->fillColor, settings->lineColor);
}

}  // namespace
