// Matrix4x4: column-major 4x4 float matrix for transforms (local-to-world, world-to-local, cameras).
// Acts on column vectors: (A * B) * p applies B first; TRS(t, r, s) scales, then rotates, then moves.
#pragma once

#include <array>
#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // m[column * 4 + row]; a default matrix is the identity.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 result;
        result.m.fill(0.0f);
        return result;
    }

    constexpr float& operator()(int row, int column) {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4 && "Matrix4x4 row and column are 0..3");
        return m[column * 4 + row];
    }
    constexpr float operator()(int row, int column) const {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4 && "Matrix4x4 row and column are 0..3");
        return m[column * 4 + row];
    }
    constexpr Vector4 GetColumn(int column) const {
        return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
    }
    constexpr Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    constexpr void SetColumn(int column, Vector4 v) {
        (*this)(0, column) = v.x;
        (*this)(1, column) = v.y;
        (*this)(2, column) = v.z;
        (*this)(3, column) = v.w;
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result = zero();
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
                result(row, column) = sum;
            }
        return result;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
                a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
    }

    // Full projective transform, divided by w (for projection matrices).
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        Vector4 h = *this * Vector4(p.x, p.y, p.z, 1.0f);
        float inverseW = 1.0f / h.w;
        return {h.x * inverseW, h.y * inverseW, h.z * inverseW};
    }
    // Affine transform only (the bottom row is taken as 0 0 0 1): the fast path for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3),
                (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3),
                (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3)};
    }
    // Directions: rotation and scale, no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
                (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
                (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
    }

    constexpr Matrix4x4 transpose() const {
        Matrix4x4 result;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
        return result;
    }
    float determinant() const;
    // General inverse; a singular matrix (a zero scale) gives the zero matrix.
    Matrix4x4 inverse() const;

    static Matrix4x4 Translate(Vector3 position) {
        return TRS(position, Quaternion::identity(), Vector3::one());
    }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
};

}  // namespace engine
