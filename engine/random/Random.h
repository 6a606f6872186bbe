// Random: the engine's global, unseeded source of random numbers (sounds, animation variants, random
// obstacles). InitState makes it repeatable for tests and for --seed. Main thread only, not locked.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // An integer in [min, maxExclusive); min when maxExclusive <= min (and nothing is drawn).
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive], both ends included.
    static float Range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
    // Restarts the sequence from the seed; until called, the source is seeded from the system.
    static void InitState(int seed);
    // A raw 32-bit draw, for seeding other generators from this source.
    static std::uint32_t NextUInt();
};

}  // namespace engine
