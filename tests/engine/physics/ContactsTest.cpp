/*
 * Checks which contact callbacks arrive, when, in what order and with what data. ContactRecorder
 * components on both sides of a pair count enters, stays and exits while the tests step the world,
 * and the counts are then compared with the number of physics steps run. Enters wait for a physics
 * step, whereas disabling a collider, changing its trigger flag or deactivating its object raises
 * the exit inside that call. Several scenes place a ball 0.01 above a floor whose top is at 0.25,
 * which already counts as touching.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using engine::testing::ContactRecorder;
using engine::testing::MakeBall;
using engine::testing::MakeBox;

namespace {

class ContactsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

// A ball is dropped onto (or through) the other object, held there, then lifted far away.
TEST(ContactsTable, EnterStayExitForEachKindOfPair) {
    // Static here means a collider with no body of its own; the kinematic kinds get a RigidBody2D
    // added in the loop.
    enum class Other { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger };
    struct Case {
        const char* label;
        Other other;
        RigidbodyType2D ballType;
        bool expectTrigger;
        bool expectContact;
    } cases[] = {
        {"dynamic on static solid", Other::StaticSolid, RigidbodyType2D::Dynamic, false, true},
        {"dynamic in static trigger", Other::StaticTrigger, RigidbodyType2D::Dynamic, true, true},
        {"dynamic on kinematic solid", Other::KinematicSolid, RigidbodyType2D::Dynamic, false, true},
        {"dynamic in kinematic trigger", Other::KinematicTrigger, RigidbodyType2D::Dynamic, true, true},
        {"kinematic in static trigger", Other::StaticTrigger, RigidbodyType2D::Kinematic, true, true},
        {"kinematic in kinematic trigger", Other::KinematicTrigger, RigidbodyType2D::Kinematic, true, true},
        {"kinematic on static solid: none", Other::StaticSolid, RigidbodyType2D::Kinematic, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::testing::World caseWorld;
        const bool trigger = c.other == Other::StaticTrigger || c.other == Other::KinematicTrigger;
        auto& other = MakeBox("Other", {0, 0}, {4, 1}, trigger);
        if (c.other == Other::KinematicSolid || c.other == Other::KinematicTrigger)
            other.AddComponent<RigidBody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        // The box top is at 0.5 and the ball's lowest point at 0.4, so the two overlap from the
        // start and the enter falls in the first physics step.
        auto& ball = MakeBall("Ball", {0, 0.9f}, 0.5f, c.ballType);
        auto& ballLog = ball.AddComponent<ContactRecorder>();
        auto& otherLog = other.AddComponent<ContactRecorder>();
        // Of the 25 steps, the first gives the enter and the other 24 a stay. In a trigger the
        // dynamic ball falls about 1.27 meanwhile, to a centre near -0.37; its top is then near
        // 0.13, still inside the box that spans -0.5 to 0.5, so no exit comes early.
        caseWorld.Step(30);  // 25 physics steps: overlapping or resting from the first
        // Moving the ball far off ends the overlap; the exit is then reported by the steps that
        // follow.
        ball.GetComponent<RigidBody2D>()->SetPosition({50, 50});
        caseWorld.Step(3);

        for (auto* log : {&ballLog, &otherLog}) {
            const int enters = c.expectTrigger ? log->triggerEnter : log->collisionEnter;
            const int stays = c.expectTrigger ? log->triggerStay : log->collisionStay;
            const int exits = c.expectTrigger ? log->triggerExit : log->collisionExit;
            // A pair must report through one family of callbacks. For the row without contact this
            // checks the trigger side, and the three counts above cover the collision side.
            const int wrongKind = c.expectTrigger ? log->collisionEnter : log->triggerEnter;
            EXPECT_EQ(enters, c.expectContact ? 1 : 0);
            EXPECT_EQ(stays, c.expectContact ? 24 : 0) << "a stay in every step after the enter";
            EXPECT_EQ(exits, c.expectContact ? 1 : 0);
            EXPECT_EQ(wrongKind, 0);
        }
    }
}

TEST_F(ContactsTest, CollisionReportsTheOtherSideAndNormalsTowardsTheReceiver) {
    auto& floor = MakeBox("Floor", {0, 0}, {4, 0.5f});
    auto& ball = MakeBall("Ball", {0, 3});
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    world.StepUntil([&] { return ballLog.collisionEnter > 0; });

    const Collision2D& seenByBall = ballLog.lastEnter;
    // The names are seen from the receiver: collider and rigidbody belong to the object it hit,
    // while otherCollider and otherRigidbody are its own.
    EXPECT_EQ(seenByBall.collider, floor.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherCollider, ball.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr) << "the floor is a static collider";
    EXPECT_EQ(seenByBall.otherRigidbody, ball.GetComponent<RigidBody2D>());
    ASSERT_GE(seenByBall.contactCount(), 1);
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1.0f, 1e-4f) << "away from the floor, towards the ball";
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.25f, 0.02f);
    // The value is the other side's velocity minus the receiver's. After a fall of 2.25 the ball
    // moves at about -6.6, so it sees the resting floor come up at about +6.6, and the floor sees
    // the opposite sign.
    EXPECT_GT(seenByBall.relativeVelocity.y, 5.0f) << "the floor rises towards the falling ball";

    ASSERT_GE(floorLog.lastEnter.contactCount(), 1);
    EXPECT_NEAR(floorLog.lastEnter.GetContact(0).normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(&floorLog.lastEnter.gameObject(), &ball);
    EXPECT_NEAR(floorLog.lastEnter.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-5f);
}

TEST_F(ContactsTest, DisablingEndsContactsAtOnceAndEnablingStartsThemAfresh) {
    auto& floor = MakeBox("Floor", {0, 0}, {4, 0.5f});
    auto& ball = MakeBall("Ball", {0, 0.76f});
    ball.GetComponent<RigidBody2D>()->SetGravityScale(0);  // stays put while the floor comes and goes
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    world.Step(3);
    ASSERT_EQ(ballLog.collisionEnter, 1);

    auto* floorCollider = floor.GetComponent<BoxCollider2D>();
    floorCollider->SetEnabled(false);
    EXPECT_EQ(ballLog.collisionExit, 1) << "exit is raised by the disable itself";
    floorCollider->SetEnabled(true);
    EXPECT_EQ(ballLog.collisionEnter, 1) << "the fresh enter waits for the next physics step";
    world.Step(2);
    EXPECT_EQ(ballLog.collisionEnter, 2);

    // A new size or scale rebuilds the shape in place: the contact goes on.
    const int staysBefore = ballLog.collisionStay;
    // The height stays 0.5, so the floor's top and the gap to the ball don't change; only the
    // width grows, to 5 and then by the scale to 10.
    floorCollider->SetSize({5, 0.5f});
    floor.transform().SetLocalScale({2, 1, 1});
    world.Step(6);
    EXPECT_EQ(ballLog.collisionExit, 1);
    EXPECT_EQ(ballLog.collisionEnter, 2);
    EXPECT_GT(ballLog.collisionStay, staysBefore);

    // The trigger flag changes what the pair is: exit, then a trigger enter.
    floorCollider->SetIsTrigger(true);
    EXPECT_EQ(ballLog.collisionExit, 2);
    world.Step(2);
    EXPECT_EQ(ballLog.triggerEnter, 1);
    EXPECT_EQ(ballLog.notes.back(), "TriggerEnter:Floor");
}

TEST_F(ContactsTest, GrowingABodyKeepsItsContactsGoing) {
    // The zone is 30 wide and centred on the hero, so the two overlap at every scale used below.
    // An exit or a second enter could then come only from rebuilding the hero's shape.
    MakeBox("DeadLine", {0, 0}, {30, 1}, true);
    auto& hero = MakeBall("Hero", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto& heroLog = hero.AddComponent<ContactRecorder>();
    for (int i = 0; i <= 30; ++i) {
        // Runs from 1 at i = 0 to 10 at i = 30, so the circle's width grows from 1 to 10 in steps
        // of 0.3.
        const float scale = 1 + 9 * static_cast<float>(i) / 30;
        hero.transform().SetLocalScale({scale, scale, 1});
        world.Step();
    }
    world.Step(2);  // the last scale reaches the shapes at the next physics step
    EXPECT_EQ(heroLog.triggerEnter, 1);
    EXPECT_EQ(heroLog.triggerExit, 0);
    EXPECT_NEAR(hero.GetComponent<Collider2D>()->bounds().width, 10, 1e-3f);
}

TEST_F(ContactsTest, DestroyingOrDeactivatingAnObjectEndsItsContacts) {
    auto& floor = MakeBox("Floor", {0, 0}, {4, 0.5f});
    auto& zone = MakeBox("Zone", {0, 0.76f}, {3, 3}, true);
    auto& ball = MakeBall("Ball", {0, 0.76f});
    ball.GetComponent<RigidBody2D>()->SetGravityScale(0);
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    world.Step(3);
    ASSERT_EQ(ballLog.collisionEnter, 1);
    ASSERT_EQ(ballLog.triggerEnter, 1);

    Destroy(zone);
    world.Step();  // freed at the end of this frame
    EXPECT_EQ(ballLog.triggerExit, 1);

    // Unlike Destroy above, this ends the contact within the call, so the floor's exit is checked
    // before the world steps again.
    ball.SetActive(false);
    EXPECT_EQ(floorLog.collisionExit, 1) << "the floor hears that the ball left";
    EXPECT_EQ(ballLog.collisionExit, 0) << "an inactive object hears nothing";
    ball.SetActive(true);
    world.Step(2);
    EXPECT_EQ(floorLog.collisionEnter, 2);
}

TEST_F(ContactsTest, ChildColliderContactsReachTheChildAndTheBodyObject) {
    auto& floor = MakeBox("Floor", {0, 0}, {4, 0.5f});
    auto& hero = CreateObject("Hero");
    hero.transform().SetPosition({0, 3, 0});
    auto& body = hero.AddComponent<RigidBody2D>();
    auto& feet = CreateObject("Feet", &hero.transform());
    // The child has no body, so its collider joins the body on the parent. At rest the hero stands
    // at 0.25 for the floor top, plus radius 0.5, plus this offset of 1, which is 1.75.
    feet.transform().SetLocalPosition({0, -1, 0});
    auto& feetCollider = feet.AddComponent<CircleCollider2D>();
    auto& heroLog = hero.AddComponent<ContactRecorder>();
    auto& feetLog = feet.AddComponent<ContactRecorder>();
    auto& floorLog = floor.AddComponent<ContactRecorder>();

    EXPECT_EQ(feetCollider.attachedRigidbody(), &body);
    world.StepUntil([&] { return floorLog.collisionEnter > 0; });
    EXPECT_EQ(heroLog.collisionEnter, 1);
    EXPECT_EQ(feetLog.collisionEnter, 1);
    EXPECT_EQ(&floorLog.lastEnter.gameObject(), &feet) << "the other side names the collider's object";
    EXPECT_EQ(floorLog.lastEnter.rigidbody, &body);
    EXPECT_NEAR(hero.transform().position().y, 1.75f, 0.05f) << "the body rests on its child's shape";
}

TEST_F(ContactsTest, PairsAreDispatchedInInstanceIdOrder) {
    auto& floor = MakeBox("Floor", {0, 0}, {10, 0.5f});
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    // Created right to left, landing in the same step.
    MakeBall("First", {3, 0.76f});
    MakeBall("Second", {0, 0.76f});
    MakeBall("Third", {-3, 0.76f});
    // Two frames hold one physics step, so the three enters come from a single dispatch and their
    // order can be compared.
    world.Step(2);
    EXPECT_EQ(floorLog.notes, (std::vector<std::string>{"CollisionEnter:First", "CollisionEnter:Second",
                                                        "CollisionEnter:Third"}));
}

// Changes made from inside callbacks; the world is not stepping then, and nothing may break Box2D.
TEST_F(ContactsTest, CallbacksMayChangeBodiesAndColliders) {
    auto& zone = MakeBox("Zone", {0, 0}, {2, 2}, true);
    auto& floor = MakeBox("Floor", {0, -5}, {4, 0.5f});
    auto& hero = MakeBall("Hero", {0, 3}, 0.5f, RigidbodyType2D::Kinematic);
    auto& heroBody = *hero.GetComponent<RigidBody2D>();
    // A kinematic body ignores gravity, so this velocity has to bring the hero down. It meets the
    // zone's top at y = 1 when its centre is at 1.5, and the callback below then hands it over to
    // gravity.
    heroBody.SetVelocity({0, -5});
    auto& heroLog = hero.AddComponent<ContactRecorder>();
    heroLog.onTriggerEnter = [&](Collider2D&) {
        heroBody.SetBodyType(RigidbodyType2D::Dynamic);
        heroBody.SetGravityScale(1);
    };
    auto& floorLog = floor.AddComponent<ContactRecorder>();
    floorLog.onCollisionEnter = [&](const Collision2D& collision) {
        // Disables the very collider whose enter is being delivered. The collision data must stay
        // readable afterwards, and the hero must still get its own enter for this pair, followed
        // by one exit.
        floor.GetComponent<Collider2D>()->SetEnabled(false);
        // The hero left the zone when its centre passed -1.5, well above its landing height near
        // -4.25, so destroying the zone here has no open contact to end.
        Destroy(zone);
        EXPECT_EQ(collision.otherCollider, floor.GetComponent<Collider2D>());
    };

    ASSERT_TRUE(world.StepUntil([&] { return floorLog.collisionEnter > 0; }, 300));
    EXPECT_EQ(heroBody.bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(heroLog.triggerEnter, 1);
    EXPECT_EQ(heroLog.collisionEnter, 1);
    EXPECT_EQ(heroLog.collisionExit, 1) << "the floor's disable ended the contact after the dispatch";
    const float yAtDisable = hero.transform().position().y;
    world.Step(30);
    EXPECT_LT(hero.transform().position().y, yAtDisable - 1) << "the floor is gone: the hero falls on";
    EXPECT_EQ(heroLog.triggerExit, 1) << "left on the way down; destroying the zone later adds none";
}

TEST_F(ContactsTest, IgnoredLayerPairsNeverTouch) {
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped: a pair is ignored in both directions, whichever order it was
    // set in.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    auto& floor = MakeBox("Floor", {0, 0}, {4, 0.5f});
    floor.SetLayer(8);
    auto& ball = MakeBall("Ball", {0, 1});
    ball.SetLayer(9);
    world.Step(60);
    EXPECT_LT(ball.transform().position().y, -1.0f) << "fell through";

    // Back on a colliding layer, contacts are filtered again.
    ball.GetComponent<RigidBody2D>()->SetPosition({0, 1});
    // One second of falling has left a speed of nearly 10; clearing it makes the second drop start
    // from rest like the first.
    ball.GetComponent<RigidBody2D>()->SetVelocity({0, 0});
    // Changing the layer must also refilter the collider that already exists, or the ball would
    // fall through again.
    ball.SetLayer(0);
    world.Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.755f, 0.01f);
}

}  // namespace
