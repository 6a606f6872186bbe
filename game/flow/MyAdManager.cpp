#include "game/flow/MyAdManager.h"

#include <memory>
#include <utility>

#include "framework/Calculator.h"
#include "game/world/GameManager.h"
#include "monetisation/ads/AdManager.h"
#include "services/conditions/ConditionFactory.h"
#include "toolkit/AudioManager.h"

using VirovIvevez::AdManager;
using VirovIvevez::Calculator;
namespace Conditions = VirovIvevez::Conditions;

namespace {

constexpr float OpenSeconds = 30;
constexpr float GameOverSeconds = 30;
constexpr float StageClearSeconds = 25;

Conditions::ConditionPtr SinceOpenAndLastInterstitial(float sinceLastSeconds) {
    using Factory = Conditions::ConditionFactory;
    constexpr auto greater = Calculator::CompareOperation::Greater;
    return Factory::All(Factory::IntervalFromOpen(OpenSeconds, greater),
                        Factory::IntervalFromLastInterstitialAd(sinceLastSeconds, greater));
}

// Interstitials on their way or on screen. The game is silent while there is one: counted, so that an
// ad ending while another is already on its way does not bring the sound back under it.
int adsSilencing = 0;

// Through the live audio manager's transient mute, if there is one: the ad may outlast the scene that
// asked for it, and a new scene's manager starts unmuted.
void UpdateAdMute() {
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->SetTransientMute(adsSilencing > 0);
}

}  // namespace

MyAdManager::MyAdManager() { AttachAdManager(); }

void MyAdManager::AttachAdManager() {
    // A replaced ad manager never reports the shows it had in flight.
    if (adsSilencing > 0) {
        adsSilencing = 0;
        UpdateAdMute();
    }
    auto& ads = AdManager::Instance();
    ads.SetConditionToShow(std::string(GameOverKey), SinceOpenAndLastInterstitial(GameOverSeconds));
    ads.SetConditionToShow(std::string(StageClearKey), SinceOpenAndLastInterstitial(StageClearSeconds));
}

void MyAdManager::SetClearAdCondition(float seconds) {
    AdManager::Instance().SetConditionToShow(std::string(StageClearKey),
                                             SinceOpenAndLastInterstitial(seconds));
}

bool MyAdManager::CanShowRewardAd() const { return AdManager::Instance().IsRewardBasedVideoLoaded(); }

bool MyAdManager::IsRewardVideoLoaded() const { return AdManager::Instance().IsRewardBasedVideoLoaded(); }

bool MyAdManager::ShouldShowInterstitial(const std::string& key) const {
    const auto& state = GameManager::Instance();
    if (state.ContinueCount > 0) return false;
    if (state.CurrentLevel <= 3) return false;
    const auto& ads = AdManager::Instance();
    return ads.ShouldShowAd(key) && ads.IsInterstitialLoaded();
}

bool MyAdManager::ShouldGameOverInterstitial() const {
    return ShouldShowInterstitial(std::string(GameOverKey));
}

bool MyAdManager::ShouldStageClearInterstitial() const {
    return ShouldShowInterstitial(std::string(StageClearKey));
}

void MyAdManager::ShowInterstitial(const std::string& key) {
    auto& ads = AdManager::Instance();
    if (!ads.ShouldShowAd(key)) return;
    // Silenced through the transient mute, never the player's saved setting: a program killed while the
    // ad is up must start again with its sound. Every outcome (closed, failed, refused) ends it once.
    ++adsSilencing;
    UpdateAdMute();
    auto ended = std::make_shared<bool>(false);
    auto end = [ended] {
        if (*ended) return;
        *ended = true;
        --adsSilencing;
        UpdateAdMute();
    };
    ads.ShowInterstitialWithKey(key, end, [end](VirovIvevez::Error) { end(); });
}

void MyAdManager::ShowGameOverInterstitial() { ShowInterstitial(std::string(GameOverKey)); }

void MyAdManager::ShowStageClearInterstitial() { ShowInterstitial(std::string(StageClearKey)); }

void MyAdManager::ShowRewardVideo(Action onSuccess, Action onFailure) {
    AdManager::Instance().ShowRewardBasedVideo(
        [onSuccess = std::move(onSuccess)](const VirovIvevez::AdReward&) {
            if (onSuccess) onSuccess();
        },
        [onFailure = std::move(onFailure)](VirovIvevez::Error) {
            if (onFailure) onFailure();
        });
}
