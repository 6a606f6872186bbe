/*
 * Pins down the numeric behaviour of the engine's maths types: scalar helpers, vectors,
 * quaternions, matrices, colours, rectangles and their JSON forms. Many tests walk a table of
 * inputs and expected results, with a trace that names the failing row. ExpectNear compares
 * vectors within a tolerance, and ExpectSameRotation builds on it by comparing what two
 * quaternions do to the axes. Where exact values matter the tests use ExactlyEquals or compare
 * bits, because operator== on these types allows for rounding. The conventions checked here, such
 * as axis directions, rotation order and rounding of halves, are ones that other code can depend
 * on, so a changed expectation is a changed contract.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/MathJson.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
// Readable failure messages; static so other test files may define their own.
[[maybe_unused]] static void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the types they print. The traces made with PrintToString go through them too.
[[maybe_unused]] static void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
[[maybe_unused]] static void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
[[maybe_unused]] static void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace {

using namespace engine;

// The tolerance is absolute and applies to each component, so larger coordinates need a larger one
// passed in. A miss does not stop the test, and all three components are checked.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, to about 0.006 degrees: tighter than operator== so sloppy gimbal handling shows.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // Comparing rotated axes rather than components lets q and -q pass as equal, as they are the
    // same rotation. On a unit axis, 1e-4 is an angle of 1e-4 radians, or about 0.0057 degrees.
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
        ExpectNear(actual * axis, expected * axis, 1e-4f);
}

// ---- Mathf ----

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    // At 1 the tolerance is 1e-6, so a gap of 1e-7 passes and one of 1e-5 fails. At 1e6 it has
    // grown to 1, so 0.5 passes and 2 fails.
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {
        // clang-format off
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},   // tolerance is 1e-6 of the larger value: 1 here
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 0.0f, true},
        {0.0f, 1e-10f, false},       // the absolute floor is tiny, not 1e-6
        {-1.0f, -1.0f - 1e-7f, true},
        // clang-format on
    };
    for (auto c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(Mathf, RoundToIntRoundsHalfToEven) {
    // Halves go to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2. The last row
    // catches rounding done as floor(value + 0.5): in float, 0.49999997 + 0.5 rounds up to 1,
    // which would give 1 instead of 0.
    struct Case {
        float value;
        int rounded;
    } cases[] = {
        {0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},   {-0.5f, 0},       {-1.5f, -2},
        {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {0.49999997f, 0},
    };
    for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
    // Negative input tells floor from truncation: a plain cast to int would turn -0.5 into 0, not
    // -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(Mathf, WrappingAndStepHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The value runs up to 2 and back down over a period of 4, so 3.5 is 1.5 past the peak: 2 -
    // 1.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // A half turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // Both ends are equal, so the plain formula would divide by zero; the answer is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);  // 3t^2 - 2t^3 = 0.15625
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

// Runs 600 steps of 1/60 s, ten seconds against a smoothing time of 0.3 s. The velocity is kept
// outside the loop so that it carries from one step to the next, and the assertion inside stops at
// the first step that passes the target.
TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float position = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(position, 10.0f);
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);
}

// ---- Vectors ----

TEST(Vector, EqualityToleratesFloatNoiseButExactlyEqualsDoesNot) {
    // The limit for operator== lies between a difference of 5e-6, which is equal, and 2e-5, which
    // is not. Use ExactlyEquals where such a small change has to be noticed.
    Vector2 a(1.0f, 2.0f);
    EXPECT_TRUE(a == Vector2(1.0f + 5e-6f, 2.0f));
    EXPECT_FALSE(a.ExactlyEquals(Vector2(1.0f + 5e-6f, 2.0f)));
    EXPECT_FALSE(a == Vector2(1.0f + 2e-5f, 2.0f));
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    EXPECT_FALSE(Vector3(1, 2, 3) != Vector3(1, 2, 3.000005f));
}

// A vector of length 1e-6 is too short to give a dependable direction and becomes zero rather than
// a unit vector. Both normalized and the in-place Normalize keep this rule, so callers must expect
// a zero result.
TEST(Vector, NormalizedKeepsTinyVectorsZero) {
    EXPECT_TRUE(Vector2(3, 4).normalized().ExactlyEquals({0.6f, 0.8f}));
    EXPECT_TRUE(Vector2(1e-6f, 0).normalized().ExactlyEquals(Vector2::zero()));
    Vector3 v(0, 0, 1e-6f);
    v.Normalize();
    EXPECT_TRUE(v.ExactlyEquals(Vector3::zero()));
    EXPECT_FLOAT_EQ(Vector3(0, 0, -2).normalized().z, -1.0f);
}

// Perpendicular turns a vector by +90 degrees, and a positive signed angle runs from right to up.
TEST(Vector, AxesFollowYUpAndCounterClockwiseAngles) {
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 0), Vector2(-1, 0)), 180.0f);
    // A zero vector has no direction; the angle is defined as 0, where dividing by its length
    // would give NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::up(), Vector3::forward()), 90.0f);
}

TEST(Vector, ConvertsBetweenTwoAndThreeDimensions) {
    // Copy initialisation compiles only while the conversions are implicit. Going up adds z = 0,
    // and going down drops z without a warning.
    Vector3 lifted = Vector2(1, 2);
    EXPECT_TRUE(lifted.ExactlyEquals({1, 2, 0}));
    Vector2 flattened = Vector3(1, 2, 3);
    EXPECT_TRUE(flattened.ExactlyEquals({1, 2}));
}

TEST(Vector, StepsAndClampsStopAtTheLimit) {
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4), which is (0.6, 0.8). A step
    // of 10 would pass it and lands on it instead.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10.0f), Vector2(3, 4));
    // Start and target coincide, so there is no direction to step in and no distance to divide by.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1.0f), Vector3(1, 1, 1));
    // The length 5 is cut to 2.5, which halves both components; a limit of 6 leaves the vector
    // alone.
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 2.5f), Vector2(1.5f, 2.0f));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 6.0f), Vector2(3, 4));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), Vector2(1, 1));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 2, -1}), Vector3(2, 4, -3));
}

// ---- Quaternion ----

TEST(Quaternion, AxisConventions) {
    // Each row turns a unit axis by quarter turns, so the result is again an axis and a wrong sign
    // or order shows plainly. The rows with two angles tell the orders apart: with x applied
    // before z, the first of them would end at up, not forward.
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    } cases[] = {
        {{0, 0, 90}, Vector3::right(), Vector3::up()},  // 2D sprite turned +90: its right points up
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        // Order: z first, then x, then y, about the world axes.
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z: right->up, x: up->forward
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // z: right->up, y leaves up alone
        {{90, 90, 0}, Vector3::up(), Vector3::right()},       // x: up->forward, y: forward->right
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
    ExpectNear(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
    // Products apply from right to left: z by 30 first, then x by 10, then y by 20.
    ExpectSameRotation(
        Quaternion::Euler(10, 20, 30),
        Quaternion::Euler(0, 20, 0) * Quaternion::Euler(10, 0, 0) * Quaternion::Euler(0, 0, 30));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    // Inputs may be negative or beyond a turn, as with 400, which reads back as 40. Where several
    // triples describe one rotation, the table fixes which one is returned. For (90, 0, 30) only y
    // - z = -30 survives; with z put to 0, y is -30, read as 330.
    struct Case {
        Vector3 input;
        Vector3 expected;
    } cases[] = {
        // clang-format off
        {{-30, 0, 0}, {330, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, -90}, {0, 0, 270}},
        {{45, -45, 400}, {45, 315, 40}},
        {{120, 0, 0}, {60, 180, 180}},   // x past 90 reads back as the equivalent within 90 of 0
        {{90, 30, 0}, {90, 30, 0}},      // gimbal: z reads back 0
        {{90, 0, 30}, {90, 330, 0}},     // at x = 90 only y - z is defined
        {{-90, 0, 30}, {270, 30, 0}},    // at x = -90 only y + z is defined
        {{0, 0, 0}, {0, 0, 0}},
        // clang-format on
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        // The comparison does not wrap, so reading 359.999 for an expected 0 fails. The tolerance
        // is looser than the default, since near x = 90 a small error in the components grows when
        // it is turned back into an angle.
        ExpectNear(Quaternion::Euler(c.input).eulerAngles(), c.expected, 2e-3f);
    }
}

// Builds 14 * 5 * 5 = 350 rotations from the angle lists, adds 500 random ones and three from raw
// components, and sends each through eulerAngles and back. The lists crowd around x = 90 and x =
// -90, where y and z merge into one angle and the reading has to change method without a jump.
TEST(Quaternion, EulerRoundTripsForEveryRotation) {
    std::vector<Quaternion> rotations;
    const float angles[] = {-270, -180,   -90.001f, -90,      -89.999f, -45, 0,
                            30,   89.99f, 90,       90.0001f, 180,      270, 359.9f};
    for (float x : angles)
        for (float y : {-90.0f, 0.0f, 45.0f, 180.0f, 300.0f})
            for (float z : {-120.0f, 0.0f, 0.001f, 90.0f, 200.0f})
                rotations.push_back(Quaternion::Euler(x, y, z));
    // The fixed seed makes a failure repeatable. Four normal values scaled to unit length spread
    // evenly over all rotations, which random Euler angles would not do.
    std::mt19937 random(12345);
    std::normal_distribution<float> gaussian;
    for (int i = 0; i < 500; ++i)
        rotations.push_back(
            Quaternion(gaussian(random), gaussian(random), gaussian(random), gaussian(random)).normalized());
    rotations.push_back(Quaternion(0.5f, 0.5f, 0.5f, 0.5f));  // x = 90 exactly, from raw components
    rotations.push_back(Quaternion(0.5f, -0.5f, 0.5f, -0.5f));
    // The same rotation as its negation (-0.7071, 0, 0, 0.7071), a turn of -90 about x, so it
    // reaches that pole with a negative w.
    rotations.push_back(Quaternion(std::sqrt(0.5f), 0, 0, -std::sqrt(0.5f)));

    for (Quaternion q : rotations) {
        Vector3 euler = q.eulerAngles();
        SCOPED_TRACE(testing::PrintToString(q) + " -> " + testing::PrintToString(euler));
        // The range excludes 360 itself. A tiny negative angle is the trap: in float, -1e-6 + 360
        // rounds to exactly 360.
        for (float angle : {euler.x, euler.y, euler.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(euler), q);
        EXPECT_TRUE(Quaternion::Euler(euler) == q);
        // Bodies take their angle from eulerAngleZ: a last bit of difference would change the physics.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(q.eulerAngleZ()), std::bit_cast<std::uint32_t>(euler.z));
    }
    // These are not unit quaternions: one is all zeros, one has length 5 and one carries a
    // negative zero. Both readings must still agree to the bit; comparing bits also tells -0 from
    // 0, and lets equal NaNs match.
    for (Quaternion raw : {Quaternion(0, 0, 0, 0), Quaternion(0, 0, 3, 4), Quaternion(-0.0f, 0, -1, 1)})
        EXPECT_EQ(std::bit_cast<std::uint32_t>(raw.eulerAngleZ()),
                  std::bit_cast<std::uint32_t>(raw.eulerAngles().z))
            << testing::PrintToString(raw);
}

TEST(Quaternion, EqualityIgnoresSign) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // One degree apart, the dot product of the two is about cos(0.5 degrees) = 0.99996, which must
    // still count as different.
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    EXPECT_TRUE(Quaternion() == Quaternion::identity());
}

TEST(Quaternion, AngleInverseAndInterpolation) {
    Quaternion quarter = Quaternion::Euler(0, 0, 90);
    Quaternion negatedQuarter(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), negatedQuarter), 90.0f, 1e-3f);
    // Small angles are hard to get from the dot product in float. Here it is about 0.9999905, and
    // a change of 6e-8 in it moves an arc cosine result by about 0.0016 degrees, already more than
    // the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 10.5f)), 0.5f, 1e-3f);
    ExpectSameRotation(Quaternion::Inverse(Quaternion::Euler(10, 20, 30)) * Quaternion::Euler(10, 20, 30),
                       Quaternion::identity());
    // Both blends take the short way round, whatever the sign of the target.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity(), negatedQuarter, 0.5f),
                       Quaternion::Euler(0, 0, 45));
    // Halfway between two rotations a normalised Lerp and a Slerp agree by symmetry, so the same
    // 45 degrees is expected; at other fractions they would differ.
    ExpectSameRotation(Quaternion::Lerp(Quaternion::identity(), negatedQuarter, 0.5f),
                       Quaternion::Euler(0, 0, 45));
    // Slerp clamps its fraction to 1 and stops at the target, while SlerpUnclamped goes on to
    // twice the quarter turn.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity(), quarter, 2.0f), quarter);
    ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), quarter, 2.0f),
                       Quaternion::Euler(0, 0, 180));
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), quarter, 30.0f),
                       Quaternion::Euler(0, 0, 30));
    // Only 90 degrees remain, so a step of 120 ends on the target without passing it.
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), quarter, 120.0f), quarter);
    // A zero axis gives no rotation rather than a quaternion full of NaN.
    ExpectSameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, LookRotationAndFromToRotation) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    Quaternion look = Quaternion::LookRotation({1, 0, 1}, Vector3::up());
    ExpectNear(look * Vector3::forward(), Vector3(1, 0, 1).normalized());
    ExpectNear(look * Vector3::up(), Vector3::up());
    // The up hint is already at a right angle to the forward direction, so up must land on it
    // exactly. Neither input has unit length: only their directions count.
    Quaternion tilted = Quaternion::LookRotation({0, 0, 2}, {1, 1, 0});
    ExpectNear(tilted * Vector3::up(), Vector3(1, 1, 0).normalized());
    // With forward along the default up, their cross product is zero and the roll is undefined, so
    // only the forward direction is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(),
               Vector3::up());  // forward parallel to up
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());

    // Only the direction of from is followed, as a rotation between two directions leaves the
    // twist about the target open. The last row has equal vectors, and the second and third
    // opposite ones, where the cross product vanishes.
    struct Case {
        Vector3 from, to;
    } cases[] = {
        {Vector3::right(), Vector3::up()},
        {Vector3::forward(), Vector3::back()},  // opposite: any half turn will do
        {Vector3::right(), Vector3::left()},
        {{1, 2, 3}, {-2, 0.5f, 4}},
        {{0, 3, 0}, {0, 3, 0}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized());
    }
}

// ---- Matrix4x4 ----

TEST(Matrix4x4, TRSMatchesScaleThenRotateThenMove) {
    // The second row has uneven scale with a negative z, which a wrong order of scaling and
    // rotating would not survive.
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}},
        {{5, -2, 1}, {10, 20, 30}, {2, 0.5f, -1}},
        {{-3, 4, 0}, {90, 45, 0}, {1, 3, 1}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        Quaternion rotation = Quaternion::Euler(c.euler);
        Matrix4x4 trs = Matrix4x4::TRS(c.position, rotation, c.scale);
        for (Vector3 point : {Vector3(1, 0, 0), Vector3(0, 2, 0), Vector3(-1, 2, 3)}) {
            Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, point);
            ExpectNear(trs.MultiplyPoint3x4(point), expected, 1e-4f);
            ExpectNear(trs.MultiplyPoint(point), expected, 1e-4f);
            // A vector is a direction, so the position is left out while rotation and scale still
            // apply.
            ExpectNear(trs.MultiplyVector(point), rotation * Vector3::Scale(c.scale, point), 1e-4f);
        }
    }
    // Column-major storage: the translation sits in the last column.
    Matrix4x4 moved = Matrix4x4::Translate({7, 8, 9});
    // An element sits at row + 4 * column, so (0, 3) is m[12]. Code that reads m directly depends
    // on this layout.
    EXPECT_EQ(moved.m[12], 7.0f);
    EXPECT_EQ(moved.m[13], 8.0f);
    EXPECT_EQ(moved.m[14], 9.0f);
    EXPECT_EQ(moved(0, 3), 7.0f);
}

// The child applies first. Its origin moves to (1, 0, 0), the parent scales that to (2, 0, 0),
// turns it to (0, 2, 0) and adds (1, 2, 3), giving (1, 4, 3).
TEST(Matrix4x4, ProductComposesRightToLeft) {
    Matrix4x4 parent = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    Matrix4x4 child = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(30, 0, 0), {1, 1, 1});
    Vector3 point(0.5f, -1, 2);
    ExpectNear((parent * child).MultiplyPoint(point), parent.MultiplyPoint(child.MultiplyPoint(point)),
               1e-4f);
    ExpectNear((parent * child).MultiplyPoint({0, 0, 0}), {1, 4, 3},
               1e-5f);  // child origin: scaled 2, turned to up
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    Matrix4x4 projective;
    projective(3, 2) = 0.5f;  // a perspective row, so the inverse is not just an affine one
    projective(0, 1) = 2.0f;
    for (const Matrix4x4& matrix :
         {Matrix4x4::TRS({5, -2, 1}, Quaternion::Euler(10, 20, 30), {2, 0.5f, -1}), projective}) {
        Matrix4x4 product = matrix * matrix.inverse();
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
        Vector3 point(3, -1, 2);
        // With the perspective row, w changes with z, so the round trip holds only if
        // MultiplyPoint divides by w.
        ExpectNear(matrix.inverse().MultiplyPoint(matrix.MultiplyPoint(point)), point, 1e-4f);
    }
    // A zero scale on y flattens space and makes the determinant 0. The inverse is then the zero
    // matrix, not infinities, so a caller can recognise it.
    Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
    EXPECT_EQ(flat.inverse().m, Matrix4x4::zero().m);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    EXPECT_EQ(projective.transpose()(2, 3), 0.5f);
    EXPECT_EQ(projective.transpose().transpose().m, projective.m);
}

// ---- Color ----

TEST(Color, FromHexAcceptsSixOrEightDigits) {
    // The leading # is required and exactly six or eight digits must follow; six leave alpha at 1.
    // The rows with a space or a minus inside are ones that strtoul would accept on pairs of
    // characters, so every character has to be checked as a hex digit.
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"#FF8000", Color(1, 128 / 255.0f, 0, 1)},
        {"#ff8000", Color(1, 128 / 255.0f, 0, 1)},
        {"#FF800080", Color(1, 128 / 255.0f, 0, 128 / 255.0f)},
        {"#00000000", Color::clear()},
        {"", std::nullopt},
        {"FF8000", std::nullopt},
        {"#FF800", std::nullopt},
        {"#FF8000F", std::nullopt},
        {"#FF8000FFF", std::nullopt},
        {"#GG8000", std::nullopt},
        {" #FF8000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"#-F8000", std::nullopt},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Color::FromHex(c.text);
        // Ends the test on a mismatch, so that the expected colour is read only when it is there.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_TRUE(parsed->ExactlyEquals(*c.expected));
        }
    }
    EXPECT_EQ(Color(1, 128 / 255.0f, 0, 0.5f).ToHex(), "#FF800080");  // 127.5 rounds to even: 128
}

TEST(Color, Color32RoundsAndClamps) {
    // Components outside 0 to 1 are clamped before scaling: 2 becomes 255 and -1 becomes 0. 0.5 *
    // 255 = 127.5 rounds to 128.
    Color32 bytes(Color(2.0f, -1.0f, 0.5f, 1.0f / 255.0f));
    EXPECT_EQ(bytes, Color32(255, 0, 128, 1));
    Color back = Color32(255, 0, 51, 255);
    EXPECT_TRUE(back.ExactlyEquals({1, 0, 0.2f, 1}));
    EXPECT_EQ(Color().a, 1.0f);
}

TEST(Color, HsvConversions) {
    // Hue runs from 0 to 1, not in degrees. For (0.2, 0.4, 0.1) the largest part is 0.4 and the
    // spread 0.3, so saturation is 0.3 / 0.4 = 0.75; green leads, so hue is (2 + (0.1 - 0.2) /
    // 0.3) / 6 = 5/18. Gray has no spread, and its hue is defined as 0.
    struct Case {
        Color rgb;
        float hue, saturation, value;
    } cases[] = {
        {Color::red(), 0, 1, 1},         {Color::green(), 1 / 3.0f, 1, 1},
        {Color::blue(), 2 / 3.0f, 1, 1}, {Color::magenta(), 5 / 6.0f, 1, 1},
        {Color::gray(), 0, 0, 0.5f},     {Color(0.2f, 0.4f, 0.1f), 5 / 18.0f, 0.75f, 0.4f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rgb));
        float hue, saturation, value;
        Color::RGBToHSV(c.rgb, hue, saturation, value);
        EXPECT_NEAR(hue, c.hue, 1e-5f);
        EXPECT_NEAR(saturation, c.saturation, 1e-5f);
        EXPECT_NEAR(value, c.value, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(c.hue, c.saturation, c.value), c.rgb);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red());  // hue wraps
}

TEST(Color, BlendsComponentWise) {
    // Alpha is blended as well, and stays 1 here because both ends are opaque.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    // Alpha multiplies like the other components: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 0.5f) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.2f, 0.25f));
    EXPECT_FALSE(Color::red() == Color(1, 0, 0, 0.99f));
}

// ---- Rect ----

TEST(Rect, ContainsIsHalfOpenAndTouchingEdgesDoNotOverlap) {
    // The arguments are x, y, width and height, so the far corner is (1 + 4, 2 + 3) = (5, 5). The
    // low edges belong to the rectangle and the high ones do not, which lets neighbours share an
    // edge without both claiming a point on it.
    Rect rect(1, 2, 4, 3);
    EXPECT_EQ(rect.xMax(), 5.0f);
    EXPECT_EQ(rect.yMax(), 5.0f);
    EXPECT_EQ(rect.center(), Vector2(3, 3.5f));
    EXPECT_EQ(rect.size(), Vector2(4, 3));
    EXPECT_TRUE(rect.Contains({1, 2}));
    EXPECT_FALSE(rect.Contains({5, 3}));
    EXPECT_FALSE(rect.Contains({3, 5}));
    EXPECT_TRUE(rect.Contains({4.99f, 4.99f}));
    // These two share the square from 4 to 5; the next one only touches the line x = 5.
    EXPECT_TRUE(rect.Overlaps(Rect(4, 4, 10, 10)));
    EXPECT_FALSE(rect.Overlaps(Rect(5, 2, 1, 1)));
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 5, 5) == rect);
}

// ---- JSON ----

TEST(MathJson, ReadsEveryForm) {
    EXPECT_TRUE(nlohmann::json::parse("[1.5, -2]").get<Vector2>().ExactlyEquals({1.5f, -2}));
    EXPECT_TRUE(nlohmann::json::parse(R"({"x": 3, "y": 4})").get<Vector2>().ExactlyEquals({3, 4}));
    EXPECT_TRUE(nlohmann::json::parse("[1, 2, 3]").get<Vector3>().ExactlyEquals({1, 2, 3}));
    EXPECT_TRUE(nlohmann::json::parse("[1, 2]").get<Vector3>().ExactlyEquals({1, 2, 0}));
    EXPECT_TRUE(nlohmann::json::parse(R"({"x": 1, "z": 5})").get<Vector3>().ExactlyEquals({1, 0, 5}));
    EXPECT_TRUE(nlohmann::json::parse(R"("#FF000080")").get<Color>().ExactlyEquals({1, 0, 0, 128 / 255.0f}));
    EXPECT_TRUE(nlohmann::json::parse(R"("#00FF00")").get<Color>().ExactlyEquals(Color::green()));
    EXPECT_TRUE(nlohmann::json::parse("[0.5, 0.25, 1]").get<Color>().ExactlyEquals({0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(nlohmann::json::parse("[0.5, 0.25, 1, 0]").get<Color>().ExactlyEquals({0.5f, 0.25f, 1, 0}));
    EXPECT_TRUE(nlohmann::json::parse(R"({"r": 1, "b": 0.5})").get<Color>().ExactlyEquals({1, 0, 0.5f, 1}));
}

// With get_to, members that the object omits keep what the target already held: offset starts at
// (1, 1) and only y becomes 5. Settings can thus state their defaults in code and have a file
// override a part of them.
TEST(MathJson, MissingMembersKeepDefaults) {
    struct Settings {
        Vector2 offset{1, 1};
        Color tint = Color::white();
    } settings;
    nlohmann::json::parse(R"({"y": 5})").get_to(settings.offset);
    nlohmann::json::parse(R"({"a": 0.5})").get_to(settings.tint);
    EXPECT_TRUE(settings.offset.ExactlyEquals({1, 5}));
    EXPECT_TRUE(settings.tint.ExactlyEquals({1, 1, 1, 0.5f}));
}

TEST(MathJson, MalformedValuesWarnOnceAndKeepTheValue) {
    // A bad element spoils the whole value: in the fourth entry the 2 is valid, yet y must stay 8.
    // Nothing may be written until every part has been checked.
    const char* badVectors[] = {R"("1,2")",        "[1]",  "[1, 2, 3]", R"(["1", 2])",
                                R"({"x": "one"})", "null", "true"};
    for (const char* text : badVectors) {
        SCOPED_TRACE(text);
        // A fresh capture for each entry starts the count at zero, so the check means one warning
        // per bad value, naming its type.
        LogCapture capture;
        Vector2 value(7, 8);
        nlohmann::json::parse(text).get_to(value);
        EXPECT_TRUE(value.ExactlyEquals({7, 8}));
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Vector2"), 1);
    }
    const char* badColors[] = {R"("#12345")", R"("red")", "[1, 0]", "[1, 0, 0, 1, 1]", R"({"r": [1]})", "5"};
    for (const char* text : badColors) {
        SCOPED_TRACE(text);
        LogCapture capture;
        Color value = Color::cyan();
        nlohmann::json::parse(text).get_to(value);
        EXPECT_TRUE(value.ExactlyEquals(Color::cyan()));
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Color"), 1);
    }
    LogCapture capture;
    Vector3 value(1, 2, 3);
    nlohmann::json::parse("[1, 2, 3, 4]").get_to(value);
    EXPECT_TRUE(value.ExactlyEquals({1, 2, 3}));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Vector3"), 1);
}

// Sends floats without an exact decimal form, such as 0.1 and 1/3, through text and back, and
// expects the very same values. Printing with too few digits would fail here, so saved values do
// not drift when they are written again and again.
TEST(MathJson, WritesLosslessArraysThatReadBack) {
    Vector2 v2(0.1f, -3);
    Vector3 v3(1.0f / 3.0f, 2, 1e-7f);
    Color color(0.1f, 0.2f, 0.3f, 0.4f);
    nlohmann::json written = {{"v2", v2}, {"v3", v3}, {"color", color}};
    EXPECT_TRUE(written["v2"].is_array());
    nlohmann::json reread = nlohmann::json::parse(written.dump());
    EXPECT_TRUE(reread["v2"].get<Vector2>().ExactlyEquals(v2));
    EXPECT_TRUE(reread["v3"].get<Vector3>().ExactlyEquals(v3));
    EXPECT_TRUE(reread["color"].get<Color>().ExactlyEquals(color));
    // Saved records use ordered_json; the same functions serve it.
    nlohmann::ordered_json ordered = v3;
    EXPECT_TRUE(ordered.get<Vector3>().ExactlyEquals(v3));
}

}  // namespace
