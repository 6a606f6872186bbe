/*
 * Keeps a full set of index and priority pairs plus a working copy that each draw shrinks by one
 * and that is refilled from the full set when it runs out.
 */
#include "toolkit/MyIndexShuffleBag.h"

#include "toolkit/RandomUtil.h"

namespace TovariUtilities {

MyIndexShuffleBag::MyIndexShuffleBag(int size, engine::random::Generator* rand) : rand(rand) {
    elements.emplace();
    for (int i = 0; i < size; ++i) elements->push_back({i, 1});
}

MyIndexShuffleBag::MyIndexShuffleBag(int size, std::optional<std::span<const int>> priorities,
                                     engine::random::Generator* rand)
    : rand(rand) {
    if (!priorities || static_cast<int>(priorities->size()) < size) return;
    elements.emplace();
    for (int i = 0; i < size; ++i) elements->push_back({i, (*priorities)[static_cast<std::size_t>(i)]});
}

int MyIndexShuffleBag::Next() {
    if (!elements || elements->empty()) return 0;
    // With size 3 this refills on the first and fourth calls; the last index of one round can be
    // the first of the next.
    if (elementList.empty()) elementList = *elements;
    weights.clear();
    for (const auto& element : elementList) weights.push_back(element.priority);
    int position = rand ? RandomUtil::GetRandomIndexWithWeight(*rand, weights)
                        : RandomUtil::GetRandomIndexWithWeight(weights);
    // No priority above 0 left: the engine's form answers -1; the first remaining entry comes out.
    if (position < 0) position = 0;
    // The position counts within what is left, not the original indices: once index 0 is drawn
    // from size 3, position 0 holds index 1.
    const int index = elementList[static_cast<std::size_t>(position)].index;
    elementList.erase(elementList.begin() + position);
    return index;
}

}  // namespace TovariUtilities
