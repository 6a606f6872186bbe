#include "game/flow/MyAdManager.h"

#include <string>

#include "monetisation/ads/AdManager.h"

bool MyAdManager::IsRewardVideoLoaded() const {
    return scripted.rewardVideoLoaded || VirovIvevez::AdManager::Instance().IsRewardBasedVideoLoaded();
}

bool MyAdManager::ShouldGameOverInterstitial() const { return false; }

void MyAdManager::ShowGameOverInterstitial() { ++scripted.gameOverInterstitialRequests; }

void MyAdManager::ShowStageClearInterstitial() { ++scripted.stageClearInterstitialRequests; }

void MyAdManager::ShowRewardVideo(Action onSuccess, Action onFailure) {
    ++scripted.rewardVideoRequests;
    if (!scripted.rewardVideoLoaded) {
        // The ad manager's own video, when it has one; it reports a refusal as a failure.
        VirovIvevez::AdManager::Instance().ShowRewardBasedVideo(
            [onSuccess](const VirovIvevez::AdReward&) {
                if (onSuccess) onSuccess();
            },
            [onFailure](VirovIvevez::Error) {
                if (onFailure) onFailure();
            });
        return;
    }
    if (scripted.rewardSucceeds) {
        if (onSuccess) onSuccess();
    } else if (onFailure) {
        onFailure();
    }
}
