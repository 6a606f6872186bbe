/*
 * Builds, reads, compares and blends rotations held as float quaternions. Most results are worked
 * out in double and leave through MakeUnit, which normalises them and narrows to float.
 * LookRotation builds three axes for FromBasis and falls back to FromToRotation when they are
 * undefined; RotateTowards uses Angle to size a SlerpUnclamped step. Euler and eulerAngles share
 * one order, z first, then x, then y, and must change together. Inputs too short to have a
 * direction give the identity or zero angles.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The conversions work in double: Euler extraction near x = 90 or 270 and near-opposite directions
// lose too much in float for an exact round trip.
struct Direction {
    double x = 0, y = 0, z = 0;
    Direction(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    Direction(double x, double y, double z) : x(x), y(y), z(z) {}
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    Direction Scaled(double factor) const { return {x * factor, y * factor, z * factor}; }
};

double DotOf(Direction a, Direction b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Argument order sets the sign: x cross y is +z. LookRotation relies on up cross forward giving
// right.
Direction Cross(Direction a, Direction b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

Quaternion MakeUnit(double x, double y, double z, double w) {
    double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12) return Quaternion::identity();
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
            static_cast<float>(w / length)};
}

// Rotation whose matrix has these orthonormal columns (the images of x, y and z).
Quaternion FromBasis(Direction right, Direction up, Direction forward) {
    double m00 = right.x, m01 = up.x, m02 = forward.x;
    double m10 = right.y, m11 = up.y, m12 = forward.y;
    double m20 = right.z, m21 = up.z, m22 = forward.z;
    double trace = m00 + m11 + m22;
    // The trace of a rotation is 4w² - 1, so here w is above one half and s, which equals 4w, is a
    // sound divisor. A half turn about x has trace -1, where s would be 0.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        return MakeUnit((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4.0);
    }
    // With w small, the largest diagonal entry marks the largest of x, y and z, and s is four
    // times that component. The half turn about x gives s = 4 and x = 1.
    if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return MakeUnit(s / 4.0, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return MakeUnit((m01 + m10) / s, s / 4.0, (m12 + m21) / s, (m02 - m20) / s);
    }
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return MakeUnit((m02 + m20) / s, (m12 + m21) / s, s / 4.0, (m10 - m01) / s);
}

// Degrees into [0, 360); the float cast can round 359.99999999 up to 360, which wraps to 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 on the next line.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped) + 0.0f;  // + 0 turns -0 into 0
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // A quaternion stores the sine and cosine of half the turn: Euler(0, 0, 90) gives z = w =
    // 0.7071.
    double hx = xDegrees * kDegToRad * 0.5, hy = yDegrees * kDegToRad * 0.5, hz = zDegrees * kDegToRad * 0.5;
    // Most turns are about z alone. The sine of a zero half-angle is that zero and its cosine 1, exactly,
    // so not calling them changes no bit.
    double sx = hx == 0 ? hx : std::sin(hx), cx = hx == 0 ? 1.0 : std::cos(hx);
    double sy = hy == 0 ? hy : std::sin(hy), cy = hy == 0 ? 1.0 : std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz written out.
    return MakeUnit(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                    cy * cx * cz + sy * sx * sz);
}

Vector3 Quaternion::eulerAngles() const {
    // Dividing by the length lets a quaternion that has drifted from unit length still read as the
    // same angles.
    double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (length < 1e-12) return Vector3::zero();
    double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    // Entries of the rotation matrix Ry * Rx * Rz that the angles are read from.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sinX = -m12;
    // m10 and m11 are cos x times the sine and cosine of z, so this is the size of cos x and never
    // negative. The x angle therefore stays within 90 degrees of 0: Euler(100, 0, 0) reads back as
    // (80, 180, 180), the same rotation.
    double cosX = std::hypot(m10, m11);
    double angleX = std::atan2(sinX, cosX);
    double angleY, angleZ;
    if (cosX > 1e-6) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis, only their sum or difference is known.
        angleZ = 0.0;
        // At x = 90 these entries hold the sine and cosine of y - z, at 270 those of y + z with
        // the sine negated. Euler(90, 30, 10) reads back as (90, 20, 0).
        angleY = sinX > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return {WrapDegrees(angleX * kRadToDeg), WrapDegrees(angleY * kRadToDeg),
            WrapDegrees(angleZ * kRadToDeg)};
}

float Quaternion::eulerAngleZ() const {
    // The steps of eulerAngles() that z depends on, in the same order.
    double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (length < 1e-12) return 0.0f;
    double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double cosX = std::hypot(m10, m11);
    // The limit and the zero fallback must match eulerAngles(), or the two would disagree on z
    // near gimbal lock.
    double angleZ = cosX > 1e-6 ? std::atan2(m10, m11) : 0.0;
    return WrapDegrees(angleZ * kRadToDeg);
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    Direction direction(axis);
    double length = direction.Length();
    if (length < 1e-12) return identity();
    double half = angleDegrees * kDegToRad * 0.5;
    // Dividing by the length here lets callers pass an axis of other than unit length: 90 degrees
    // about (0, 0, 5) gives z = w = 0.7071.
    Direction scaled = direction.Scaled(std::sin(half) / length);
    return MakeUnit(scaled.x, scaled.y, scaled.z, std::cos(half));
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    float norm = Dot(rotation, rotation);
    if (norm < 1e-12f) return identity();
    // Conjugate over squared length, so it also undoes a non-unit quaternion: w = 2 alone gives w
    // = 0.5.
    return {-rotation.x / norm, -rotation.y / norm, -rotation.z / norm, rotation.w / norm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Rotations that compare equal are 0 apart, so RotateTowards and == agree on "arrived".
    if (a == b) return 0.0f;
    Quaternion difference = Inverse(a) * b;
    double vectorLength = Direction(difference.x, difference.y, difference.z).Length();
    // The vector length and w are the sine and cosine of the half angle; atan2 stays accurate for
    // tiny angles, where an arccosine near 1 would not. q and -q are the same rotation, so the
    // absolute value keeps the result within 0 to 180.
    return static_cast<float>(2.0 * std::atan2(vectorLength, std::fabs(double(difference.w))) * kRadToDeg);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    if (dot < 0.0) {
        sign = -1.0;  // the short way round
        dot = -dot;
    }
    double weightA = 1.0 - t, weightB = t;
    // Closer than this, about 3.6 degrees of rotation, sinTheta nears 0, so the linear weights
    // stand and MakeUnit restores the length. For rotations 90 degrees apart theta is 45, and t =
    // 0.5 gives both weights 0.541.
    if (dot < 0.9995) {
        double theta = std::acos(std::min(dot, 1.0));
        double sinTheta = std::sin(theta);
        weightA = std::sin((1.0 - t) * theta) / sinTheta;
        weightB = std::sin(t * theta) / sinTheta;
    }
    weightB *= sign;
    return MakeUnit(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                    a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b's weight when the dot is negative takes the short way round. The path matches
    // Slerp's, but the turning speed varies along it.
    double weightA = 1.0 - t, weightB = Dot(a, b) < 0.0f ? -double(t) : double(t);
    return MakeUnit(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                    a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Just the upper end is capped, so a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Direction front(forward);
    double frontLength = front.Length();
    if (frontLength < 1e-12) return identity();
    front = front.Scaled(1.0 / frontLength);
    Direction right = Cross(Direction(up), front);
    double rightLength = right.Length();
    // A zero up, or one parallel to forward, leaves no right axis. The shortest turn onto forward
    // is used instead, and up then has no say in the roll.
    if (rightLength < 1e-9) return FromToRotation(Vector3::forward(), forward);
    right = right.Scaled(1.0 / rightLength);
    // The given up need not be perpendicular to forward; this cross product replaces it with one
    // that is, as FromBasis requires.
    return FromBasis(right, Cross(front, right), front);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Direction a(from), b(to);
    double lengthA = a.Length(), lengthB = b.Length();
    if (lengthA < 1e-12 || lengthB < 1e-12) return identity();
    a = a.Scaled(1.0 / lengthA);
    b = b.Scaled(1.0 / lengthB);
    double dot = DotOf(a, b);
    // Here both the cross product and 1 + dot nearly vanish, so the general formula below would
    // have no usable axis.
    if (dot < -1.0 + 1e-12) {
        // Opposite directions: any axis at right angles works; take one that is not parallel to `from`.
        Direction axis = Cross(Direction(1, 0, 0), a);
        if (axis.Length() < 1e-6) axis = Cross(Direction(0, 1, 0), a);
        axis = axis.Scaled(1.0 / axis.Length());
        // A w of 0 is a half turn about the axis.
        return MakeUnit(axis.x, axis.y, axis.z, 0.0);
    }
    Direction axis = Cross(a, b);
    // The cross product has length sin and w is 1 + cos, the same ratio as the sine and cosine of
    // the half angle, so normalising is enough. From x to y this is (0, 0, 1, 1), a quarter turn
    // about z.
    return MakeUnit(axis.x, axis.y, axis.z, 1.0 + dot);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    double length = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    // A stricter limit than MakeUnit's 1e-12, so it decides which short quaternions become the
    // identity.
    if (length < 1e-6) return identity();
    return MakeUnit(q.x, q.y, q.z, q.w);
}

}  // namespace engine
