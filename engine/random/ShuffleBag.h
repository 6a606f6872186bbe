// ShuffleBag: draws the values put in it in random order without repetition; when every value has
// come out, a new round starts with all of them. Values put in several times come out that often.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/random/Generator.h"

namespace engine::random {

class ShuffleBag {
public:
    // The bag draws with a generator of its own, seeded from `source` (one draw), so it never
    // outlives the generator it came from and the seeded sequence still decides its order.
    ShuffleBag(Generator& source, std::vector<float> values);
    // Each value `count` times, in the order given.
    ShuffleBag(Generator& source, const std::vector<std::pair<float, int>>& valueCounts);

    void Add(float value, int count = 1);
    // The next value of the round; 0 (with one error line) from an empty bag.
    float Next();

    std::size_t Size() const { return values.size(); }
    // Values still to come in the current round.
    std::size_t Remaining() const { return remaining; }

private:
    Generator rand;
    std::vector<float> values;
    std::size_t remaining = 0;
};

}  // namespace engine::random
