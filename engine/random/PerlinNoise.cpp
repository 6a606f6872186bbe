/*
 * Computes two-dimensional gradient noise that is repeatable for the same input, as it uses only a
 * constant table and no changing state. PerlinNoise splits a point into a lattice cell and an
 * offset, and Hash picks a gradient for each of the four corners. The corner contributions are
 * blended with Fade weights, along x and then y. The pattern repeats every 256 units on both axes.
 */
#include "engine/random/PerlinNoise.h"

#include <array>
#include <cmath>

namespace engine::Mathf {
namespace {

// The reference permutation of the improved noise.
constexpr std::array<unsigned char, 256> Permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Hash(int x, int y) {
    // Both masks wrap, so the callers may pass cell + 1 without a check: 256 reads the same entry
    // as 0, and the pattern joins up at the table's edge.
    return Permutation[static_cast<unsigned>(Permutation[static_cast<unsigned>(x & 255)] + y) & 255];
}

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells meet
// without visible creases.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double Lerp(double t, double a, double b) { return a + t * (b - a); }

// Eight gradient directions: the four diagonals and the four axes.
double Gradient(int hash, double x, double y) {
    // Each case is the dot product of the chosen gradient and the offset from that corner.
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    // Wrapped to the table's period before the cast, so huge coordinates stay defined.
    const int cellX = static_cast<int>(std::fmod(fx, 256.0) + 256.0) & 255;
    // fmod keeps the sign, so 256 is added before masking: y = -1.25 has floor -2, giving cell 254
    // and dy = 0.75.
    const int cellY = static_cast<int>(std::fmod(fy, 256.0) + 256.0) & 255;
    const double dx = static_cast<double>(x) - fx;
    const double dy = static_cast<double>(y) - fy;
    const double u = Fade(dx);
    const double v = Fade(dy);
    const double bottom =
        Lerp(u, Gradient(Hash(cellX, cellY), dx, dy), Gradient(Hash(cellX + 1, cellY), dx - 1.0, dy));
    // Offsets are measured from each corner, so the upper ones subtract 1 from dy.
    const double top = Lerp(u, Gradient(Hash(cellX, cellY + 1), dx, dy - 1.0),
                            Gradient(Hash(cellX + 1, cellY + 1), dx - 1.0, dy - 1.0));
    // Maps [-1, 1] to [0, 1]. At whole coordinates the blend is 0, so the result there is 0.5.
    return static_cast<float>(0.5 * (Lerp(v, bottom, top) + 1.0));
}

}  // namespace engine::Mathf
