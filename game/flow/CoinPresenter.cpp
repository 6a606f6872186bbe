/*
 * Credits coins to the user data and plays their arrival separately, as routines that never change
 * the saved total. Both entry points start one staggered icon routine per coin and one counter
 * routine, then credit the coins. An icon routine borrows an image from the pool, moves it with
 * Move and hands it back at its end. Start must run before a presentation, since it sets the scale
 * of the pop distance.
 */
#include "game/flow/CoinPresenter.h"

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "toolkit/Easing.h"
#include "toolkit/MyUserDataManager.h"

using engine::Vector2;
using engine::Vector3;
using TovariUtilities::CanvasImage;
using TovariUtilities::Easing;
using TovariUtilities::MyUserDataManager;

void CoinPresenter::Start() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    auto* camera = mainCamera.Get();
    if (camera && camera->orthographicSize > 0 && screenWidth > 0) {
        // The pop distance is given on a 1080-pixel-wide screen; icons move in screen pixels here, so
        // it is scaled by this screen's width over 1080.
        const float rightEdge = camera->ViewportToWorldPoint({1, 0, 1}).x;
        // Twice rightEdge is the view's world width when the camera is centred on x 0, and
        // orthographicSize is half the view's height, so the first factor is twice the aspect
        // ratio. On a 1080 by 1920 screen with size 5, rightEdge is 2.8125, the rate 1.125 and the
        // pop 168.75 pixels.
        screenSizeRate = rightEdge * 2 / camera->orthographicSize * (screenWidth / ReferenceWidth);
    } else {
        screenSizeRate = screenWidth / ReferenceWidth;
    }
    // The counter starts at the saved count (the user data has loaded it by the first frame).
    shownCoinNum = SavedCoinNum();
    if (auto* text = coinNumText.Get()) text->SetText(std::to_string(shownCoinNum));
}

void CoinPresenter::Init() {
    // Routines stop before the icons go back, so none keeps moving an image the pool has taken
    // back. A stopped routine never reaches its own ReturnIcon, which is why the pool has to
    // collect the icons here.
    StopAllRoutines();
    if (auto* pool = coinImagePool.Get()) pool->ReturnAllInstance();
}

int CoinPresenter::SavedCoinNum() const {
    auto* userData = MyUserDataManager::Instance();
    return userData ? userData->CurrentCoinNum() : 0;
}

void CoinPresenter::PresentCoin(int coinNum, Vector3 origin, float popingDuration, float earnDuration) {
    for (int i = 0; i < coinNum; ++i) {
        StartRoutine(Delayed(i * IconInterval, EarnCoinAnimation(origin, popingDuration, earnDuration)));
    }
    // Read before EarnCoin adds the coins; read after it, the counter would end coinNum too high.
    // With 20 saved, 5 coins and durations of 0.5 and 0.5, counting from 20 to 25 starts at 0.75 s
    // and ends at about 1.25 s, while at normal time scale the first icon lands at about 1 s and
    // the last at about 1.4 s.
    const int start = SavedCoinNum();
    StartRoutine(CountUpAfter(popingDuration + earnDuration - CountUpLead, start, start + coinNum,
                              coinNum * IconInterval));
    if (auto* userData = MyUserDataManager::Instance()) userData->EarnCoin(coinNum);
}

void CoinPresenter::PlayShortAnimation(int coinNum, Vector3 origin, float popingDuration) {
    for (int i = 0; i < coinNum; ++i) {
        StartRoutine(Delayed(i * IconInterval, EarnCoinShortAnimation(origin, popingDuration)));
    }
    const int start = SavedCoinNum();
    StartRoutine(CountUpAfter(popingDuration, start, start + coinNum, ShortCountUpSeconds));
    if (auto* userData = MyUserDataManager::Instance()) userData->EarnCoin(coinNum);
}

engine::Routine CoinPresenter::Delayed(float realSeconds, engine::Routine routine) {
    if (realSeconds > 0) co_await engine::RealSeconds(realSeconds);
    co_await routine;
}

engine::Routine CoinPresenter::CountUpAfter(float realSeconds, int start, int end, float duration) {
    if (realSeconds > 0) co_await engine::RealSeconds(realSeconds);
    co_await CountUpText(start, end, duration);
}

