/*
 * Play takes the next record from the manager, sets the title, rewires the button and hands the
 * clip to the video player. The clip's start comes back to OnVideoStarted, which reports the
 * impression, and a tap comes to OnClick, which opens the store link. The callbacks carry their
 * own copies of the record, so they report the game they were made for. In the editor both only
 * log the address they would have used.
 */
#include "monetisation/crosspromotion/CrossPromotionAdPlayer.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "monetisation/crosspromotion/CrossPromotionAdManager.h"
#include "monetisation/crosspromotion/UIVideoPlayer.h"
#include "platform/http/HttpClient.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"

namespace VirovIvevez {

using engine::Log;
using TrackingType = CrossPromotionAdSetting::TrackingTypeEnum;

namespace {
// An answer is logged, but only its start: it comes from outside and may be long.
constexpr std::size_t loggedAnswerBytes = 200;
}  // namespace

CrossPromotionAdPlayer* CrossPromotionAdPlayer::Build(engine::Transform* parent) {
    // Looked up first so that the template is registered once, however many players are built. The
    // result is null if the object cannot be made or lacks this component.
    if (!engine::Templates::Find(TemplatePath)) RegisterCrossPromotionAdPlayerTemplate();
    auto* object = engine::Instantiate(TemplatePath, parent);
    return object ? object->GetComponent<CrossPromotionAdPlayer>() : nullptr;
}

// The parts are found by path, so these strings must match the names in the template. A part that
// is not found leaves its Ref unset, and the later code skips it.
void CrossPromotionAdPlayer::Awake() {
    if (auto* object = gameObject().Find("SafeArea/CrossPromotionAdButton"))
        button = object->GetComponent<engine::Button>();
    if (auto* object = gameObject().Find("SafeArea/CrossPromotionAdButton/Middle/CrossPromotionAd"))
        videoPlayer = object->GetComponent<UIVideoPlayer>();
    if (auto* object = gameObject().Find("SafeArea/CrossPromotionAdButton/Bottom/TitleLabel"))
        titleLabel = object->GetComponent<engine::Text>();
    group = GetComponent<engine::CanvasGroup>();
}

void CrossPromotionAdPlayer::Start() {
    if (playOnStart) Play();
}

void CrossPromotionAdPlayer::Show() {
    gameObject().SetActive(true);
    if (auto* fader = group.Get()) {
        fader->alpha = 1;
        fader->interactable = true;
        fader->blocksRaycasts = true;
    }
}

// Only the canvas group is changed. The object stays active, and a player without a group is not
// hidden at all.
void CrossPromotionAdPlayer::Hide() {
    if (auto* fader = group.Get()) {
        fader->alpha = 0;
        fader->interactable = false;
        fader->blocksRaycasts = false;
    }
}

void CrossPromotionAdPlayer::Play() {
    Show();
    auto& manager = CrossPromotionAdManager::Instance();
    const CrossPromotionAdSetting* next = manager.GetNextAvailableCrossPromotionAdSetting();
    if (!next) {
        Log::Warning("no cross-promotion-ad available");
        // What the last game left behind is cleared too: Current becomes empty, no address remains
        // and the clip stops, so its picture does not play on unseen.
        current.reset();
        clickAddress.clear();
        if (auto* video = videoPlayer.Get()) video->Stop();
        Hide();
        return;
    }
    // Copied, because the manager's pointer goes stale when its list is reloaded.
    current = *next;
    const CrossPromotionAdSetting& setting = *current;
    if (auto* title = titleLabel.Get()) title->SetText(setting.AppTitleText);

    std::string clickLink, impressionLink;
    // A type outside the enum matches no case and leaves both links empty: the clip still plays,
    // but a tap does nothing and no impression is sent.
    switch (setting.TrackingType) {
        case TrackingType::Adjust:
            clickLink = setting.AdjustClickLink;
            impressionLink = setting.AdjustImpressionLink;
            break;
        case TrackingType::Tenjin:
            clickLink = setting.AndroidClickLink;
            impressionLink = setting.AndroidImpressionLink;
            break;
    }

    clickAddress.clear();
    if (auto* tap = button.Get()) {
        // Listeners add up, so without this a tap after three Plays would open three games. It
        // also runs when the new game has no click link, which leaves the button without an action
        // rather than with the previous game's.
        tap->onClick.RemoveAllListeners();
        if (!clickLink.empty()) {
            // Built now: it carries the advertising id known at this moment.
            clickAddress = manager.BuildLink(clickLink, setting.TrackingType);
            tap->onClick.AddListener([this, setting, address = clickAddress] { OnClick(setting, address); });
        }
    }
    // The impression depends on the clip: with no video player, or if another Play comes before
    // the clip has started, OnVideoStarted does not run for this game.
    if (auto* video = videoPlayer.Get()) {
        video->Play(setting.VideoClip,
                    [this, setting, impressionLink] { OnVideoStarted(setting, impressionLink); });
    }
}

void CrossPromotionAdPlayer::OnVideoStarted(const CrossPromotionAdSetting& setting,
                                            const std::string& impressionLink) {
    Log::Info("cross-promotion-ad for {} shown", setting.AppTitleText);
    // Without an impression link the analytics event is skipped along with the request.
    if (impressionLink.empty()) return;
    // Built at the clip's start rather than in Play, so an advertising id that arrived while the
    // clip was being prepared is included. The click address may then still carry an empty one.
    const std::string address =
        CrossPromotionAdManager::Instance().BuildLink(impressionLink, setting.TrackingType);
    if (engine::Application::isEditor()) {
        Log::Info("skipped sending request for {}", address);
        return;
    }
    StartRoutine(ReportAnswer(platform::http::HttpClient::Get(address)));
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartCrossPromotionAdKey, setting.AppIdentifier,
                                           setting.VideoClip.name);
}

// The request is taken by value so that the coroutine's frame shares ownership of it across the
// waits; a reference to the caller's temporary would dangle after the first one. The result is
// read only once the request is done, and the answer is logged without being acted on.
engine::Routine CrossPromotionAdPlayer::ReportAnswer(std::shared_ptr<const platform::http::Request> request) {
    while (!request->IsDone()) co_await engine::NextFrame();
    const auto& result = request->Result();
    if (result.isNetworkError)
        Log::Warning("Error While Sending: {}", result.error);
    else
        Log::Info("Received: {}", result.text.substr(0, loggedAnswerBytes));
}

// Added as a listener only when the click link is not empty, so the address always has something
// to open.
void CrossPromotionAdPlayer::OnClick(const CrossPromotionAdSetting& setting, const std::string& address) {
    Log::Info("cross-promotion-ad for {} clicked", setting.AppTitleText);
    if (engine::Application::isEditor()) {
        Log::Info("skipped sending request for {}", address);
        return;
    }
    engine::Application::OpenURL(address);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickCrossPromotionAdKey, setting.AppIdentifier,
                                           setting.VideoClip.name);
}

}  // namespace VirovIvevez
