/*
 * Start finds the hero and the camera where the scene set none and builds the text style.
 * ShowPerfectText chooses a picture and starts ShowPicture, which waits, places the picture's
 * parent at the hero, plays the animation and then clears the showing state. One routine handle
 * and one current picture are kept, so the old routine is stopped before a new one starts.
 * ShowAddScoreText passes its text to the message displayer with the stored style, and does
 * nothing without a displayer.
 */
#include "game/world/Effector.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PopInAndFade.h"
#include "toolkit/Easing.h"
#include "toolkit/UIAnimation.h"

using engine::Vector3;
using TovariUtilities::CanvasImage;
using TovariUtilities::Easing;
using TovariUtilities::MessageDisplayer;

void Effector::Start() {
    SingletonComponent::Start();
    if (!player) player = engine::FindObjectOfType<PlayerFacade>(true);
    if (!mainCamera) mainCamera = engine::Camera::main();
    BuildScoreTextSettings();
}

void Effector::BuildScoreTextSettings() {
    auto* displayer = MessageDisplayer::Instance();
    scoreTextSettings = displayer ? displayer->DefaultCanvasFontSettings() : MessageDisplayer::FontSettings{};
    scoreTextSettings.color = engine::Color::white();
    scoreTextSettings.fontSize = 70;
    scoreTextSettings.anchor = 3;
    scoreTextSettings.showAnimationTime = 0.1f;
    scoreTextSettings.showAnimation = TovariUtilities::UIAnimationUtil::DefaultShowAnimation();
    scoreTextSettings.hideAnimationTime = 0.3f;
    // Fades out while it drifts up 100 pixels a second.
    scoreTextSettings.hideAnimation =
        TovariUtilities::UIAnimation([](TovariUtilities::UIParts& part, float t) {
            part.SetAlpha(1 - t);
            part.transform().SetPosition(part.transform().position() +
                                         Vector3{0, 100 * engine::Time::unscaledDeltaTime(), 0});
        });
}

void Effector::ShowPerfectText(int combo) {
    // A combo beyond the scene's list of pictures is dropped too, and a picture already in play
    // carries on.
    if (combo < 1 || combo > 3 || combo > static_cast<int>(perfectMessageImages.size())) return;
    isShowPerfectText = true;
    if (auto* showing = currentShowImage.Get()) {
        // A stopped routine never reaches its own ending, so the old picture is hidden here and
        // its alpha put back to 1 for its next showing.
        StopRoutine(pictureRoutine);
        showing->gameObject().SetActive(false);
        showing->SetAlpha(1);
    }
    currentShowImage = perfectMessageImages[static_cast<std::size_t>(combo - 1)];
    const float angle = engine::Random::Range(0, 2) == 0 ? PictureAngle : -PictureAngle;
    pictureRoutine = StartRoutine(ShowPicture(currentShowImage, angle));
}

engine::Routine Effector::ShowPicture(engine::Ref<CanvasImage> picture, float angle) {
    // The wait comes before the hero's position is read, so the picture shows where the hero is
    // after the delay.
    co_await engine::Seconds(PictureDelay);
    auto* image = picture.Get();
    if (!image) co_return;
    image->transform().SetLocalScale(Vector3::zero());
    if (auto* parent = image->transform().parent()) {
        auto* hero = player.Get();
        auto* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
        if (hero && camera) parent->SetPosition(camera->WorldToScreenPoint(hero->transform().position()));
        parent->SetRotation(engine::Quaternion::Euler(0, 0, angle));
    }
    // 12 times 30 is 360 degrees, a whole turn, so with PictureAngle the picture starts in line
    // with its tilted parent.
    image->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 12 * angle));
    image->gameObject().SetActive(true);
    co_await PopInAndFade(picture, angle);
    currentShowImage.Reset();
    isShowPerfectText = false;
}

void Effector::ShowAddScoreText(int score) {
    auto* displayer = MessageDisplayer::Instance();
    if (!displayer) return;
    const engine::Vector2 at = scoreTextPosition ? scoreTextPosition->anchoredPosition() : engine::Vector2{};
    // Not "+" + std::to_string(score): GCC 12 reports a false -Wrestrict overlap in it.
    displayer->ShowMessage(fmt::format("+{}", score), at, scoreTextSettings);
}
