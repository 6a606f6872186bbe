// Vector2: a 2D point or direction in world units, y up. Converts to and from Vector3 (see Vector3.h).
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Holds two floats and builds the larger operations out of small ones: sqrMagnitude feeds length,
// equality and clamping, while the arithmetic operators feed interpolation, stepping and damping.
// Arguments come in by value and results go out by value, so calls share nothing. The exception is
// SmoothDamp, which keeps its motion between calls in a velocity variable owned by the caller.
// Lengths are compared squared where possible, so the square root is taken only when a real length
// is needed.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float& operator[](int index) {
        // With asserts compiled out, an index other than 0 falls through to y.
        assert(index >= 0 && index < 2 && "Vector2 index is 0 (x) or 1 (y)");
        return index == 0 ? x : y;
    }
    float operator[](int index) const {
        assert(index >= 0 && index < 2 && "Vector2 index is 0 (x) or 1 (y)");
        return index == 0 ? x : y;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when too short to give a direction.
    Vector2 normalized() const {
        float length = magnitude();
        return length > 1e-5f ? Vector2(x / length, y / length) : zero();
    }
    void Normalize() { *this = normalized(); }

    // Bit-for-bit comparison; operator== tolerates float noise.
    constexpr bool ExactlyEquals(const Vector2& other) const { return x == other.x && y == other.y; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    // Component-wise, as Scale.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Equal when closer than 1e-5: positions that went through different float paths still match.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // A t outside 0..1 extrapolates along the line: from (0, 0) to (2, 0), t = 1.5 gives (3, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 toTarget = target - current;
        float distance = toTarget.magnitude();
        // The zero test matters when maxDistanceDelta is negative: without it, equal points would
        // divide 0 by 0. From (0, 0) towards (3, 4) with a delta of 2, the distance is 5 and the
        // result is (1.2, 1.6).
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        return current + toTarget / distance * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0..180; 0 if either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the ratio just past 1 for parallel vectors, and acos would then return
        // NaN.
        float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Degrees, positive when `to` is counter-clockwise from `from` (x towards y).
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the z part of the 3D cross product: (1, 0) to (0, 1) gives 1 * 1 - 0
        // * 0 = 1, so +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
        float sqrLength = vector.sqrMagnitude();
        // A zero vector also leaves here, before the division. An infinite maxLength lets any
        // finite vector through unchanged, which SmoothDamp's default maxSpeed relies on.
        if (sqrLength <= maxLength * maxLength) return vector;
        return vector / std::sqrt(sqrLength) * maxLength;
    }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // Mirrors a direction off a surface with the given unit normal.
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        // Direction (1, -1) off normal (0, 1): the dot is -1, so the result is (1, -1) + (0, 2) =
        // (1, 1).
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    // Rotated 90 degrees counter-clockwise: right() becomes up().
    static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    // deltaTime is passed explicitly: the caller picks scaled or unscaled time.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);
};

// Advances a critically damped spring by one step. Pass the same currentVelocity variable on every
// call of one motion, since it carries the speed forward. A deltaTime of 0 leaves position and
// velocity as they were.
inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                                   float smoothTime, float deltaTime, float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 originalTarget = target;
    // Capping the remaining distance caps the speed. With current 0, target 100, maxSpeed 10 and
    // smoothTime 1, change becomes -10 and the working target below becomes 10.
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Never overshoot the original target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover speed would carry the next call past the target again.
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
