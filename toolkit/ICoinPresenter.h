// ICoinPresenter: what the user data manager asks of the game's coin presentation. The game's
// CoinPresenter component implements it; the toolkit holds it through this interface so it needs no
// game headers.
#pragma once

#include "engine/math/Vector3.h"

namespace TovariUtilities {

class ICoinPresenter {
public:
    virtual ~ICoinPresenter() = default;
    // Stops every presentation in flight (called at each game set-up).
    virtual void Init() = 0;
    // Credits coinNum coins (through MyUserDataManager::EarnCoin) and shows them flying in from origin,
    // a screen point: popingDuration seconds out, earnDuration seconds to the counter.
    virtual void PresentCoin(int coinNum, engine::Vector3 origin, float popingDuration,
                             float earnDuration) = 0;
};

}  // namespace TovariUtilities
