/*
 * Shows the hero's praise words and its blinking. Praise sets the text and starts Flip, which
 * places and tilts the word's parent on screen, then leaves the rest to PopInAndFade. Blinking is
 * a second routine that switches the alpha of the hero's sprites. Each routine has its own handle,
 * so restarting one leaves the other running, while Init stops both.
 */
#include "game/world/PlayerEffector.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PopInAndFade.h"
#include "toolkit/Easing.h"
#include "toolkit/ParticleManager.h"

using engine::Vector3;
using TovariUtilities::Easing;

void PlayerEffector::Start() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!playerTransform) playerTransform = &transform();
}

// The lookup is repeated while no camera is known, so one that appears after Start is still found.
// The result can be null.
engine::Camera* PlayerEffector::Camera() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    return mainCamera.Get();
}

void PlayerEffector::Init() {
    StopAllRoutines();
    if (auto* text = praiseText.Get()) text->gameObject().SetActive(false);
    // A blink cut short must not leave the hero invisible.
    if (isFlashAnimationPlaying) SetVisibleAlpha(1);
    isFlashAnimationPlaying = false;
}

Vector3 PlayerEffector::PraiseWorldPoint(Vector3 heroPosition) {
    // A hero at x = 2 gets its word at x = -3, one at x = -2 at x = 3; exactly 0 counts as the
    // right half.
    const float side = heroPosition.x < 0 ? PraiseSide : -PraiseSide;
    return heroPosition + Vector3{side, PraiseHeight, 0};
}

void PlayerEffector::Praise(const std::string& message) {
    if (auto* particles = TovariUtilities::ParticleManager::Instance()) {
        particles->PlayOneShot("PraiseEff", transform().position(), transform());
    }
    auto* text = praiseText.Get();
    if (!text) return;
    text->SetText(message);
    text->gameObject().SetActive(true);
    // A new word replaces one still on screen.
    StopRoutine(flipRoutine);
    flipRoutine = StartRoutine(Flip(engine::Random::Range(0, 2) == 0 ? PraiseAngle : -PraiseAngle));
}

engine::Routine PlayerEffector::Flip(float angle) {
    engine::Ref<TovariUtilities::AbstractCanvasText> word = praiseText;
    auto* text = word.Get();
    if (!text) co_return;
    auto& own = text->transform();
    own.SetLocalScale(Vector3::zero());
    // The parent carries the place and the tilt, the text its own scale and spin, so the two can
    // change independently. Without a camera the parent keeps its old place but is still tilted.
    if (auto* parent = own.parent()) {
        const Vector3 hero = playerTransform ? playerTransform->position() : transform().position();
        if (auto* camera = Camera()) parent->SetPosition(camera->WorldToScreenPoint(PraiseWorldPoint(hero)));
        parent->SetRotation(engine::Quaternion::Euler(0, 0, angle));
    }
    // With a PraiseAngle of 30 this is 360 degrees, a whole turn that looks the same as no turn
    // against the parent.
    own.SetLocalRotation(engine::Quaternion::Euler(0, 0, 12 * angle));
    text->SetAlpha(1);

    co_await PopInAndFade(word, angle);
}

void PlayerEffector::PlayFlashingAnimation() {
    if (!gameObject().activeInHierarchy()) return;
    // Two blinks at once would switch the same sprites against each other, so a new hit ends the
    // running one and the full time starts again.
    StopRoutine(flashRoutine);
    isFlashAnimationPlaying = true;
    flashRoutine = StartRoutine(Flashing());
}

engine::Routine PlayerEffector::Flashing() {
    // Counted in frames: the blink's rhythm rests on the game's fixed 60 frames per second.
    bool visible = true;
    int framesSinceSwitch = 0;
    for (float elapsed = 0; elapsed < FlashSeconds; elapsed += engine::Time::deltaTime()) {
        // The count is tested before it is raised, so with FramesPerBlink at 5 the switch comes
        // every sixth frame, or every 0.1 s at 60 frames per second.
        if (framesSinceSwitch > FramesPerBlink) {
            visible = !visible;
            SetVisibleAlpha(visible ? 1.0f : 0.0f);
            framesSinceSwitch = 0;
        }
        ++framesSinceSwitch;
        co_await engine::NextFrame();
    }
    SetVisibleAlpha(1);
    isFlashAnimationPlaying = false;
}

void PlayerEffector::SetVisibleAlpha(float alpha) {
    // Only alpha is written, so each sprite keeps its tint.
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->color.a = alpha;
    }
}
