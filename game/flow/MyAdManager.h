// MyAdManager: the game's rules over advertising, as the screens and the loop call them. Until the ad
// manager is in the game, no rewarded video is ever loaded, interstitials show nothing and a reward
// request fails at once. Tests script the reward side through `scripted`.
#pragma once

#include <functional>

#include "toolkit/Singleton.h"

class MyAdManager : public TovariUtilities::Singleton<MyAdManager> {
public:
    using Action = std::function<void()>;

    bool IsRewardVideoLoaded() const;
    bool CanShowRewardAd() const { return IsRewardVideoLoaded(); }
    bool ShouldGameOverInterstitial() const;
    void ShowGameOverInterstitial();
    void ShowStageClearInterstitial();
    // Calls exactly one of the two (when given): onSuccess for a reward, onFailure otherwise.
    void ShowRewardVideo(Action onSuccess, Action onFailure);

    // What stands in for an ad network: tests set it, the game leaves the defaults.
    struct Scripted {
        bool rewardVideoLoaded = false;
        bool rewardSucceeds = false;
        int gameOverInterstitialRequests = 0;
        int stageClearInterstitialRequests = 0;
        int rewardVideoRequests = 0;
    } scripted;

private:
    friend class TovariUtilities::Singleton<MyAdManager>;
    MyAdManager() = default;
};
