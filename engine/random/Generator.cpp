/*
 * Turns one MT19937 sequence into numbers, distributions, points on shapes, colours and dice
 * rolls. The engine is the only state, so a result depends on the seed and on how many outputs
 * earlier calls consumed; adding or reordering a draw shifts what follows. Bits53 joins two
 * outputs into one integer, which NextDouble scales to exclude 1 and Unit to include it. Samplers
 * with a normalisation draw through Unit, except that Range without one uses NextDouble.
 */
#include "engine/random/Generator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/random/Random.h"

namespace engine::random {
namespace {

constexpr double TwoPi = 6.283185307179586;

// Separate statements fix which output becomes the high part; within one expression the order of
// the calls would be unspecified. Multiplying by 2^26 makes room for the 26 low bits, so the
// maximum is 2^53 - 1.
std::uint64_t Bits53(std::mt19937& engine) {
    const std::uint64_t high = static_cast<std::uint32_t>(engine()) >> 5;
    const std::uint64_t low = static_cast<std::uint32_t>(engine()) >> 6;
    return high * 67108864ull + low;
}

Color FromHue(float hue) {
    const float h = hue * 6.0f;
    // A hue of 1 gives h = 6, capped to sector 5 with f = 1: the same red as hue 0. A hue of 0.25
    // gives sector 1, f = 0.5 and (0.5, 1, 0).
    const int sector = std::min(5, static_cast<int>(h));
    const float f = h - static_cast<float>(sector);
    switch (sector) {
        case 0: return {1, f, 0, 1};
        case 1: return {1 - f, 1, 0, 1};
        case 2: return {0, 1, f, 1};
        case 3: return {0, 1 - f, 1, 1};
        case 4: return {f, 0, 1, 1};
        default: return {1, 0, 1 - f, 1};
    }
}

}  // namespace

Generator::Generator() : engine(Random::NextUInt()) {}

Generator::Generator(std::uint32_t seed) : engine(seed) {}

std::uint32_t Generator::NextUInt() { return static_cast<std::uint32_t>(engine()); }

// The largest result is 1 - 2^-53, so 1 - NextDouble() never reaches 0, which the logarithms below
// rely on.
double Generator::NextDouble() { return static_cast<double>(Bits53(engine)) / 9007199254740992.0; }

float Generator::Unit(Normalization normalization, float t) {
    switch (normalization) {
        case Normalization::None: break;
        case Normalization::StandardNormal: {
            // Redrawn while outside [0, 1]; a tiny deviation always lands inside, a huge one is capped.
            for (int attempt = 0; attempt < 64; ++attempt) {
                // Each attempt consumes four engine outputs, so the number used by one draw
                // varies.
                const float drawn = Normal(0.5f, t);
                if (drawn >= 0.0f && drawn <= 1.0f) return drawn;
            }
            return std::clamp(Normal(0.5f, t), 0.0f, 1.0f);
        }
        case Normalization::PowerLaw: {
            if (t <= -1.0f) {
                Log::Error("Power-law normalisation needs t > -1 (got {}); drawing uniformly", t);
                break;
            }
            // Inverts the cumulative distribution x^(t + 1): a uniform 0.25 becomes 0.5 at t = 1
            // and 0.0625 at t = -0.5.
            return static_cast<float>(std::pow(static_cast<double>(Bits53(engine)) / 9007199254740991.0,
                                               1.0 / (static_cast<double>(t) + 1.0)));
        }
    }
    return static_cast<float>(static_cast<double>(Bits53(engine)) / 9007199254740991.0);
}

float Generator::Value(Normalization normalization, float t) { return Unit(normalization, t); }

int Generator::Range(int min, int max, Normalization normalization, float t) {
    if (min == max) return min;
    if (min > max) {
        Log::Error("Random range from {} to {}: the minimum is above the maximum; using {}", min, max, min);
        return min;
    }
    // Held in double because max - min + 1 can overflow int. From 1 to 6 the span is 6: u = 0.5
    // gives offset 3 and result 4; u = 1 is capped to offset 5, result 6.
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    double u =
        normalization == Normalization::None ? NextDouble() : static_cast<double>(Unit(normalization, t));
    const double offset = std::min(std::trunc(u * span), span - 1.0);  // a reshaped u may be exactly 1
    return static_cast<int>(static_cast<double>(min) + offset);
}

float Generator::Normal(float mean, float standardDeviation) {
    // Box-Muller; 1 - u keeps the logarithm finite.
    const double u = 1.0 - NextDouble();
    const double v = NextDouble();
    // The sine partner of this pair is not kept, so no call depends on a value left over from the
    // last.
    const double z = std::sqrt(-2.0 * std::log(u)) * std::cos(TwoPi * v);
    return static_cast<float>(mean + standardDeviation * z);
}

int Generator::Possion(float lambda) {
    // Written as a negation so that NaN is rejected too.
    if (!(lambda > 0.0f)) {
        Log::Error("Poisson sample needs a rate above 0 (got {}); giving 0", lambda);
        return 0;
    }
    // Knuth's product of uniforms, in slices of at most 30: a sum of Poisson samples is Poisson, and
    // exp(-lambda) stays far from underflow.
    int count = 0;
    double left = lambda;
    while (left > 0.0) {
        // A rate of 70 is sampled as 30, 30 and 10, and count runs on across the slices.
        const double slice = std::min(left, 30.0);
        left -= slice;
        const double limit = std::exp(-slice);
        // This first factor is not counted: if it is already at or below the limit, the slice adds
        // no events.
        double product = 1.0 - NextDouble();
        while (product > limit) {
            ++count;
            product *= 1.0 - NextDouble();
        }
    }
    return count;
}

float Generator::Exponential(float lambda) {
    if (!(lambda > 0.0f)) {
        Log::Error("Exponential sample needs a rate above 0 (got {}); giving 0", lambda);
        return 0.0f;
    }
    return static_cast<float>(-std::log(1.0 - NextDouble()) / lambda);
}

float Generator::Gamma(int order) {
    if (order < 1) {
        Log::Error("Gamma sample needs an order of at least 1 (got {}); giving 0", order);
        return 0.0f;
    }
    double sum = 0.0;
    // Each term is an exponential waiting time at rate 1; their sum is the wait for the last of
    // `order` events.
    for (int i = 0; i < order; ++i) sum -= std::log(1.0 - NextDouble());
    return static_cast<float>(sum);
}

Vector2 Generator::PointInASquare(Normalization normalization, float t) {
    const float x = Unit(normalization, t);
    const float y = Unit(normalization, t);
    return {2.0f * x - 1.0f, 2.0f * y - 1.0f};
}

Vector2 Generator::PointInACircle(Normalization normalization, float t) {
    const double angle = TwoPi * Unit(normalization, t);
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

Vector2 Generator::PointInADisk(Normalization normalization, float t) {
    // Area grows with the square of the radius, so the root spreads uniform draws evenly: 0.25
    // becomes radius 0.5, which encloses a quarter of the disk.
    const double radius = std::sqrt(static_cast<double>(Unit(normalization, t)));
    const double angle = TwoPi * Unit(normalization, t);
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Vector3 Generator::PointInACube(Normalization normalization, float t) {
    const float x = Unit(normalization, t);
    const float y = Unit(normalization, t);
    const float z = Unit(normalization, t);
    return {2.0f * x - 1.0f, 2.0f * y - 1.0f, 2.0f * z - 1.0f};
}

Vector3 Generator::PointOnACube(Normalization normalization, float t) {
    // A draw of exactly 1 would give face 6, hence the cap. Parity picks the sign and face / 2 the
    // axis: face 3 lies at y = -1.
    const int face = std::min(5, static_cast<int>(Unit(normalization, t) * 6.0f));
    const float a = 2.0f * Unit(normalization, t) - 1.0f;
    const float b = 2.0f * Unit(normalization, t) - 1.0f;
    const float side = face % 2 == 0 ? 1.0f : -1.0f;
    switch (face / 2) {
        case 0: return {side, a, b};
        case 1: return {a, side, b};
        default: return {a, b, side};
    }
}

Vector3 Generator::PointOnCap(float spotAngleDegrees, Normalization normalization, float t) {
    return PointOnRing(0.0f, spotAngleDegrees, normalization, t);
}

Vector3 Generator::PointOnRing(float innerAngleDegrees, float outerAngleDegrees, Normalization normalization,
                               float t) {
    // Uniform in cos(theta) between the two angles is uniform over the band's area.
    const double inner = std::cos(static_cast<double>(innerAngleDegrees) * TwoPi / 360.0);
    const double outer = std::cos(static_cast<double>(outerAngleDegrees) * TwoPi / 360.0);
    const double z = inner - Unit(normalization, t) * (inner - outer);
    const double angle = TwoPi * Unit(normalization, t);
    // Rounding can push z * z just above 1 near the poles; the clamp keeps the root from giving
    // NaN.
    const double radius = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)),
            static_cast<float>(z)};
}

Vector3 Generator::PointOnASphere(Normalization normalization, float t) {
    return PointOnRing(0.0f, 180.0f, normalization, t);
}

Vector3 Generator::PointInASphere(Normalization normalization, float t) {
    const Vector3 direction = PointOnASphere(normalization, t);
    // Volume grows with the cube of the radius, so a uniform 0.125 becomes radius 0.5.
    return direction * std::cbrt(Unit(normalization, t));
}

Color Generator::Rainbow(Normalization normalization, float t) { return FromHue(Unit(normalization, t)); }

std::vector<int> Generator::RollDice(int size, DiceType type) {
    std::vector<int> rolls;
    if (size <= 0) return rolls;
    rolls.reserve(static_cast<std::size_t>(size));
    // The enumerator's value is its number of faces, so it serves directly as the upper bound.
    for (int i = 0; i < size; ++i) rolls.push_back(Range(1, static_cast<int>(type)));
    return rolls;
}

}  // namespace engine::random
