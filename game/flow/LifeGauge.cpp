/*
 * Keeps a row of hearts at the hero's place on the screen and shows the lives left in it. Start
 * finds the camera and hero, and LateUpdate moves the row after them. DecreasingLife expects the
 * game state's LifePoint to be lowered already and chains the blinking, the redraw and the hiding
 * through callbacks, which hold a Ref because the gauge may be gone by then.
 */
#include "game/flow/LifeGauge.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/world/GameManager.h"
#include "game/world/TagName.h"
#include "toolkit/ZubUtilities.h"

void LifeGauge::Start() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!playerTransform) {
        if (auto* hero = engine::FindWithTag(TagName::Player)) playerTransform = hero->transform();
    }
}

void LifeGauge::LateUpdate() {
    auto* camera = mainCamera.Get();
    auto* hero = playerTransform.Get();
    if (!camera || !hero) return;
    const auto screen = camera->WorldToScreenPoint(hero->position() + offset);
    transform().SetPosition({screen.x, screen.y, 0});
}

void LifeGauge::Init() {
    UpdateGauge(GameManager::Instance().LifePoint);
    StopAllRoutines();
}

void LifeGauge::UpdateGauge(int lifePoint) {
    for (std::size_t i = 0; i < heartImages.size(); ++i) {
        auto* heart = heartImages[i].Get();
        if (!heart) continue;
        // Heart i stands for life i + 1: with 2 lives, hearts 0 and 1 show and heart 2 is hidden.
        heart->gameObject().SetActive(static_cast<int>(i) < lifePoint);
        heart->SetAlpha(1);
    }
}

void LifeGauge::DecreasingLife() {
    StopAllRoutines();
    const int lifePoint = GameManager::Instance().LifePoint;
    // Brings the lost heart back for its blinking. Going from 3 lives to 2, three hearts show and
    // the one at index 2 blinks.
    UpdateGauge(lifePoint + 1);
    if (lifePoint < 0 || lifePoint >= static_cast<int>(heartImages.size())) return;
    engine::Ref<LifeGauge> self(this);
    StartRoutine(FlashingAnimation(heartImages[static_cast<std::size_t>(lifePoint)], 1, 5, [self] {
        auto* gauge = self.Get();
        if (!gauge) return;
        gauge->UpdateGauge(GameManager::Instance().LifePoint);
        TovariUtilities::ZubUtilities::Delay(
            1,
            [self] {
                if (auto* live = self.Get()) live->gameObject().SetActive(false);
            },
            *gauge);
    }));
}

engine::Routine LifeGauge::FlashingAnimation(engine::Ref<TovariUtilities::CanvasImage> image, float duration,
                                             int intervalFrameCount, std::function<void()> callback) {
    int frameCount = 0;
    bool isVisible = true;
    // The lambda may refer to this routine's locals because the lerp is awaited inside the same
    // frame. With an interval of 5 the first switch comes on the seventh call, later ones every
    // sixth.
    auto flash = TovariUtilities::ZubUtilities::FloatLerp(duration, [&](float) {
        if (frameCount > intervalFrameCount) {
            if (auto* heart = image.Get()) heart->SetAlpha(isVisible ? 0.0f : 1.0f);
            isVisible = !isVisible;
            frameCount = 0;
        }
        ++frameCount;
    });
    co_await flash;
    // The blinking can stop on an invisible phase, so the image is made opaque before the
    // callback.
    if (auto* heart = image.Get()) heart->SetAlpha(1);
    if (callback) callback();
}
