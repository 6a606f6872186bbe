/*
 * Computes the determinant and general inverse of a column-major matrix and composes a transform
 * from position, rotation and scale. The determinant and the inverse share one double-precision
 * cofactor expansion: one keeps just the determinant, the other divides the adjugate by it. TRS
 * fills the upper three rows directly and leaves the bottom row as the identity has it. Nothing is
 * kept between calls.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {
namespace {

// Cofactor expansion in double: deep hierarchies multiply inverses, and float cofactors drift.
// inverse[i] is the (i)th entry of the adjugate in the same column-major order as m.
void Adjugate(const std::array<float, 16>& source, double (&inverse)[16], double& determinant) {
    // Widened before any product is taken; multiplying the float entries directly would round each
    // product to float before the subtractions, where the digits matter most.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = source[i];
    // Each group of four statements fills one row of the adjugate, since index is column * 4 +
    // row. An entry is the signed minor with row and column swapped: inverse[4] (row 0, column 1)
    // leaves out row 1 and column 0 of the source.
    inverse[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
                 m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inverse[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
                 m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inverse[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
                 m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inverse[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
                  m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inverse[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
                 m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inverse[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
                 m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inverse[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
                 m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inverse[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
                  m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inverse[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
                 m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inverse[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
                 m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inverse[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
                  m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inverse[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
                  m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inverse[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
                 m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inverse[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
                 m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inverse[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
                  m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inverse[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
                  m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the source's first column, reusing the adjugate's first row. For the diagonal
    // 2, 3, 4, 1, inverse[0] is 12 and the determinant 24.
    determinant = m[0] * inverse[0] + m[1] * inverse[4] + m[2] * inverse[8] + m[3] * inverse[12];
}

}  // namespace

float Matrix4x4::determinant() const {
    double adjugate[16];
    double result;
    Adjugate(m, adjugate, result);
    // Narrowing can underflow: a uniform scale of 1e-16 has determinant 1e-48, which becomes 0
    // here although inverse() can still divide by the double.
    return static_cast<float>(result);
}

Matrix4x4 Matrix4x4::inverse() const {
    double adjugate[16];
    double det;
    Adjugate(m, adjugate, det);
    // An exact zero test, with no tolerance, so very small scales still invert. NaN or infinite
    // entries make the determinant non-finite and also end here.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.m[i] = static_cast<float>(adjugate[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Columns are the rotated, scaled axes; the last column is the position.
    float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // Starts as the identity, which supplies the bottom row 0 0 0 1 that MultiplyPoint3x4 assumes.
    Matrix4x4 result;
    // The formulas need a unit quaternion; nothing here normalises it. A quarter turn about z (z =
    // w = 0.7071) gives 0 here and scale.x in the next entry, so x lands on y.
    result(0, 0) = (1.0f - 2.0f * (y * y + z * z)) * scale.x;
    result(1, 0) = 2.0f * (x * y + w * z) * scale.x;
    result(2, 0) = 2.0f * (x * z - w * y) * scale.x;
    result(0, 1) = 2.0f * (x * y - w * z) * scale.y;
    result(1, 1) = (1.0f - 2.0f * (x * x + z * z)) * scale.y;
    result(2, 1) = 2.0f * (y * z + w * x) * scale.y;
    result(0, 2) = 2.0f * (x * z + w * y) * scale.z;
    result(1, 2) = 2.0f * (y * z - w * x) * scale.z;
    result(2, 2) = (1.0f - 2.0f * (x * x + y * y)) * scale.z;
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

}  // namespace engine
