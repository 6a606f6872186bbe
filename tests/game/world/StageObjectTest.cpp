/*
 * Puts a real hero and real stage objects into a small engine world and checks what one contact
 * does to the hero's velocity, to the object and to the coin count. The fixture opens storage,
 * builds the hero and starts the game. A typical case then makes an object, places the hero in
 * flight and calls the contact hook by hand. Effects of the touch itself are checked before any
 * step, while timed effects such as fades, spins and homing are checked after stepping the world.
 * Several cases also call Init, which has to bring an object back to its start for the next
 * attempt.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/flow/CoinPresenter.h"
#include "game/world/Balloon.h"
#include "game/world/Coin.h"
#include "game/world/GameManager.h"
#include "game/world/GoalObject.h"
#include "game/world/Juzi.h"
#include "game/world/ObstacleCloud.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/Propeller.h"
#include "game/world/RandomObstacle.h"
#include "game/world/Spring.h"
#include "game/world/Star.h"
#include "game/world/TagName.h"
#include "game/world/Windmill.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyUserDataManager.h"

namespace {

using engine::Vector3;

// A real hero in flight, and stage objects it touches. Contacts are delivered by calling the hooks
// the physics step would call, so each case controls the hero's exact position and velocity.
class StageObjectTest : public ::testing::Test {
protected:
    // Storage is opened before the user data component is created, and the hero gets one world
    // step before Init and OnGameStart. Open returns something that counts as true on failure; the
    // ASSERT then leaves SetUp at once and GoogleTest skips the test body, so no case runs with
    // the pointers below still null.
    void SetUp() override {
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        ASSERT_FALSE(engine::DataFolder::Open(folder.Path()));
        GameManager::Instance().currentState = GameState::InGame;
        auto& userDataObject = engine::CreateObject("UserData");
        userDataObject.SetTag("GameController");
        userData = &userDataObject.AddComponent<TovariUtilities::MyUserDataManager>();
        engine::CreateObject("Coins").AddComponent<CoinPresenter>();
        hero = &BuildPlayer(world.host(), PlayerSettings{});
        world.Step();
        hero->Init();
        hero->OnGameStart();
        physics = hero->Physics();
        heroCollider = hero->GetComponent<engine::CircleCollider2D>();
    }

    // An object of the stage; with a box trigger when asked (most cases need none: the hero's falls
    // between frames must not touch the object again).
    template <typename T>
    T& Make(const char* tag, Vector3 position, bool withTrigger = false,
            engine::Transform* parent = nullptr) {
        // Position and box are in place before T is added, because a component may collect its
        // parts when it is created. ObstacleCloud relies on this: its boxCollider is usable
        // straight after Make.
        auto& object = engine::CreateObject(tag, parent);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        if (withTrigger) {
            auto& box = object.AddComponent<engine::BoxCollider2D>();
            box.SetSize({2, 2});
            box.SetIsTrigger(true);
        }
        return object.AddComponent<T>();
    }
    void Fly(Vector3 position, Vector3 velocity) {
        hero->transform().SetPosition(position);
        physics->SetVelocity(velocity);
    }
    // Runs the hook synchronously, so its results can be read on the next line without a step.
    void Touch(engine::Behaviour& object) { object.OnTriggerEnter2D(*heroCollider); }
    // Only the collider is filled in; the other fields of the collision keep their defaults.
    void Bump(engine::Behaviour& object) {
        engine::Collision2D collision;
        collision.collider = heroCollider;
        object.OnCollisionEnter2D(collision);
    }
    int CoinsCredited() { return userData->CurrentCoinNum(); }

    // Members are destroyed in reverse order, so the world goes before the folder that holds its
    // storage files. The raw pointers below own nothing and refer to objects that live in the
    // world.
    engine::testing::TempFolder folder;
    engine::testing::World world;
    TovariUtilities::MyUserDataManager* userData = nullptr;
    PlayerFacade* hero = nullptr;
    PlayerPhysics* physics = nullptr;
    engine::Collider2D* heroCollider = nullptr;
};

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(StageObjectTest, SpringsLaunchByKindAndHandBackPhysicsAfterAMoment) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* name;
        SpringType type;
        float power;
        float tiltDegrees;  // counter-clockwise: the up axis leans left
        Vector3 heroOffset;
        Vector3 heroVelocity;
        Vector3 expected;
    };
    // Reflect mirrors the hero's velocity on the spring's up axis and then sets the speed to the
    // power. Tilted by -45 the normal is (s, s): (0, -30) mirrors to (30, 0) and leaves as (80,
    // 0). SpeedUp uses the up axis alone: at 45 degrees that is (-s, s), times 60.
    const Case cases[] = {
        {"reflect, straight down", SpringType::Reflect, 80, 0, {0, 1, 0}, {0, -30, 0}, {0, 80, 0}},
        // Down onto a face leaning right (normal (s, s)): leaves sideways.
        {"reflect, tilted", SpringType::Reflect, 80, -45, {0, 1, 0}, {0, -30, 0}, {80, 0, 0}},
        {"speed up ignores the hero's motion",
         SpringType::SpeedUp,
         60,
         45,
         {3, -2, 0},
         {5, -40, 0},
         {-60 * s, 60 * s, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& spring = Make<Spring>("Untagged", {1, 20, 0});
        spring.type = c.type;
        spring.power = c.power;
        spring.transform().SetEulerAngles({0, 0, c.tiltDegrees});
        Fly(Vector3{1, 20, 0} + c.heroOffset, c.heroVelocity);
        Touch(spring);
        ExpectNear(physics->Velocity(), c.expected);
        EXPECT_TRUE(physics->Body()->isKinematic());
        // SpeedUp also moves the hero to 0.3 units from the spring's centre along its up axis, so
        // the starting offset of (3, -2) is lost.
        if (c.type == SpringType::SpeedUp)
            ExpectNear(hero->transform().position(), Vector3{1, 20, 0} + spring.transform().up() * 0.3f);
        // With 60 steps to the second, 0.3 s is 18 steps; the nineteenth is a margin for rounding.
        world.Step(19);  // 0.32 s
        EXPECT_FALSE(physics->Body()->isKinematic()) << "physics back after 0.3 s";
        engine::Destroy(spring.gameObject());
    }
}

TEST_F(StageObjectTest, StartSpringPullsTheHeroInAndSpeedsUpToItsEndSpeed) {
    auto& spring = Make<Spring>("Untagged", {0, 10, 0});
    spring.type = SpringType::Start;
    // From (-3, 6) to the spring at (0, 10) is (3, 4), of length 5, which gives the direction
    // (0.6, 0.8) used below. The hero's own speed of 10 is where the pull starts.
    Fly({-3, 6, 0}, {0, 10, 0});
    Touch(spring);
    // Towards the spring at about the hero's speed (the curve starts a hair above 0).
    ExpectNear(physics->Velocity(), Vector3{0.6f, 0.8f, 0} * 10, 0.5f);
    // The last value is set after the physics step of its frame: the body's own limit of 2 units a
    // step (100 a second) clips it at the next one.
    EXPECT_TRUE(world.StepUntil([&] { return physics->Velocity().magnitude() > 149.9f; }, 13));
    // Must directly follow the wait: one more step would cut the 150 down to 100.
    ExpectNear(physics->Velocity(), Vector3{0.6f, 0.8f, 0} * 150, 1e-2f);
}

TEST_F(StageObjectTest, SpringStopsABouncePushOnTheHero) {
    // A constant curve keeps the push at full strength for its whole second, so a push that was
    // still running would show clearly in the velocity.
    hero->Jumper()->jumpCurve = engine::AnimationCurve::Constant(0, 1, 1);
    GameManager::Instance().CurrentLevel = 2;
    hero->OnHitLine(1.0f);  // pushes straight up every frame for a second
    auto& spring = Make<Spring>("Untagged", {0, 10, 0});
    spring.type = SpringType::SpeedUp;
    spring.transform().SetEulerAngles({0, 0, -90});  // shoots right
    Touch(spring);
    // Five steps lie well inside both the one-second push and the 0.3 s in which the spring holds
    // the body kinematic. The velocity should therefore be exactly the launch speed; power is not
    // set here, so 80 is the spring's default.
    world.Step(5);
    ExpectNear(physics->Velocity(), {80, 0, 0});
}

TEST_F(StageObjectTest, WindmillFlingsUpAtLeastAtItsMinimumAndSpinsFastForASecond) {
    auto& windmill = Make<Windmill>(TagName::Windmill, {0, 10, 0});
    // One speed lies below the minimum of 80 and is raised to it; the other lies above and is
    // kept. The direction is checked only as a range, upwards and at most 45 degrees to the side,
    // so no exact vector is expected.
    for (float heroSpeed : {10.0f, 120.0f}) {
        SCOPED_TRACE(heroSpeed);
        Fly({0, 9, 0}, {0, -heroSpeed, 0});
        Touch(windmill);
        const Vector3 v = physics->Velocity();
        EXPECT_NEAR(v.magnitude(), std::max(heroSpeed, 80.0f), 1e-3f);
        EXPECT_GT(v.y, 0);
        EXPECT_LE(std::fabs(v.x), v.y + 1e-4f) << "sideways part is at most 1 for 1 up";
        EXPECT_EQ(windmill.speed, 1200);
    }
    // Half a second in, the spin is still fast. The 32 further steps make 62, just past the 60 of
    // a full second.
    world.Step(30);
    EXPECT_EQ(windmill.speed, 1200) << "the second hit restarted the slow-down";
    world.Step(32);
    EXPECT_EQ(windmill.speed, Windmill::DefaultSpeed);
}

TEST_F(StageObjectTest, BalloonBouncesAwayMostlyUpFromWellAbove) {
    auto& balloon = Make<Balloon>(TagName::Balloon, {0, 20, 0});
    // The sideways part of the direction is the hero's offset, while the upward part is 1, or 15
    // once the hero is 10 or more above. The speed is 100 whatever the hero brought: (3, 2) gives
    // about (94.9, 31.6), and (3, 10) gives about (19.6, 98.1). The pair 9.9 and 10 pins the
    // threshold.
    struct Case {
        Vector3 heroOffset;
        Vector3 direction;
    } cases[] = {
        {{3, 2, 0}, Vector3{3, 1, 0}.normalized()},     // beside
        {{-2, -4, 0}, Vector3{-2, 1, 0}.normalized()},  // below: still up
        {{3, 9.9f, 0}, Vector3{3, 1, 0}.normalized()},
        {{3, 10, 0}, Vector3{3, 15, 0}.normalized()},  // from 10 above
    };
    for (const auto& c : cases) {
        Fly(Vector3{0, 20, 0} + c.heroOffset, {0, -5, 0});
        Bump(balloon);
        ExpectNear(physics->Velocity(), c.direction * 100);
    }
    EXPECT_TRUE(balloon.tween.IsActive());
    // The four bumps came with no step between them, so punches were started on top of one
    // another; the scale must still settle at exactly one.
    world.Step(40);
    ExpectNear(balloon.transform().localScale(), Vector3::one());  // the punch leaves no offset
}

TEST_F(StageObjectTest, CloudSlowsARisingHeroLiftsAFallingOneAndFades) {
    // The rising hero keeps its direction and leaves at speed 20: (3, 4), of length 5, becomes
    // (12, 16). A hero that falls or flies level loses its sideways motion and goes straight up at
    // 50, so a vertical speed of 0 counts as not rising.
    struct Case {
        Vector3 heroVelocity;
        Vector3 expected;
    } cases[] = {{{3, 4, 0}, {12, 16, 0}}, {{5, -10, 0}, {0, 50, 0}}, {{7, 0, 0}, {0, 50, 0}}};
    for (const auto& c : cases) {
        auto& cloud = Make<ObstacleCloud>("Untagged", {0, 10, 0}, true);
        auto& sprite = cloud.gameObject().AddComponent<engine::SpriteRenderer>();
        sprite.color = {0.2f, 0.4f, 0.6f, 1};
        cloud.spriteRenderer = &sprite;  // added after the cloud took its parts
        Fly({0, 10, 0}, c.heroVelocity);
        Touch(cloud);
        ExpectNear(physics->Velocity(), c.expected);
        // The hero is right at the cloud's centre, so with the box still on, the steps below could
        // deliver a second contact.
        EXPECT_FALSE(cloud.boxCollider.Get()->enabled());
        // After 15 steps the fade must be under way, and after 35 it must be finished. The bounds
        // on alpha leave the shape of the fade open.
        world.Step(15);
        EXPECT_GT(sprite.color.a, 0.01f);
        EXPECT_LT(sprite.color.a, 0.99f);
        world.Step(20);
        EXPECT_FLOAT_EQ(sprite.color.a, 0);
        EXPECT_FLOAT_EQ(sprite.color.b, 0.6f) << "fading keeps the colour";
        engine::Destroy(cloud.gameObject());
    }
}

TEST_F(StageObjectTest, PropellerShootsTheHeroFromItsCentreAlongItsUpAxis) {
    auto& propeller = Make<Propeller>("Untagged", {2, 30, 0});
    // Only the propeller's own axis decides the launch: the hero arrives falling and off centre,
    // yet leaves from the centre at 150 to the left.
    propeller.transform().SetEulerAngles({0, 0, 90});  // up axis points left
    Fly({3, 28, 0}, {0, -20, 0});
    Touch(propeller);
    ExpectNear(hero->transform().position(), {2, 30, 0});
    ExpectNear(physics->Velocity(), {-150, 0, 0});
}

TEST_F(StageObjectTest, JuziRedirectsOnceAndSpinsAwayFromTheHitSide) {
    auto& juzi = Make<Juzi>(TagName::Juzi, {0, 10, 0});
    // The direction is kept and the speed becomes 100: (3, 4) turns into (60, 80).
    Fly({1, 10, 0}, {3, 4, 0});
    Touch(juzi);
    ExpectNear(physics->Velocity(), {60, 80, 0});
    EXPECT_TRUE(juzi.isRotate);
    EXPECT_EQ(juzi.speed, 1000);  // hero on the right
    physics->SetVelocity({0, -7, 0});
    // Now on the left side, where a touch that acted would turn the spin to -1000 and the speed to
    // 100.
    Fly({-1, 10, 0}, {0, -7, 0});
    Touch(juzi);
    ExpectNear(physics->Velocity(), {0, -7, 0});  // only the first touch acts
    EXPECT_EQ(juzi.speed, 1000);
    const float before = juzi.transform().eulerAngles().z;
    world.Step();
    EXPECT_NE(juzi.transform().eulerAngles().z, before);

    juzi.Init();  // the next attempt
    // Init has armed it again. The hero is still on the left and still falling straight down, so
    // the spin reverses, and the result is (0, -100) whatever speed the last step left it.
    Touch(juzi);
    EXPECT_EQ(juzi.speed, -1000);
    ExpectNear(physics->Velocity(), {0, -100, 0});
}

TEST_F(StageObjectTest, CoinWithinTwoUnitsIsPaidAtOnce) {
    // The coin is 1.9 units from the hero, just inside the limit, so payment happens within the
    // touch and no step is needed.
    auto& coin = Make<Coin>(TagName::Star, {0, 11.9f, 0});
    Fly({0, 10, 0}, {0, 0, 0});
    physics->DisablePhysics();
    Touch(coin);
    EXPECT_EQ(CoinsCredited(), 1);
    EXPECT_TRUE(coin.isGetted);
    EXPECT_FALSE(coin.isTracking);
    EXPECT_FALSE(coin.gameObject().activeSelf());
}

TEST_F(StageObjectTest, CoinHomesInUnscaledTimeThroughSlowMotion) {
    // The offset (6, 8) is 10 units long, far outside the two units that pay at once, so the coin
    // has to fly.
    auto& coin = Make<Coin>(TagName::Star, {6, 18, 0});
    Fly({0, 10, 0}, {0, 0, 0});
    physics->DisablePhysics();  // the hero holds still
    engine::Time::SetTimeScale(0.1f);
    Touch(coin);
    EXPECT_TRUE(coin.isTracking);
    EXPECT_EQ(CoinsCredited(), 0);
    Touch(coin);  // a second touch while flying changes nothing
    // In scaled time the coin would need about fifty frames; unscaled it arrives in a handful.
    EXPECT_TRUE(world.StepUntil([&] { return coin.isGetted; }, 8));
    // Still one coin after two touches: payment comes on arrival, once.
    EXPECT_EQ(CoinsCredited(), 1);
    EXPECT_FALSE(coin.gameObject().activeSelf());
}

TEST_F(StageObjectTest, StarMakesTheHeroGiantAndGoesAway) {
    auto& star = Make<Star>(TagName::Star, {0, 10, 0});
    Fly({0, 10, 0}, {0, 20, 0});
    Touch(star);
    EXPECT_TRUE(hero->IsGiant());
    EXPECT_FALSE(star.gameObject().activeSelf());
}

TEST_F(StageObjectTest, GoalClearsOnceAndTurnsSolidASecondLater) {
    auto& goalObject = engine::CreateObject("Goal");
    goalObject.SetTag(TagName::Finish);
    goalObject.transform().SetPosition({20, 50, 0});  // out of the falling hero's way
    auto& trigger = goalObject.AddComponent<engine::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    auto& col = goalObject.AddComponent<engine::BoxCollider2D>();
    auto& goal = goalObject.AddComponent<GoalObject>();
    // Both boxes have the same type, so each role is assigned by hand. This has to come before
    // Init, which puts the two into their starting state.
    goal.trigger = &trigger;
    goal.col = &col;
    goal.Init();
    int goals = 0;
    physics->OnHitGoal.push_back([&] { ++goals; });
    Touch(goal);
    EXPECT_EQ(goals, 1);
    EXPECT_FALSE(trigger.enabled());
    // 55 steps are just short of a second and 62 just past it, which brackets the moment the solid
    // collider comes on.
    world.Step(55);
    EXPECT_FALSE(col.enabled());
    world.Step(7);
    EXPECT_TRUE(col.enabled());

    Touch(goal);
    // Init follows the touch with no step between; 70 steps then run past the one-second mark, so
    // a switch-on that was still pending would show.
    goal.Init();
    world.Step(70);
    EXPECT_TRUE(trigger.enabled());
    EXPECT_FALSE(col.enabled()) << "a solid collider still due from the last attempt stays off";
}

TEST_F(StageObjectTest, InitReturnsObjectsToTheirStart) {
    auto& part = engine::CreateObject("Part");
    part.transform().SetPosition({0, 40, 0});
    auto* parent = &part.transform();
    auto& windmill = Make<Windmill>(TagName::Windmill, {0, 40, 0}, false, parent);
    auto& balloon = Make<Balloon>(TagName::Balloon, {4, 40, 0}, false, parent);
    // This cloud is given no sprite renderer, so its touch and its Init also have to work without
    // one.
    auto& cloud = Make<ObstacleCloud>("Untagged", {-4, 40, 0}, true, parent);
    auto& star = Make<Star>(TagName::Star, {0, 44, 0}, false, parent);

    Fly({0, 39, 0}, {0, 30, 0});
    Touch(windmill);
    Bump(balloon);
    Touch(cloud);
    // Ten steps leave the windmill's one-second fast spin unfinished, so Init interrupts it rather
    // than finding it over.
    world.Step(10);
    star.transform().SetLocalPosition({9, 9, 0});
    Touch(star);

    windmill.Init();
    balloon.Init();
    cloud.Init();
    star.Init();
    EXPECT_EQ(windmill.speed, Windmill::DefaultSpeed);
    EXPECT_NEAR(windmill.transform().eulerAngles().z, 0, 1e-3f);
    ExpectNear(balloon.transform().localScale(), Vector3::one());
    EXPECT_FALSE(balloon.tween.IsActive());
    EXPECT_TRUE(cloud.boxCollider.Get()->enabled());
    EXPECT_TRUE(star.gameObject().activeSelf());
    // The start is kept relative to the parent: the star was made at (0, 44) under a part at (0,
    // 40), hence (0, 4) and not the (9, 9) it was moved to.
    ExpectNear(star.transform().localPosition(), {0, 4, 0});
    world.Step(60);
    EXPECT_EQ(windmill.speed, Windmill::DefaultSpeed) << "the fast spin's slow-down was stopped";
}

TEST_F(StageObjectTest, TakenCoinsStayTakenAfterALossUntilAClear) {
    // One unit away, this coin is paid on touch; the other is about 12.8 units away and starts to
    // fly.
    auto& coin = Make<Coin>(TagName::Star, {0, 11, 0});
    auto& flying = Make<Coin>(TagName::Star, {8, 20, 0});
    Fly({0, 10, 0}, {0, 0, 0});
    physics->DisablePhysics();
    Touch(coin);
    Touch(flying);
    world.Step();  // on its way, not yet paid
    ASSERT_TRUE(flying.isTracking);

    // The flag is static, so it governs both coins. While it is false, Init leaves a paid coin
    // hidden but sends an unpaid one back to its place; when it is true, the paid coin returns as
    // well.
    Coin::IsReset = false;  // the game was lost
    coin.Init();
    flying.Init();
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_TRUE(flying.gameObject().activeSelf());
    EXPECT_FALSE(flying.isTracking);
    ExpectNear(flying.transform().position(), {8, 20, 0});
    // If homing had survived Init, these steps would move the coin off its place and could pay it
    // a second time.
    world.Step(10);
    ExpectNear(flying.transform().position(), {8, 20, 0});
    EXPECT_EQ(CoinsCredited(), 1);

    Coin::IsReset = true;  // cleared
    coin.Init();
    EXPECT_TRUE(coin.gameObject().activeSelf());
    EXPECT_FALSE(coin.isGetted);
    ExpectNear(coin.transform().position(), {0, 11, 0});
}

TEST_F(StageObjectTest, RandomObstacleHoldsOneFreshCopyOfItsTemplates) {
    const auto& a = engine::Templates::Register("Test/RandomObstacle/A", [](engine::SceneObject&) {});
    const auto& b = engine::Templates::Register("Test/RandomObstacle/B", [](engine::SceneObject&) {});
    auto& slot = engine::CreateObject("Slot").AddComponent<RandomObstacle>();
    // The slot holds the addresses of the registered templates, and each copy's origin is compared
    // with those same addresses below.
    slot.obstacles = {&a, &b};
    // Either template may be picked on each attempt, so the checks accept both; repeating shows
    // that copies do not pile up.
    for (int attempt = 0; attempt < 6; ++attempt) {
        slot.Init();
        // Counting after a step allows for a removal that only takes effect at the end of the
        // frame.
        world.Step();
        ASSERT_EQ(slot.transform().childCount(), 1) << "the previous copy is gone";
        auto* copy = slot.obstacle.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->origin == &a || copy->origin == &b);
        EXPECT_TRUE(copy->activeSelf());
    }
}

// Through the physics step: a falling hero meets a spring and goes back up, whatever order the two
// objects' contact hooks run in.
TEST_F(StageObjectTest, ReflectSpringThroughThePhysicsStep) {
    // The trigger box is needed here, since the contact has to come from the physics step and not
    // from Touch.
    auto& spring = Make<Spring>("Untagged", {0, 0, 0}, true);
    spring.type = SpringType::Reflect;
    Fly({0, 4, 0}, {0, -20, 0});
    ASSERT_TRUE(world.StepUntil([&] { return physics->Velocity().y > 0; }, 60));
    // Exactly 80 can be expected because the spring has just made the body kinematic, so gravity
    // has not yet worn the launch speed down.
    ExpectNear(physics->Velocity(), {0, 80, 0});
}

}  // namespace
