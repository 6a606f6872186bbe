// CoinPresenter: credits coins and shows them arriving on the game screen.
//
// For now it does the least the user data manager relies on: PresentCoin credits the coins at once and
// Init has nothing to stop. The fly-in icons, their pool and the counting-up counter come with the
// coin presentation of the game screens.
#pragma once

#include "engine/core/Behaviour.h"
#include "toolkit/ICoinPresenter.h"

class CoinPresenter : public engine::Behaviour, public TovariUtilities::ICoinPresenter {
public:
    void Init() override;
    void PresentCoin(int coinNum, engine::Vector3 origin, float popingDuration, float earnDuration) override;
    // The short pop of coins picked up in the stage, from a world point: credited at once for now.
    void PlayShortAnimation(int coinNum, engine::Vector3 origin, float popingDuration);
};
