#include "engine/random/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Source() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

}  // namespace

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(Source()()); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Multiply-shift instead of std::uniform_int_distribution: the same seed gives the same numbers
    // with every standard library.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const auto offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

float Random::Range(float min, float maxInclusive) {
    const float drawn = min + (maxInclusive - min) * value();
    // Rounding of the sum may step just past an end; the range is closed, so clamp back.
    return min <= maxInclusive ? std::clamp(drawn, min, maxInclusive) : std::clamp(drawn, maxInclusive, min);
}

void Random::InitState(int seed) { Source().seed(static_cast<std::uint32_t>(seed)); }

}  // namespace engine
