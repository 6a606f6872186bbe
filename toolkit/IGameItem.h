// The game's items as the toolkit counts them.
#pragma once

#include <string>

namespace TovariUtilities {

enum class ItemType : int { VirtualCoin = 0, Skin = 1 };

class IGameItem {
public:
    virtual ~IGameItem() = default;
    virtual ItemType Type() const = 0;
    virtual const std::string& ID() const = 0;
    virtual int Count() const = 0;
    virtual void Earn(int count) = 0;
    // Whether count can be paid; what is paid is the caller's business.
    virtual bool Spend(int count) = 0;
};

}  // namespace TovariUtilities
