// MyCoin: the coin item. Spend only answers whether there is enough: nothing in the game spends coins.
#pragma once

#include <limits>
#include <string>

#include "toolkit/IGameItem.h"

namespace TovariUtilities {

class MyCoin final : public IGameItem {
public:
    explicit MyCoin(int count) : count(count) {}

    ItemType Type() const override { return ItemType::VirtualCoin; }
    const std::string& ID() const override {
        static const std::string id = "Coin";
        return id;
    }
    int Count() const override { return count; }
    // Held at the int bounds rather than wrapping.
    void Earn(int value) override {
        if (__builtin_add_overflow(count, value, &count))
            count = value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    bool Spend(int value) override { return count >= value; }

private:
    int count;
};

}  // namespace TovariUtilities
