// Vector4: four floats, mostly a matrix row or column, or a homogeneous point (w = 1).
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Holds four floats with the same length, equality and interpolation scheme as the smaller
// vectors, all four components taking part. Converting to and from Vector3 is implicit, so w can
// appear or vanish without a cast. Operations return new values; only Normalize and writes through
// the fields or the index operator change an object.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    // w becomes 0, so matrix translation does not affect the result. For a point, use the
    // four-float constructor with w = 1.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float& operator[](int index) {
        assert(index >= 0 && index < 4 && "Vector4 index is 0 (x) to 3 (w)");
        // With asserts compiled out, any index outside 0..2 lands on w.
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
    }
    float operator[](int index) const {
        assert(index >= 0 && index < 4 && "Vector4 index is 0 (x) to 3 (w)");
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float length = magnitude();
        // Lengths up to 1e-5 give zero, which avoids dividing by zero.
        return length > 1e-5f ? *this / length : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr bool ExactlyEquals(const Vector4& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // Equal when closer than 1e-5 over all four components, so a point and a direction with the
    // same x, y and z differ.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

}  // namespace engine
