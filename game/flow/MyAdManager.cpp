#include "game/flow/MyAdManager.h"

bool MyAdManager::IsRewardVideoLoaded() const { return scripted.rewardVideoLoaded; }

bool MyAdManager::ShouldGameOverInterstitial() const { return false; }

void MyAdManager::ShowGameOverInterstitial() { ++scripted.gameOverInterstitialRequests; }

void MyAdManager::ShowStageClearInterstitial() { ++scripted.stageClearInterstitialRequests; }

void MyAdManager::ShowRewardVideo(Action onSuccess, Action onFailure) {
    ++scripted.rewardVideoRequests;
    if (scripted.rewardVideoLoaded && scripted.rewardSucceeds) {
        if (onSuccess) onSuccess();
    } else if (onFailure) {
        onFailure();
    }
}
