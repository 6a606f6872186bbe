// Quaternion: a rotation. Left-handed world (x right, y up, z forward); a positive angle about an
// axis turns the other two axes the way x turns into y about z: counter-clockwise on screen.
// Euler angles are degrees applied z first, then x, then y, about the fixed world axes.
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // a default quaternion is the identity, not the degenerate zero

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Hamilton product: (a * b) rotates by b first, then by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Quaternion& operator*=(Quaternion other) { return *this = *this * other; }
    // Rotates a point or direction (q must be unit length).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        Vector3 u(q.x, q.y, q.z);
        Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Same rotation: q and -q are one rotation, so the sign of the dot product does not matter.
    friend bool operator==(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }
    constexpr bool ExactlyEquals(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Degrees; the result applies z, then x, then y about the world axes.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Each angle in [0, 360); x comes back within 90 of 0 (so in [0, 90] or [270, 360)).
    // At x = 90 only y - z is defined, at x = 270 only y + z; z comes back 0 there.
    Vector3 eulerAngles() const;
    // eulerAngles().z, bit for bit, without working out the other two: a 2D body's angle.
    float eulerAngleZ() const;

    // Turns `angleDegrees` about `axis` (any length; a zero axis gives the identity).
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    static Quaternion Inverse(Quaternion rotation);
    // Degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    // t clamped to 0..1; both take the short way round.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Turns forward() onto `forward` with up() as close to `up` as it can. A zero forward gives the
    // identity; a forward parallel to `up` keeps the shortest turn from forward().
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // The shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Unit length; a (near) zero quaternion becomes the identity.
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
};

}  // namespace engine
