// MyCoin: the coin item. Spend only answers whether there is enough: nothing in the game spends coins.
#pragma once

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
    void Earn(int value) override { count += value; }
    bool Spend(int value) override { return count >= value; }

private:
    int count;
};

}  // namespace TovariUtilities
