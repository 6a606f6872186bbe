// Generator: the seeded random-distribution package. An MT19937 sequence (std::mt19937, so a seed
// gives the standard's sequence) with the samplers that stage generation and the toolkit's random
// utilities draw from. Seeded instances make a level's layout repeatable.
//
// Normalisations reshape every [0, 1] draw a sampler makes before the sampler uses it:
//   None            uniform;
//   StandardNormal  normal around 0.5 with standard deviation t, redrawn until inside [0, 1];
//   PowerLaw        density proportional to x^t on [0, 1] (t = 0 is uniform, t > 0 leans to 1,
//                   -1 < t < 0 leans to 0).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::random {

enum class Normalization { None, StandardNormal, PowerLaw };

// Faces of one die.
enum class DiceType { D4 = 4, D6 = 6, D8 = 8, D10 = 10, D12 = 12, D20 = 20, D100 = 100 };

class Generator {
public:
    // Seeded from the engine's global source, so a run started with --seed repeats too.
    Generator();
    explicit Generator(std::uint32_t seed);

    // The next raw 32-bit output of the MT19937 sequence.
    std::uint32_t NextUInt();
    // 53 bits from two outputs (27 high, then 26 low), divided by 2^53: in [0, 1).
    double NextDouble();

    // A float in [0, 1], both ends included: 53 bits from two outputs divided by 2^53 - 1.
    float Value(Normalization normalization = Normalization::None, float t = 0);
    // An integer in [min, max], both ends included: min + trunc(u * (max - min + 1)) with u in [0, 1).
    // min == max gives min without drawing; min > max logs an error and gives min without drawing.
    int Range(int min, int max, Normalization normalization = Normalization::None, float t = 0);

    // Distributions. Bad parameters (lambda <= 0, order < 1) log an error and give 0.
    float Normal(float mean, float standardDeviation);
    int Possion(float lambda);        // Poisson: the number of events at mean rate lambda
    float Exponential(float lambda);  // waiting time at rate lambda (mean 1 / lambda)
    float Gamma(int order);           // waiting time to the order-th event at rate 1

    // Points, for unit shapes centred on the origin.
    Vector2 PointInASquare(Normalization normalization = Normalization::None, float t = 0);  // [-1, 1]^2
    Vector2 PointInACircle(Normalization normalization = Normalization::None,
                           float t = 0);  // on the unit circle
    Vector2 PointInADisk(Normalization normalization = Normalization::None,
                         float t = 0);  // inside the unit circle
    Vector3 PointInACube(Normalization normalization = Normalization::None, float t = 0);  // [-1, 1]^3
    Vector3 PointOnACube(Normalization normalization = Normalization::None,
                         float t = 0);  // on the faces of [-1, 1]^3
    Vector3 PointOnASphere(Normalization normalization = Normalization::None,
                           float t = 0);  // on the unit sphere
    Vector3 PointInASphere(Normalization normalization = Normalization::None,
                           float t = 0);  // inside the unit sphere
    // On the unit sphere within spotAngleDegrees of +z.
    Vector3 PointOnCap(float spotAngleDegrees, Normalization normalization = Normalization::None,
                       float t = 0);
    // On the unit sphere between innerAngleDegrees and outerAngleDegrees from +z.
    Vector3 PointOnRing(float innerAngleDegrees, float outerAngleDegrees,
                        Normalization normalization = Normalization::None, float t = 0);
    // A fully saturated, fully bright colour of random hue, opaque.
    Color Rainbow(Normalization normalization = Normalization::None, float t = 0);

    // `size` dice of the given type, each in [1, faces].
    std::vector<int> RollDice(int size, DiceType type);

private:
    float Unit(Normalization normalization, float t);

    std::mt19937 engine;
};

}  // namespace engine::random
