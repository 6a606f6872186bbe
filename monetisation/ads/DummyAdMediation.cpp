/*
 * Plays ads without a network: a load succeeds at once, a show puts up the full-screen view, and a
 * hide takes it down after a delay. The close button only calls the ad manager; an ad ends in
 * HideInterstitial or HideRewardedAd, which clear the shown flag, hide the view and emit the
 * closing events. The view is held by a reference that may be empty, and the events are sent even
 * then.
 */
#include "monetisation/ads/DummyAdMediation.h"

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ComponentExtensions.h"
#include "framework/MainThreadActionContainer.h"
#include "monetisation/ads/AdManager.h"

namespace VirovIvevez {

namespace {

const char* NameOf(DummyAds::AdType kind) {
    switch (kind) {
        case DummyAds::AdType::Interstitial: return "Interstitial";
        case DummyAds::AdType::Rewarded: return "Rewarded";
    }
    return "Unknown";
}

}  // namespace

void DummyAds::Awake() { engine::KeepAcrossSceneLoads(gameObject()); }

// Looked up on first use and then kept. When it is null, Show still brings up the ad and only
// leaves the title as it was.
engine::Text* DummyAds::Label() {
    if (!_label) {
        if (auto* title = gameObject().Find("Background/SafeAreaBounds/Title"))
            _label = title->GetComponent<engine::Text>();
    }
    return _label.Get();
}

// The kind is stored because the close button and Hide(kind) both decide by it. For Rewarded the
// title reads "Dummy Rewarded Ad".
void DummyAds::Show(AdType kind) {
    type = kind;
    if (auto* label = Label())
        label->SetText(fmt::format("Dummy {0} Ad", NameOf(kind)));
    else
        engine::Log::Warning("DummyAds: the view has no title at Background/SafeAreaBounds/Title");
    gameObject().SetActive(true);
}

void DummyAds::Hide() { gameObject().SetActive(false); }

// A delayed close of one kind must not take down an ad of the other kind that has come up
// meanwhile.
void DummyAds::Hide(AdType kind) {
    if (type == kind) Hide();
}

void DummyAds::OnClickCloseButton() {
    switch (type) {
        case AdType::Rewarded: AdManager::Instance().HideRewardBasedVideo(); break;
        case AdType::Interstitial: AdManager::Instance().HideInterstitial(); break;
    }
}

DummyAdMediation::DummyAdMediation(DummyAds& view)
    : AdMediation(AdMediationType::Dummy, engine::Application::platform()), dummy(view) {
    view.Hide();
}

// The actions passed in capture a raw this, so the check is made when the action runs, not when it
// is scheduled. The weak pointer does not keep the mediation alive.
void DummyAdMediation::After(float delay, std::function<void()> action) {
    // The ad manager may drop this mediation while a close is pending: the action then does nothing.
    auto run = [alive = std::weak_ptr<int>(lifetime), action = std::move(action)] {
        if (!alive.expired()) action();
    };
    if (auto* queue = MainThreadActionContainer::Instance()) {
        ComponentExtensions::DoAfterSeconds(*queue, delay, std::move(run));
        return;
    }
    engine::Log::Warning("DummyAdMediation: no main-thread queue to wait on; closing the ad at once");
    // Runs before After returns, so here the closing events reach listeners while the hide call is
    // still in progress.
    run();
}

void DummyAdMediation::LoadBanner(AdPosition /*position*/) {
    IsBannerLoaded = true;
    EmitBannerLoadedEvent(BannerId);
}

void DummyAdMediation::HideBanner() { IsBannerLoaded = false; }

// The flag is set before the event, so a listener that shows the ad straight away finds it loaded,
// and the show's reset of the flag is not overwritten.
void DummyAdMediation::LoadInterstitial() {
    isInterstitialLoaded = true;
    EmitInterstitialLoadedEvent(InterstitialId);
}

void DummyAdMediation::ShowInterstitial() {
    if (auto* view = dummy.Get()) view->Show(DummyAds::AdType::Interstitial);
    isInterstitialLoaded = false;
    IsInterstitialShown = true;
    EmitInterstitialShownEvent(InterstitialId);
}

void DummyAdMediation::HideInterstitial(float delay) {
    After(delay, [this] {
        IsInterstitialShown = false;
        if (auto* view = dummy.Get()) view->Hide(DummyAds::AdType::Interstitial);
        EmitInterstitialHiddenEvent(InterstitialId);
    });
}

void DummyAdMediation::LoadRewardedAd() {
    isRewardedAdLoaded = true;
    EmitRewardedAdLoadedEvent(RewardedVideoId);
}

void DummyAdMediation::ShowRewardedAd() {
    if (auto* view = dummy.Get()) view->Show(DummyAds::AdType::Rewarded);
    isRewardedAdLoaded = false;
    IsRewardedAdShown = true;
    EmitRewardedAdShownEvent(RewardedVideoId);
}

// The reward is copied, since the caller's reference may be gone after the delay. It is announced
// before the hidden event, so listeners already know of it when the ad closes.
void DummyAdMediation::HideRewardedAd(float delay, const AdReward& reward) {
    After(delay, [this, reward] {
        IsRewardedAdShown = false;
        if (auto* view = dummy.Get()) view->Hide(DummyAds::AdType::Rewarded);
        EmitRewardedAdReceivedRewardEvent(RewardedVideoId, reward);
        EmitRewardedAdHiddenEvent(RewardedVideoId);
    });
}

}  // namespace VirovIvevez
