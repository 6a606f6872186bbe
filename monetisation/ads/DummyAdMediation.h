// DummyAdMediation and DummyAds: the ads of development builds set up for them. Every ad loads at once, and
// an interstitial or rewarded video is a full-screen panel labelled with its kind and closed with a button,
// so the game's flows around ads can be played without an ad network.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "monetisation/ads/AdMediation.h"

namespace engine {
class Text;
}

namespace VirovIvevez {

// The full-screen view, on the root of the dummy view's template.
class DummyAds : public engine::Behaviour {
public:
    enum class AdType : int { Interstitial = 0, Rewarded = 1 };

    void Awake() override;  // the view survives scene loads

    // Labels the view "Dummy {0} Ad" with the kind's name and shows it.
    void Show(AdType kind);
    void Hide();
    void Hide(AdType kind);  // only when that kind is on screen
    // The close button's action: the ad manager's HideRewardBasedVideo or HideInterstitial.
    void OnClickCloseButton();

    AdType Type() const { return type; }

private:
    engine::Text* Label();

    engine::Ref<engine::Text> _label;  // "Background/SafeAreaBounds/Title"
    AdType type = AdType::Interstitial;
};

class DummyAdMediation : public AdMediation {
public:
    // Keeps the view and hides it. The type is Dummy; the platform the running one.
    explicit DummyAdMediation(DummyAds& view);

    const char* ClassName() const override { return "DummyAdMediation"; }

    void LoadBanner(AdPosition position) override;
    void HideBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void HideInterstitial(float delay) override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;
    void HideRewardedAd(float delay, const AdReward& reward) override;

private:
    // Runs the action after the delay (scaled seconds) on the main-thread queue's component.
    void After(float delay, std::function<void()> action);

    engine::Ref<DummyAds> dummy;
    // Pending closes hold it weakly, so one that falls due after this record is gone does nothing.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace VirovIvevez
