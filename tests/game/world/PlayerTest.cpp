/*
 * Puts a hero and the rubber lines into a test world and checks how pushes, collisions, triggers,
 * giant mode and animation change them. The shared fixture builds the lines first and the hero
 * second, then counts the callbacks that PlayerPhysics raises, so the rule tests call a physics
 * hook by hand and read a counter. Timed behaviour is tested by stepping the world, with frame
 * counts that fit sixty frames a second. The game manager is a single instance whose state and
 * level outlive a test, so the fixture sets the state again and tests that depend on a level set
 * it themselves.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "game/flow/TimeScaleManager.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/CameraController.h"
#include "game/world/GameManager.h"
#include "game/world/GiantCollider.h"
#include "game/world/LineBuilder.h"
#include "game/world/LineCollider.h"
#include "game/world/LineController.h"
#include "game/world/PlayerAnimationController.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/PlayerSettings.h"
#include "game/world/RubberLine.h"
#include "game/world/TagName.h"
#include "game/world/VelocityLimitter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"

namespace {

using engine::Vector3;

// gtest builds a new object of this class for each test, so the hit counters start at zero and
// every test has its own world.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A true result is the failure case. The fatal assertion leaves SetUp at once and gtest
        // then skips the test body, so no test runs with lines, hero and physics still null.
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        // Trigger handling and CanGiant both depend on this state, and an earlier test may have
        // left StageClear in the shared manager.
        GameManager::Instance().currentState = GameState::InGame;
        lines = &BuildLines(world.host(), LineSettings{});
        hero = &BuildPlayer(world.host(), PlayerSettings{});
        world.Step();
        hero->Init();
        hero->OnGameStart();
        physics = hero->Physics();
        // The listeners capture the fixture and write straight to its counters. Needle and wall
        // listeners receive the transform that was hit, while windmill and dead line listeners
        // take no argument.
        physics->OnHitNeedle.push_back([this](engine::Transform&) { ++needleHits; });
        physics->OnHitWall.push_back([this](engine::Transform&) { ++wallHits; });
        physics->OnHitWindmill.push_back([this] { ++windmillHits; });
        physics->OnHitDeadLine.push_back([this] { ++deadLineHits; });
    }
    void TearDown() override {}

    // Builds an obstacle of one unit by one unit whose name and tag are the same text. The rules
    // under test look at the tag, and in some cases at the position, so nothing else is set.
    engine::SceneObject& Tagged(const char* tag, Vector3 position = {}) {
        auto& object = world.host().CreateObject(tag);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1, 1});
        // A trigger gives no physical push, so the obstacle does not disturb the hero's motion
        // while the world steps.
        box.SetIsTrigger(true);
        colliders.push_back(&box);
        return object;
    }
    // The hooks are public on Behaviour; the physics step would call them the same way.
    void Collide(engine::SceneObject& other) {
        // Just the collider is filled in and the other fields keep their defaults, so a rule that
        // reads contact details cannot be tested through this helper.
        engine::Collision2D collision;
        collision.collider = other.GetComponent<engine::Collider2D>();
        static_cast<engine::Behaviour&>(*physics).OnCollisionEnter2D(collision);
    }
    void Trigger(engine::SceneObject& other) {
        // The lookup is dereferenced without a check, so the object must carry a collider, as
        // those from Tagged do.
        static_cast<engine::Behaviour&>(*physics).OnTriggerEnter2D(*other.GetComponent<engine::Collider2D>());
    }
    // The hero's position at the moment of this call decides whether leaving a dead line is a
    // fall, so tests move the hero first.
    void Leave(engine::SceneObject& other) {
        static_cast<engine::Behaviour&>(*physics).OnTriggerExit2D(*other.GetComponent<engine::Collider2D>());
    }

    // Members are destroyed in reverse order, so the world goes before the folder that holds the
    // preferences database.
    engine::testing::TempFolder folder;
    engine::testing::World world;
    LineController* lines = nullptr;
    PlayerFacade* hero = nullptr;
    // A raw pointer that does not notice when its component is destroyed; a test that destroys the
    // component has to clear it.
    PlayerPhysics* physics = nullptr;
    std::vector<engine::Collider2D*> colliders;
    int needleHits = 0, wallHits = 0, windmillHits = 0, deadLineHits = 0;
};

// Compares x and y and leaves z out. The tolerance takes up the rounding that normalising a vector
// brings.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(PlayerTest, TagsEqualTheirNamesInOrder) {
    // A fatal check, because index 17 is read below and exists just when there are 18 tags.
    ASSERT_EQ(TagName::TAGS.size(), 18u);
    EXPECT_STREQ(TagName::TAGS[0], "Untagged");
    EXPECT_STREQ(TagName::TAGS[9], "DeadLine");
    EXPECT_STREQ(TagName::TAGS[17], "Juzi");
}

TEST_F(PlayerTest, BounceDirectionByLevel) {
    // A line rising 45° to the right has the normal (−s, s), which reflects straight down to (−1, 0).
    const Vector3 general = Vector3{-1, 1.5f, 0}.normalized();  // vertical part replaced by 1.5
    struct Case {
        int level;
        int jumpCount;
        bool tilted;  // else level
        bool giant;   // line power 3
        Vector3 expected;
    };
    // Level 1 gives 1.2 straight up and ignores both tilt and giant. Level 2 goes straight up
    // after three jumps, and level 3 does so while the jump count is 0. After that the tilt
    // counts: (-1, 1.5) has length 1.803, so the result is about (-0.555, 0.832), and line power 3
    // makes it (-1.664, 2.496).
    const Case cases[] = {
        {1, 0, true, false, {0, 1.2f, 0}}, {1, 5, true, true, {0, 1.2f, 0}}, {2, 3, true, false, {0, 1, 0}},
        {3, 0, true, false, {0, 1, 0}},    {3, 1, true, false, general},     {4, 0, false, false, {0, 1, 0}},
        {7, 0, true, false, general},      {7, 0, true, true, general * 3},
    };
    auto* rubber = lines->RubberLine();
    rubber->gameObject().SetActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " jumps " + std::to_string(c.jumpCount));
        GameManager::Instance().CurrentLevel = c.level;
        hero->JumpCount = c.jumpCount;
        if (c.tilted) {
            rubber->Init({0, 0, 0}, {1, 1, 0});
        } else {
            // A flat line has a vertical normal, so the bounce has no sideways part and level 4
            // still expects (0, 1, 0).
            rubber->Init({-1, 0, 0}, {1, 0, 0});
        }
        // Has to be set before LinePower is read in the next statement, since the active giant is
        // what raises the power to 3.
        hero->giantCollider->gameObject().SetActive(c.giant);
        ExpectNear(hero->BounceDirection(lines->LineNormal(), lines->LinePower()), c.expected);
    }
    hero->giantCollider->gameObject().SetActive(false);
}

TEST_F(PlayerTest, PushSetsVelocityEveryFrameThenGravityTakesOver) {
    GameManager::Instance().CurrentLevel = 2;
    // A curve that stays at 1 leaves the push at jump power 10 times the level 2 direction (0, 1,
    // 0), so the expected speed is 10 in each frame.
    hero->Jumper()->jumpCurve = engine::AnimationCurve::Constant(0, 1, 1);
    // The argument is the length of the push in seconds: 0.3 s is 18 frames. The ten frames of the
    // loop fall inside it, and the twelve that follow pass its end.
    hero->OnHitLine(0.3f);
    EXPECT_TRUE(hero->IsInvincible);
    EXPECT_EQ(hero->JumpCount, 1);
    for (int frame = 0; frame < 10; ++frame) {
        physics->SetVelocity({5, -50, 0});  // anything in between is overwritten, not added to
        world.Step();
        EXPECT_NEAR(physics->Velocity().x, 0, 1e-3f);
        // The wide tolerance leaves room for what gravity changes within a single step.
        EXPECT_NEAR(physics->Velocity().y, 10, 0.5f) << "frame " << frame;
        EXPECT_TRUE(hero->IsInvincible);
    }
    world.Step(12);
    EXPECT_FALSE(hero->IsInvincible);
    const float after = physics->Velocity().y;
    world.Step(10);
    EXPECT_LT(physics->Velocity().y, after - 1) << "gravity carries the hero on";
}

TEST_F(PlayerTest, PushFollowsTheCurve) {
    GameManager::Instance().CurrentLevel = 1;
    // The curve falls from 2 at time 0 to 0 at time 1. After 31 frames, about 0.52 s, it is near
    // 0.97, so the speed is about 10 * 1.2 * 0.97 = 11.6, inside the 0.6 allowed around 12.
    hero->Jumper()->jumpCurve = engine::AnimationCurve::Linear(0, 2, 1, 0);
    hero->OnHitLine(1);
    world.Step(31);  // about half way
    EXPECT_NEAR(physics->Velocity().y, 10 * 1.2f * 1.0f, 0.6f);
}

TEST_F(PlayerTest, CollisionRulesByTag) {
    auto& needle = Tagged(TagName::Needle);
    auto& wall = Tagged(TagName::Wall, {-3, 0, 0});
    auto& line = Tagged(TagName::Line);
    auto& goal = Tagged(TagName::Finish);
    // Neither a line nor the goal counts as a needle or wall hit when it arrives as a collision.
    Collide(line);
    Collide(goal);
    EXPECT_EQ(needleHits + wallHits, 0);
    Collide(wall);
    EXPECT_EQ(wallHits, 1);
    Collide(needle);
    EXPECT_EQ(needleHits, 1);
    hero->IsInvincible = true;  // a push runs
    Collide(needle);
    EXPECT_EQ(needleHits, 1);
    // Cleared again so that the checks below depend on the giant alone and not on a running push.
    hero->IsInvincible = false;
    hero->giantCollider->gameObject().SetActive(true);
    Collide(needle);
    Collide(wall);
    EXPECT_EQ(needleHits, 1);
    EXPECT_EQ(wallHits, 1);
}

TEST_F(PlayerTest, TriggerRulesByTag) {
    auto* body = physics->Body();
    auto& windmill = Tagged(TagName::Windmill);
    auto& wall = Tagged(TagName::Wall);
    auto& star = Tagged(TagName::Star);
    auto& plain = Tagged(TagName::Untagged);

    // Makes the body kinematic, which turns it into a probe: a trigger that switches the physics
    // back on shows up as a body that is no longer kinematic.
    physics->DisablePhysics();
    Trigger(plain);
    EXPECT_TRUE(body->isKinematic()) << "an untagged trigger leaves the physics off";
    // A star switches the physics on again but raises neither the wall nor the windmill callback.
    Trigger(star);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(wallHits + windmillHits, 0);
    Trigger(windmill);
    Trigger(wall);
    EXPECT_EQ(windmillHits, 1);
    EXPECT_EQ(wallHits, 1);

    GameManager::Instance().currentState = GameState::StageClear;
    Trigger(windmill);
    EXPECT_EQ(windmillHits, 1) << "outside the game no trigger counts";
    GameManager::Instance().currentState = GameState::InGame;
    hero->giantCollider->gameObject().SetActive(true);
    Trigger(wall);
    EXPECT_EQ(wallHits, 1) << "the giant ignores triggers";
}

TEST_F(PlayerTest, LeavingTheDeadLineAtOrBelowItIsAFall) {
    auto& deadLine = Tagged(TagName::DeadLine, {0, 0, 0});
    hero->transform().SetPosition({0, 1, 0});
    // Equal height counts as a fall, so y = 0 against a dead line at y = 0 raises the callback,
    // just as y = -1 does below.
    Leave(deadLine);
    EXPECT_EQ(deadLineHits, 0);
    hero->transform().SetPosition({0, 0, 0});
    // No Trigger call came before this, so an exit without a recorded entry must be treated as the
    // end of the last contact.
    Leave(deadLine);
    hero->transform().SetPosition({0, -1, 0});
    Leave(deadLine);
    EXPECT_EQ(deadLineHits, 2);
}

TEST_F(PlayerTest, ATriggerCountsOnceHoweverManyOfTheHerosCollidersTouchIt) {
    // The hero's circle and its near-miss ring both report to the body.
    auto& wall = Tagged(TagName::Wall, {5, 0, 0});
    auto& deadLine = Tagged(TagName::DeadLine, {0, 0, 0});
    // Two entries for one object stand for two of the hero's colliders touching it, and the second
    // must not count.
    Trigger(wall);
    Trigger(wall);
    EXPECT_EQ(wallHits, 1);
    Trigger(deadLine);
    Trigger(deadLine);
    hero->transform().SetPosition({0, -1, 0});
    // Two contacts were entered, so the first exit leaves one open and the fall is reported at the
    // second, although the hero is already below the line.
    Leave(deadLine);
    EXPECT_EQ(deadLineHits, 0) << "the ring still touches it";
    Leave(deadLine);
    EXPECT_EQ(deadLineHits, 1);
}

TEST_F(PlayerTest, GoalCallbacksAreRaisedByTheGoal) {
    int goals = 0;
    physics->OnHitGoal.push_back([&] { ++goals; });
    // The list is public and is walked by whoever raises the event, so the test plays the part of
    // the goal.
    for (auto& listener : physics->OnHitGoal) listener();
    EXPECT_EQ(goals, 1);
}

TEST_F(PlayerTest, PartsTakenAwayReadAsAbsentAndARunningPushEndsQuietly) {
    GameManager::Instance().CurrentLevel = 2;
    hero->OnHitLine(0.3f);
    // Two of the push's 18 frames pass, so it is still running when the parts are destroyed.
    world.Step(2);
    engine::Destroy(*hero->Physics());
    engine::Destroy(hero->giantCollider->gameObject());
    world.Step(3);  // the push runs on without a body to move
    EXPECT_EQ(hero->Physics(), nullptr);
    EXPECT_FALSE(hero->giantCollider) << "the stored handle knows its target is gone";
    EXPECT_FALSE(hero->IsGiant());
    // The component is gone and this raw pointer would dangle, so it is cleared.
    physics = nullptr;
}

TEST_F(PlayerTest, CuttingAPushClearsInvincibility) {
    GameManager::Instance().CurrentLevel = 2;
    hero->OnHitLine(0.3f);
    world.Step(3);
    hero->Jumper()->CancelJump();  // what a spring does to a running push
    // CancelJump clears the flag at once, with no frame in between. The needle hit below then
    // shows that the hero can be hurt again.
    EXPECT_FALSE(hero->IsInvincible);
    auto& needle = Tagged(TagName::Needle);
    Collide(needle);
    EXPECT_EQ(needleHits, 1);

    hero->OnHitLine(0.3f);
    world.Step();
    hero->Jumper()->StopAllRoutines();  // cut from outside without the jumper knowing
    // The jumper was not told that its routine stopped, so the flag is checked after a frame has
    // passed, unlike after CancelJump.
    world.Step();
    EXPECT_FALSE(hero->IsInvincible);

    hero->OnHitLine(0.3f);
    hero->OnGameEnd();
    EXPECT_FALSE(hero->IsInvincible);
}

TEST_F(PlayerTest, GiantTimelineAndInitResetsIt) {
    auto& cameraObject = world.host().CreateObject("Camera");
    cameraObject.SetTag(TagName::MainCamera);
    cameraObject.AddComponent<engine::Camera>();
    auto& follow = cameraObject.AddComponent<CameraController>();
    // Switched on first, so that the giant switching it off and on again can be seen.
    follow.canUpdate = true;
    const float heroY = hero->transform().position().y;
    engine::LogCapture capture;
    lines->RubberLine()->gameObject().SetActive(true);
    lines->LineCollider()->Collider()->SetEnabled(true);
    hero->Giant();
    EXPECT_TRUE(hero->IsGiant());
    EXPECT_TRUE(physics->Body()->isKinematic());
    EXPECT_FALSE(lines->RubberLine()->gameObject().activeSelf()) << "the lines are cleared";
    EXPECT_FALSE(lines->LineCollider()->IsColliderEnabled());
    world.Step(45);  // 0.75 s: growing
    const float mid = hero->transform().localScale().x;
    EXPECT_GT(mid, 1.5f);
    EXPECT_LT(mid, 10);
    EXPECT_FALSE(follow.canUpdate) << "the giant holds the camera while it grows";
    // A height strictly between the two ends shows that the camera rises over time and does not
    // jump to its target.
    EXPECT_GT(cameraObject.transform().position().y, 0);
    EXPECT_LT(cameraObject.transform().position().y, heroY + 20);
    // 45 + 46 = 91 frames are 1.52 s, just past the end of growth at 1.5 s. The body is still
    // kinematic because the launch comes at 2 s.
    world.Step(46);  // past 1.5 s: full size, waiting
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 10);
    EXPECT_FLOAT_EQ(cameraObject.transform().position().y, heroY + 20) << "risen to look at it";
    EXPECT_FLOAT_EQ(follow.StartDistanceY, -14);
    EXPECT_TRUE(follow.canUpdate);
    EXPECT_TRUE(physics->Body()->isKinematic());
    // 122 frames in all are 2.03 s, so the launch has just happened and gravity has had little
    // time to reduce the speed.
    world.Step(31);  // past 2 s: launched
    EXPECT_FALSE(physics->Body()->isKinematic());
    EXPECT_FLOAT_EQ(physics->Body()->mass(), 10000);
    EXPECT_GT(physics->Velocity().y, 250);

    // Init must undo everything the giant changed, including scale and mass, or the next run would
    // start with a heavy, oversized hero.
    hero->Init();
    EXPECT_FALSE(hero->IsGiant());
    EXPECT_FLOAT_EQ(hero->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(physics->Body()->mass(), PlayerPhysics::normalMass) << "the giant mass is reset";
    EXPECT_TRUE(physics->Body()->isKinematic());
}

TEST_F(PlayerTest, HitStopShakesUnscaledAndRestoresTheSpeedOfWhatIsHeldWhenItEnds) {
    auto& cameraObject = world.host().CreateObject("Camera");
    cameraObject.SetTag(TagName::MainCamera);
    cameraObject.AddComponent<engine::Camera>();
    auto& slow = world.host().CreateObject("TimeScaleManager").AddComponent<TimeScaleManager>();
    world.Step();
    auto* giant = hero->giantCollider.Get();
    giant->gameObject().SetActive(true);
    // The scale after a stop depends on whether a stroke is held when it ends, not when it began:
    // 0.5 if one is held, otherwise 1.
    struct Case {
        const char* what;
        bool heldAtStart, heldAtEnd;
        float scaleAfter;
    } cases[] = {
        {"the finger lifts during the stop", true, false, 1},
        {"a stroke still held", true, true, 0.5f},
        {"no stroke at all", false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.heldAtStart) {
            slow.StartSlow();
            // The slow scale is reached by easing, so enough frames have to pass before the stop
            // begins.
            world.Step(40);  // eased down to the slow scale
            ASSERT_FLOAT_EQ(engine::Time::timeScale(), slow.slowTimeScale);
        }
        giant->HitStop();
        EXPECT_TRUE(giant->isHitStopping);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        world.Step(3);
        const Vector3 shaken = cameraObject.transform().localPosition();
        EXPECT_GT(std::abs(shaken.x) + std::abs(shaken.y), 0.01f) << "the shake runs while time stands still";
        giant->HitStop();                                   // skipped while one runs
        if (c.heldAtStart && !c.heldAtEnd) slow.EndSlow();  // the release sets 1; the stop holds 0 on
        world.Step(12);
        EXPECT_FALSE(giant->isHitStopping);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scaleAfter);
        // The held stroke is released after the check, so that the next case does not start at the
        // slow scale.
        if (c.heldAtEnd) slow.EndSlow();
        // Leftover shake would be measured as the next case's shake, so it gets time to fade.
        world.Step(30);  // the shake settles
    }
}

TEST_F(PlayerTest, GiantWipesSmallObstaclesAndKnocksBlocks) {
    auto* giant = hero->giantCollider.Get();
    giant->gameObject().SetActive(true);
    auto& needle = Tagged(TagName::Needle, {1, 0, 0});
    auto& block = Tagged(TagName::Block, {2, 0, 0});
    auto& giantBehaviour = static_cast<engine::Behaviour&>(*giant);
    giantBehaviour.OnTriggerEnter2D(*needle.GetComponent<engine::Collider2D>());
    // A small obstacle is switched off, not destroyed, so the object can still be read here.
    EXPECT_FALSE(needle.activeSelf());
    giantBehaviour.OnTriggerEnter2D(*block.GetComponent<engine::Collider2D>());
    // Tagged adds no rigid body, so finding one shows that the giant gave it to the block in order
    // to throw it.
    auto* blockBody = block.GetComponent<engine::RigidBody2D>();
    ASSERT_NE(blockBody, nullptr);
    EXPECT_FALSE(block.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_GT(blockBody->velocity().y, 0);
    // Seven frames are 0.117 s, just past the 0.1 s delay before the stop.
    world.Step(7);  // 0.1 s unscaled, then the stop
    EXPECT_TRUE(giant->isHitStopping);
    world.Step(14);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PlayerTest, AnimationFollowsVerticalMotionAndWallCrash) {
    auto* changer = hero->AnimationChanger();
    auto* animation = hero->AnimationController();
    EXPECT_EQ(changer->LastState(), "Idle");
    std::vector<ActorAnimationName> changes;
    changer->OnAnimationChanged.push_back([&](ActorAnimationName name, int) { changes.push_back(name); });
    for (int i = 0; i < 20; ++i) {
        // Set again for every frame, as gravity would otherwise wear the upward speed down over
        // the loop.
        physics->SetVelocity({0, 8, 0});
        world.Step();
        const std::string state = changer->LastState();
        // The fatal check protects the parsing below. JumpUp has six letters, so JumpUp3 leaves
        // "3", whereas a shorter name such as Idle would make substr(6) throw.
        ASSERT_EQ(state.substr(0, 6), "JumpUp");
        const int variant = std::stoi(state.substr(6));
        EXPECT_GE(variant, 1);
        EXPECT_LE(variant, 4);
        animation->currentVelocityDirection = Direction::Center;  // ask again for another variant
    }
    physics->SetVelocity({0, -8, 0});
    world.Step();
    EXPECT_EQ(changer->CurrentAnimationName, ActorAnimationName::JumpDown);

    // At x = -3 the wall is on the hero's left, which selects CrashLeft.
    auto& wall = Tagged(TagName::Wall, {-3, 0, 0});
    Collide(wall);
    EXPECT_EQ(changer->CurrentAnimationName, ActorAnimationName::CrashLeft);
    EXPECT_FALSE(animation->CanUpdateAnimation);
    // 14 frames, about 0.23 s, outlast the crash animation; updates are then allowed again and
    // JumpTrick follows.
    world.Step(14);
    EXPECT_TRUE(animation->CanUpdateAnimation);
    EXPECT_EQ(changer->CurrentAnimationName, ActorAnimationName::JumpTrick);
    EXPECT_EQ(changes.front(), ActorAnimationName::JumpUp);
}

TEST_F(PlayerTest, VelocityLimitterCapsSpeed) {
    auto& limiter = hero->gameObject().AddComponent<VelocityLimitter>();
    world.Step();
    // The components 30 and 40 give a speed of 50, which must come down to the limiter's maximum.
    physics->SetVelocity({30, 40, 0});
    world.Step(2);
    EXPECT_NEAR(physics->Velocity().magnitude(), limiter.maxPower, 0.5f);
}

TEST_F(PlayerTest, CanGiantOnEveryTenthFollowerFromEight) {
    // The count must end in 8: 8, 18 and 28 pass, while 10 and 17 do not.
    for (int count : {8, 18, 28}) EXPECT_TRUE(hero->CanGiant(count)) << count;
    for (int count : {0, 7, 9, 10, 17}) EXPECT_FALSE(hero->CanGiant(count)) << count;
    hero->giantCollider->gameObject().SetActive(true);
    // A count of 8 would pass, so the refusal comes from the giant already being active. The last
    // check shows the same for a game state other than InGame.
    EXPECT_FALSE(hero->CanGiant(8));
    hero->giantCollider->gameObject().SetActive(false);
    GameManager::Instance().currentState = GameState::StageClear;
    EXPECT_FALSE(hero->CanGiant(8));
}

TEST(PlayerSettingsTest, AssetLoads) {
    engine::LogCapture capture;
    const auto* settings = engine::Resources::LoadSettings<PlayerSettings>(PlayerSettings::Path);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, ""), 0);
    EXPECT_FLOAT_EQ(settings->jumpPower, 10);
    EXPECT_GT(settings->jumpCurve.Evaluate(0), 1);
    EXPECT_NEAR(settings->scaleAnimationCurve.Evaluate(1), 1, 1e-4f);
}

}  // namespace
