// MyIndexShuffleBag: draws the indices 0..size-1 without repetition, each round in an order weighted by
// the indices' priorities (higher tends to come earlier); an empty round refills with every index.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/random/Generator.h"

namespace TovariUtilities {

class MyIndexShuffleBag {
public:
    struct Element {
        int index = 0;
        int priority = 1;
    };

    // Every index with priority 1. A null generator draws with the engine's global source; a given one
    // must outlive the bag.
    explicit MyIndexShuffleBag(int size, engine::random::Generator* rand = nullptr);
    // Index i with priorities[i]. A missing array, or one shorter than size, makes a bag with no entries
    // (every Next gives 0).
    MyIndexShuffleBag(int size, std::optional<std::span<const int>> priorities,
                      engine::random::Generator* rand = nullptr);

    // The next index of the round; 0 from a bag with no entries.
    int Next();

    bool HasElements() const { return elements.has_value(); }
    // Entries not yet drawn in this round.
    int Remaining() const { return static_cast<int>(elementList.size()); }

private:
    std::optional<std::vector<Element>> elements;
    std::vector<Element> elementList;
    std::vector<int> weights;  // reused between draws
    engine::random::Generator* rand = nullptr;
};

}  // namespace TovariUtilities
