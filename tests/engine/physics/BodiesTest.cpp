/*
 * Checks how bodies and colliders move, fall and follow their transforms, by building small scenes
 * and stepping a test world. World::Step counts frames, not physics steps: 60 frames make one
 * second, in which 50 physics steps of 0.02 s run at time scale 1, and the expected distances
 * follow from that. The tests write to a transform or a body, step or sync, then read the result
 * back. Fixture tests get a new world apiece, while the two table tests build one inside their
 * loop to keep the cases apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using engine::testing::MakeBall;
using engine::testing::MakeBox;

namespace {

// Physics steps and fall distance over a second of real time (60 frames) at several time scales.
TEST(PhysicsFixedSteps, FollowScaledTime) {
    // Steps are frames / 60 * timeScale / 0.02: 60 frames at scale 0.5 give 0.5 s and 25 steps,
    // 120 frames give 50 again. The scale 1 row has to stay ahead of the 120-frame row, which
    // compares its fall with the one saved there.
    struct Case {
        float timeScale;
        int frames;
        std::int64_t steps;
    } cases[] = {{1.0f, 60, 50}, {0.5f, 60, 25}, {0.0f, 60, 0}, {0.5f, 120, 50}};
    float fallAtScale1 = 0;
    for (auto c : cases) {
        SCOPED_TRACE(c.timeScale);
        engine::testing::World world;
        auto& ball = MakeBall("Ball", {0, 0});
        Time::SetTimeScale(c.timeScale);
        world.Step(c.frames);
        EXPECT_EQ(PhysicsWorld::Current().stepCount(), c.steps);
        const float fall = -ball.transform().position().y;
        if (c.timeScale == 1.0f) fallAtScale1 = fall;
        if (c.steps == 0) {
            EXPECT_EQ(fall, 0);
        }
        if (c.frames == 120) {
            EXPECT_FLOAT_EQ(fall, fallAtScale1) << "the same scaled second, the same fall";
        }
    }
    // The exact fall is 4.905. Moving in 50 steps, with the velocity updated before the position,
    // gives 9.81 * 0.02 * 0.02 * (1 + ... + 50), about 5.00, hence the wide tolerance.
    EXPECT_NEAR(fallAtScale1, 0.5f * 9.81f, 0.15f);
}

class BodiesTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object per test, so this world exists before the test body
    // starts and goes after it ends.
    engine::testing::World world;
};

TEST_F(BodiesTest, MassOverrideImpulsesAndABodyWithoutColliders) {
    auto& object = CreateObject("Block");
    auto& body = object.AddComponent<RigidBody2D>();
    body.SetGravityScale(0);
    EXPECT_FLOAT_EQ(body.mass(), 1);
    EXPECT_GT(body.inertia(), 0) << "usable with no collider at all";
    body.SetMass(0.1f);
    // 2 / 0.1 gives a velocity of 20 before a step has run. With gravity off, 0.1 s of stepping
    // then carries the body 2 units.
    body.AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 20, 1e-4f) << "impulse / mass";
    body.AddTorque(0.1f, ForceMode2D::Impulse);
    EXPECT_GT(body.angularVelocity(), 0);
    world.Step(6);  // 5 steps of 0.02 s
    EXPECT_NEAR(object.transform().position().x, 2.0f, 0.01f);
    EXPECT_GT(object.transform().eulerAngles().z, 0) << "rotation written to the transform";

    // The mass stays put when a collider comes; auto mass follows the area (a unit box at density 1).
    object.AddComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(body.mass(), 0.1f);
    body.SetUseAutoMass(true);
    EXPECT_NEAR(body.mass(), 1.0f, 1e-4f);
}

TEST_F(BodiesTest, TypesGravityDragAndFreezing) {
    // The balls stand 3 apart with radius 0.5, so they can't touch and their heights differ
    // through their own settings alone.
    auto& kinematic = MakeBall("Kinematic", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto& floaty = MakeBall("Floaty", {3, 0});
    floaty.GetComponent<RigidBody2D>()->SetGravityScale(0);
    auto& dragged = MakeBall("Dragged", {6, 0});
    dragged.GetComponent<RigidBody2D>()->SetDrag(5);
    auto& falling = MakeBall("Falling", {9, 0});
    auto& pinned = MakeBall("Pinned", {12, 0});
    pinned.GetComponent<RigidBody2D>()->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    world.Step(60);
    EXPECT_EQ(kinematic.transform().position().y, 0);
    EXPECT_EQ(floaty.transform().position().y, 0);
    EXPECT_EQ(pinned.transform().position().y, 0);
    EXPECT_LT(falling.transform().position().y, -4);
    EXPECT_GT(dragged.transform().position().y, falling.transform().position().y + 2);

    auto& body = *kinematic.GetComponent<RigidBody2D>();
    body.SetBodyType(RigidbodyType2D::Dynamic);
    world.Step(30);
    EXPECT_LT(kinematic.transform().position().y, -1) << "dynamic now: gravity takes it";
    body.SetBodyType(RigidbodyType2D::Kinematic);
    // Gravity has left a downward velocity, and a kinematic body still moves by its velocity.
    // Without this reset it would keep sinking and the exact comparison below would fail.
    body.SetVelocity({0, 0});
    const float y = kinematic.transform().position().y;
    world.Step(10);
    EXPECT_EQ(kinematic.transform().position().y, y);
}

TEST_F(BodiesTest, TransformMovesTeleportAndMovePositionArrivesInOneStep) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step a frame
    auto& ball = MakeBall("Ball", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto& body = *ball.GetComponent<RigidBody2D>();
    ball.transform().SetPosition({4, 2, 7});
    world.Step();
    EXPECT_TRUE(body.position() == Vector2(4, 2));
    EXPECT_EQ(ball.transform().position().z, 7) << "depth is the transform's own";

    body.MovePosition({5, 2});
    world.Step();
    EXPECT_NEAR(body.position().x, 5, 1e-4f);
    EXPECT_TRUE(body.velocity() == Vector2(0, 0)) << "the velocity it had is kept";
    // More steps must not carry the body past x = 5: MovePosition sets a target for one step, not
    // a lasting speed.
    world.Step(3);
    EXPECT_NEAR(body.position().x, 5, 1e-4f);
}

TEST_F(BodiesTest, StaticCollidersFollowTheirTransformAndScaleRebuildsShapes) {
    auto& floor = MakeBox("Floor", {0, 0}, {4, 0.5f});
    world.Step(3);  // a quiet world: the sync is skipped until something moves
    const auto before = Transform::lastChangeVersion();
    floor.transform().SetPosition({6, 0, 0});
    EXPECT_GT(Transform::lastChangeVersion(), before);
    // The floor now spans x from 4 to 8 instead of -2 to 2, so a ball at x = 6 lands only if the
    // move reached the physics shape. It rests at floor top 0.25 plus radius 0.5, with room for a
    // small gap.
    auto& ball = MakeBall("Ball", {6, 3});
    world.Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.755f, 0.01f) << "landed on the moved floor";

    auto& giant = MakeBall("Giant", {-20, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* circle = giant.GetComponent<CircleCollider2D>();
    EXPECT_NEAR(circle->bounds().width, 1, 1e-4f);
    // Radius 0.5 times 10 is 5. The point tested at x = -16 lies 4 from the centre: inside the
    // scaled circle, outside the old one.
    giant.transform().SetLocalScale({10, 10, 1});
    Physics2D::SyncTransforms();  // as the next step would
    EXPECT_NEAR(circle->bounds().width, 10, 1e-3f);
    EXPECT_TRUE(circle->OverlapPoint({-16, 0}));
}

// A static collider that moves wakes the sleeping bodies it leaves or reaches, and only those; the
// wake is skipped only when nothing sleeps at all, so an awake body elsewhere changes nothing.
TEST(StaticColliderMoves, WakeTheSleepersAroundThem) {
    struct Case {
        const char* name;
        Vector2 sleeperAt;
        bool awakeBodyElsewhere;
        bool woken;
    } cases[] = {
        {"on the spot it moves to", {6, 0}, false, true},
        {"on the spot it leaves", {0, 0.5f}, false, true},
        {"on the spot it moves to, another body awake", {6, 0}, true, true},
        {"far from both", {30, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World fresh;
        auto& block = MakeBox("Block", {0, 0}, {1, 1});
        auto& sleeper = MakeBall("Sleeper", c.sleeperAt);
        auto* body = sleeper.GetComponent<RigidBody2D>();
        body->SetGravityScale(0);
        if (c.awakeBodyElsewhere) MakeBall("Awake", {-30, 0}).GetComponent<RigidBody2D>()->SetGravityScale(0);
        fresh.Step(2);
        body->Sleep();
        ASSERT_TRUE(body->IsSleeping());
        block.transform().SetPosition({6, 0, 0});
        // Syncing without a step means that a wake can come only from the block's move.
        Physics2D::SyncTransforms();
        EXPECT_EQ(!body->IsSleeping(), c.woken);
    }
}

TEST_F(BodiesTest, ShapesOfEachColliderKind) {
    auto& capsuleObject = CreateObject("Capsule");
    capsuleObject.transform().SetPosition({0, 0, 0});
    capsuleObject.transform().SetEulerAngles({0, 0, 90});
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider2D>();
    capsule.SetDirection(CapsuleDirection2D::Horizontal);
    capsule.SetSize({4, 1});
    // Turned a quarter: 4 long along y, 1 wide, with round ends.
    EXPECT_NEAR(capsule.bounds().height, 4, 0.03f);
    EXPECT_NEAR(capsule.bounds().width, 1, 0.03f);
    // The upper cap is a half circle of radius 0.5 around (0, 1.5). This point is 0.4 from that
    // centre, the next one about 0.6, so it falls outside although it lies within the bounds.
    EXPECT_TRUE(capsule.OverlapPoint({0, 1.9f}));
    EXPECT_FALSE(capsule.OverlapPoint({0.45f, 1.9f})) << "rounded corner";

    auto& polygonObject = CreateObject("Polygon");
    polygonObject.transform().SetPosition({10, 0, 0});
    auto& polygon = polygonObject.AddComponent<PolygonCollider2D>();
    // An L, clockwise: not convex.
    polygon.SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    EXPECT_TRUE(polygon.OverlapPoint({10.5f, 1.5f}));
    EXPECT_TRUE(polygon.OverlapPoint({11.5f, 0.5f}));
    EXPECT_FALSE(polygon.OverlapPoint({11.5f, 1.5f})) << "the notch";
    // In local terms the query is at (1.5, 3). The corner (1, 2) is about 1.12 away and the top of
    // the foot 2, so the corner wins.
    const Vector2 closest = polygon.ClosestPoint({11.5f, 3});
    EXPECT_NEAR(closest.x, 11, 0.02f) << "the L's inner top corner";
    EXPECT_NEAR(closest.y, 2, 0.02f);

    auto& edgeObject = CreateObject("Ramp");
    edgeObject.transform().SetPosition({20, 0, 0});
    auto& edge = edgeObject.AddComponent<EdgeCollider2D>();
    edge.SetPoints({{-3, 0}, {0, 0}, {3, 1}});
    // The flat segment runs from x = 17 to 20 at y = 0, so a ball at x = 19 settles at its own
    // radius.
    auto& ball = MakeBall("Ball", {19, 2});
    world.Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f) << "rests on the flat segment";
    EXPECT_EQ(edge.attachedRigidbody(), nullptr);
}

TEST_F(BodiesTest, AddingOrRemovingABodyMovesTheCollidersOntoIt) {
    auto& block = MakeBox("Block", {0, 0}, {1, 1});
    auto* collider = block.GetComponent<Collider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto& body = block.AddComponent<RigidBody2D>();
    EXPECT_EQ(collider->attachedRigidbody(), &body);
    world.Step(30);
    EXPECT_LT(block.transform().position().y, -0.5f);

    // Works without a step: the collider loses its body at once and stays at the height the block
    // has fallen to, not where it was created.
    body.SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "static again";
    const float y = block.transform().position().y;
    world.Step(30);
    EXPECT_EQ(block.transform().position().y, y);
    EXPECT_TRUE(collider->OverlapPoint({0, y}));
}

}  // namespace