engine::Routine CoinPresenter::CountUpText(int start, int end, float duration) {
    // No time to count over (no coins): the end at once, never a division by zero.
    if (!(duration > 0)) {
        SetNum(end);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < duration) {
        // The cast drops the fraction: going from 10 to 15 over 0.5 s, the counter shows 12 at
        // 0.25 s. The exact end is therefore written after the loop.
        SetNum(static_cast<int>(engine::Mathf::LerpUnclamped(static_cast<float>(start),
                                                             static_cast<float>(end), elapsed / duration)));
        co_await engine::NextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
    }
    SetNum(end);
}

Vector3 CoinPresenter::PopDirection(Vector2 random) {
    const Vector3 direction{random.x, random.y, 0};
    // normalized() of a zero vector is zero: the icon would not pop at all.
    return direction.magnitude() > 1e-5f ? direction.normalized() : Vector3::up();
}

CanvasImage* CoinPresenter::TakeIcon() {
    auto* pool = coinImagePool.Get();
    return pool ? pool->GetInstance() : nullptr;
}

void CoinPresenter::ReturnIcon(engine::Ref<CanvasImage> icon) {
    if (auto* pool = coinImagePool.Get()) pool->ReturnInstance(icon);
}

namespace {
// Moves the icon from one screen point to another over seconds of scaled time, eased.
engine::Routine Move(engine::Ref<CanvasImage> icon, Vector3 from, Vector3 to, float seconds,
                     float (*ease)(float)) {
    float elapsed = 0;
    // With seconds at 0 or less the loop is skipped, so nothing is divided by zero and the icon
    // goes straight to its end point.
    while (elapsed < seconds) {
        // Looked up again after each wait, because the image may be destroyed between frames.
        auto* image = icon.Get();
        if (!image) co_return;
        image->transform().SetPosition(
            Vector3::LerpUnclamped(from, to, engine::Mathf::Clamp01(ease(elapsed / seconds))));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (auto* image = icon.Get())
        image->transform().SetPosition(Vector3::LerpUnclamped(from, to, engine::Mathf::Clamp01(ease(1))));
}
}  // namespace

engine::Routine CoinPresenter::EarnCoinAnimation(Vector3 origin, float popingDuration, float earnDuration) {
    engine::Ref<CanvasImage> icon = TakeIcon();
    if (!icon) co_return;
    // A reused icon may still be almost transparent from the fade in EarnCoinShortAnimation, which
    // returns it without restoring the alpha.
    icon->SetAlpha(1);
    icon->transform().SetPosition(origin);
    const Vector2 random{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.0f, 1.0f)};
    // The direction is subtracted, so a draw of (0, 1) sends the icon 150 times screenSizeRate
    // pixels towards lower y.
    const Vector3 midway = origin - PopDirection(random) * (screenSizeRate * PopDistance);
    co_await Move(icon, origin, midway, popingDuration, &Easing::OutQuad);
    // Read after the pop, so the counter's position at that moment is the goal. Without a counter
    // the icon rests at midway for earnDuration and is then returned.
    const Vector3 target = coinNumTextPos ? coinNumTextPos->position() : midway;
    co_await Move(icon, midway, target, earnDuration, &Easing::OutCubic);
    ReturnIcon(icon);
}

engine::Routine CoinPresenter::EarnCoinShortAnimation(Vector3 origin, float popingDuration) {
    engine::Ref<CanvasImage> icon = TakeIcon();
    if (!icon) co_return;
    icon->SetAlpha(1);
    auto* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    // The pick-up point is in world space but icons are placed in screen pixels. With no camera
    // the point is used unconverted.
    const Vector3 start = camera ? camera->WorldToScreenPoint(origin) : origin;
    icon->transform().SetPosition(start);
    const Vector3 midway = start + Vector3::up() * (screenSizeRate * PopDistance);
    co_await Move(icon, start, midway, popingDuration, &Easing::OutQuad);
    float elapsed = 0;
    while (elapsed < ShortFadeSeconds) {
        if (auto* image = icon.Get()) image->SetAlpha(1 - elapsed / ShortFadeSeconds);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    ReturnIcon(icon);
}

void CoinPresenter::SetNum(int value) {
    shownCoinNum = value;
    if (auto* text = coinNumText.Get()) text->SetText(std::to_string(value));
}
