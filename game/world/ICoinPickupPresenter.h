// ICoinPickupPresenter: what the world's coins and near misses ask of the game's coin presentation: a
// coin picked up in play shown rising from a world point. The game's CoinPresenter implements it; the
// world finds it as a component through this interface, so it needs none of the screens' headers.
#pragma once

#include "engine/math/Vector3.h"

class ICoinPickupPresenter {
public:
    virtual ~ICoinPickupPresenter() = default;
    // Credits coinNum coins at once and shows them from origin, a world point, after popingDuration seconds.
    virtual void PlayShortAnimation(int coinNum, engine::Vector3 origin, float popingDuration) = 0;
};
