// IGameItem: a thing the player can own in the game (coins, skins), as the shop and the analytics
// count it. The toolkit has its own coin item interface; this one adds the full id of grouped items.
#pragma once

#include <string>

enum class GameItemType { Coin = 0, Skin = 1 };

class IGameItem {
public:
    virtual ~IGameItem() = default;
    virtual GameItemType Type() const = 0;
    virtual const std::string& ID() const = 0;
    virtual const std::string& FullID() const = 0;
    virtual int Count() const = 0;
    virtual void Earn(int count) = 0;
    // Whether count could be paid.
    virtual bool Spend(int count) = 0;
};
