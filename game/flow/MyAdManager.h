// MyAdManager: the game's own rules over the framework's ad manager: when a full-screen interstitial may
// follow a game over or a stage clear, how one is shown (the game falls silent meanwhile), and the
// rewarded-video wrapper of the screens' offers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/Singleton.h"

class MyAdManager : public TovariUtilities::Singleton<MyAdManager> {
public:
    using Action = std::function<void()>;

    // The ad keys under which the ad manager keeps this game's conditions to show.
    static constexpr std::string_view GameOverKey = "GameOver";
    static constexpr std::string_view StageClearKey = "StageClear";

    // Sets this game's two conditions on the ad manager and forgets the interstitials in flight (with the
    // silence they held). The constructor does it; whoever replaces the ad manager (a test starting from
    // a fresh one) does it again.
    void AttachAdManager();
    // The stage-clear interstitial waits this many seconds after the last one (25 unless set).
    void SetClearAdCondition(float seconds);

    bool CanShowRewardAd() const;
    bool IsRewardVideoLoaded() const;
    // No continue used in this level, past level 3, the key's condition holds and an interstitial is
    // loaded, tested in that order.
    bool ShouldShowInterstitial(const std::string& key) const;
    bool ShouldGameOverInterstitial() const;
    bool ShouldStageClearInterstitial() const;
    // Shows the key's interstitial when its condition holds, silencing the game until the ad has closed,
    // failed or been refused.
    void ShowInterstitial(const std::string& key);
    void ShowGameOverInterstitial();
    void ShowStageClearInterstitial();
    // Calls at most one of the two (when given): onSuccess for a reward, onFailure for a failure or refusal.
    void ShowRewardVideo(Action onSuccess, Action onFailure);

private:
    friend class TovariUtilities::Singleton<MyAdManager>;
    MyAdManager();
};
