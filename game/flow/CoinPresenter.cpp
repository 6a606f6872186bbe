#include "game/flow/CoinPresenter.h"

#include "toolkit/MyUserDataManager.h"

void CoinPresenter::Init() {}

void CoinPresenter::PresentCoin(int coinNum, engine::Vector3 /*origin*/, float /*popingDuration*/,
                                float /*earnDuration*/) {
    // The coins count at the moment of the call; the animation would only show them.
    if (auto* userData = TovariUtilities::MyUserDataManager::Instance()) userData->EarnCoin(coinNum);
}

void CoinPresenter::PlayShortAnimation(int coinNum, engine::Vector3 /*origin*/, float /*popingDuration*/) {
    if (auto* userData = TovariUtilities::MyUserDataManager::Instance()) userData->EarnCoin(coinNum);
}
