/*
 * Runs the lesson as a chain of routines. Update waits for the hero's first jump and starts
 * FallCheckRoutine, which waits out the rise and the start of the fall, then hands over to
 * SwipeWaitRoutine; that one pauses the game, starts the pencil loop and tests for a line. Init
 * has to run first, and breaks the chain at whatever point it has reached. EndPause is the shared
 * way out of a pause.
 */
#include "game/flow/TutorialManager.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/GameManager.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "toolkit/Easing.h"
#include "toolkit/SwipeGetter.h"
#include "toolkit/ZubUtilities.h"

namespace {

float VerticalVelocity(const engine::Ref<PlayerFacade>& player) {
    auto* hero = player.Get();
    auto* body = hero ? hero->Physics() : nullptr;
    // A missing hero or body reads as 0, which is neither rising nor falling, so the waits on this
    // value simply go on.
    return body ? body->Velocity().y : 0;
}

}  // namespace

void TutorialManager::Init() {
    StopAllRoutines();
    // Stopping the routines can cut SwipeWaitRoutine off before its own EndPause, so the pause is
    // undone here.
    EndPause();
    IsTutorial = GameManager::Instance().CurrentLevel == 2;
    gameObject().SetActive(IsTutorial);
    if (auto* mask = maskImage.Get()) mask->SetActive(false);
    isTutorialStart = false;
    isInitialized = true;
}

void TutorialManager::Update() {
    if (!isInitialized || isTutorialStart) return;
    auto* hero = player.Get();
    if (!hero || hero->JumpCount != 1) return;
    // Set before the routine starts, so later frames with the same jump count do not start a
    // second one.
    isTutorialStart = true;
    StartRoutine(FallCheckRoutine());
}

engine::Routine TutorialManager::FallCheckRoutine() {
    // The rise is awaited first; otherwise a fall left over from before the bounce would pass for
    // the one after it.
    co_await engine::WaitUntil([this] { return VerticalVelocity(player) > 0; });
    co_await engine::WaitUntil([this] { return VerticalVelocity(player) < 0; });
    co_await engine::RealSeconds(0.25f);
    StartRoutine(SwipeWaitRoutine());
}

bool TutorialManager::LineUnderHero() const {
    auto* hero = player.Get();
    if (!hero) return false;
    // The circle starts 5 below the hero and sweeps 40 down: for a hero at y = 10 its centre goes
    // from 5 to -35. Only the first thing hit counts, so a line hidden under another collider does
    // not pass.
    const auto from = hero->transform().position() + engine::Vector3::down() * 5;
    const auto hit = engine::Physics2D::CircleCast({from.x, from.y}, 1.25f, {0, -1}, 40, ignorePlayerMask);
    return hit && hit.collider->gameObject().CompareTag(TagName::Line);
}

void TutorialManager::EndPause() {
    // Init calls this at every set-up; without a pause it must not touch the time scale or the
    // switch.
    if (!isPaused) return;
    isPaused = false;
    engine::Time::SetTimeScale(1);
    if (setCanSlow) setCanSlow(savedCanSlow);
}

engine::Routine TutorialManager::SwipeWaitRoutine() {
    engine::Time::SetTimeScale(PauseTimeScale);
    // The switch's value is read before it is turned off, so EndPause can put back an off as well
    // as an on.
    savedCanSlow = getCanSlow ? getCanSlow() : true;
    if (setCanSlow) setCanSlow(false);
    isPaused = true;
    if (auto* mask = maskImage.Get()) mask->SetActive(true);
    StartRoutine(SwipePencilAnimation());
    auto* swipe = TovariUtilities::SwipeGetter::Instance();
    for (;;) {
        // The line is tested after each touch end, so a stroke that misses leaves the pause on for
        // another try. Without a swipe getter the test runs every frame.
        if (swipe) {
            auto touch = TovariUtilities::ZubUtilities::WaitAction(swipe->onTouchEnd, nullptr);
            co_await touch;
        } else {
            co_await engine::NextFrame();
        }
        if (LineUnderHero()) break;
    }
    EndPause();
    if (auto* mask = maskImage.Get()) mask->SetActive(false);
}

engine::Routine TutorialManager::SwipePencilAnimation() {
    for (;;) {
        auto stroke = TovariUtilities::ZubUtilities::FloatLerp(
            2,
            [this](float t) {
                auto* pencil = pencilImage.Get();
                auto* from = startPoint.Get();
                auto* to = endPoint.Get();
                if (!pencil || !from || !to) return;
                const float progress = engine::Mathf::Clamp01(t);
                const auto a = from->position();
                const auto b = to->position();
                pencil->transform().SetPosition(a + (b - a) * progress);
                auto color = pencil->color;
                // InExpo stays near 0 for most of the stroke, so the pencil remains almost opaque
                // and fades out close to the end.
                color.a = 1 - TovariUtilities::Easing::InExpo(progress);
                pencil->color = color;
            },
            false);
        co_await stroke;
        // Half a second of real time between strokes, so the pause's slow time scale does not
        // stretch it.
        co_await engine::RealSeconds(0.5f);
    }
}
