/*
 * Checks the vector helpers and the helpers that change a single component of a transform. The
 * angle tests are plain calculations in degrees, while the transform tests create objects in a
 * World declared first, so that it outlives their use. The transform steps build on each other:
 * each expected value includes the changes made before it.
 */
#include "toolkit/VectorExtentions.h"

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "support/World.h"
#include "toolkit/TransformExtentions.h"

using namespace TovariUtilities;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(VectorExtentions, AnglesAndDirections) {
    // GetAngleY has no sign, so above and below both give 90. GetAngleXY is measured from the x
    // axis, GetAngleXZ from the z axis.
    struct Case {
        const char* what;
        float actual;
        float expected;
    } cases[] = {
        {"GetAngleY, same height", VectorUtil::GetAngleY({1, 2, 0}, {5, 2, 0}), 0},
        {"GetAngleY, straight above", VectorUtil::GetAngleY({1, 2, 0}, {1, 3, 0}), 90},
        {"GetAngleY, straight below", VectorUtil::GetAngleY({1, 2, 0}, {1, 1, 0}), 90},
        {"GetAngleXY of (0, 1)", Vector3Extentions::GetAngleXY({0, 1, 0}), 90},
        {"GetAngleXY of (-1, 0)", Vector3Extentions::GetAngleXY({-1, 0, 0}), 180},
        {"GetAngleXZ of (1, 0, 0)", Vector3Extentions::GetAngleXZ({1, 0, 0}), 90},
        {"GetAngleXZ of (0, 0, -1)", Vector3Extentions::GetAngleXZ({0, 0, -1}), 180},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-3f) << c.what;

    // Angle 0 points up and grows clockwise, so the result is (sin, cos); 90 gives (1, 0).
    EXPECT_EQ(VectorUtil::AngleToVector2(0), Vector2(0, 1));
    EXPECT_EQ(VectorUtil::AngleToVector2(90), Vector2(1, 0));
    EXPECT_EQ(VectorUtil::AngleToVector2(180), Vector2(0, -1));
    EXPECT_EQ(VectorUtil::AngleToXZVector3(90), Vector3(1, 0, 0));
    // The first angle turns around the y axis starting from z, the second raises the point towards
    // y, and the last argument is the radius.
    EXPECT_EQ(VectorUtil::SphereCoordinate(90, 0, 2), Vector3(2, 0, 0));
    EXPECT_EQ(VectorUtil::SphereCoordinate(0, 90, 2), Vector3(0, 2, 0));
    EXPECT_TRUE(Vector2Extentions::ToXZVector3({3, 4}).ExactlyEquals({3, 0, 4}));
    EXPECT_TRUE(Vector2Extentions::ToXYVector3({3, 4}).ExactlyEquals({3, 4, 0}));
}

TEST(TransformExtentions, OneComponentChangesAndTheOthersStay) {
    engine::testing::World world;
    auto& parent = engine::CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& child = engine::CreateObject("Child", &parent.transform());
    auto& t = child.transform();
    t.SetLocalPosition({1, 2, 3});

    // The parent sits at x = 10 without rotation, so world x 4 is local 4 - 10 = -6.
    TransformExtentions::SetPositionX(t, 4);  // world
    EXPECT_EQ(t.localPosition(), Vector3(-6, 2, 3));
    TransformExtentions::AddPositoinY(t, 1);
    EXPECT_EQ(t.position(), Vector3(4, 3, 3));
    TransformExtentions::SetLocalPositionZ(t, 7);
    TransformExtentions::AddLocalPositoinX(t, 1);
    // x is -6 + 1, y still holds the 3 reached above and z is the 7 just set.
    EXPECT_EQ(t.localPosition(), Vector3(-5, 3, 7));

    t.SetEulerAngles({10, 20, 30});
    TransformExtentions::SetRotationZ(t, 45);
    EXPECT_NEAR(t.eulerAngles().x, 10, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().y, 20, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().z, 45, 1e-3f);
    // The parent is not rotated, so local y equals the world's 20, and 20 + 5 = 25.
    TransformExtentions::AddLocalRotationY(t, 5);
    EXPECT_NEAR(t.localEulerAngles().y, 25, 1e-3f);

    t.SetLocalScale({1, 2, 3});
    TransformExtentions::AddLocalScaleY(t, 0.5f);
    EXPECT_TRUE(t.localScale().ExactlyEquals({1, 2.5f, 3}));
    TransformExtentions::SetLocalScaleX(t, 4);
    EXPECT_TRUE(t.localScale().ExactlyEquals({4, 2.5f, 3}));
}

TEST(TransformExtentions, TranslateInOwnOrWorldSpace) {
    engine::testing::World world;
    auto& t = engine::CreateObject("Mover").transform();
    t.SetEulerAngles({0, 0, 90});  // own x points along world y
    // Without a space argument the move follows the object's own axis, so it shows up in world y.
    TransformExtentions::TranslateX(t, 2);
    EXPECT_EQ(t.position(), Vector3(0, 2, 0));
    TransformExtentions::TranslateX(t, 2, engine::Space::World);
    EXPECT_EQ(t.position(), Vector3(2, 2, 0));
}

}  // namespace
