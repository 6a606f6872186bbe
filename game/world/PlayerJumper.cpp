/*
 * Drives the hero with a curve-shaped velocity from a per-frame routine and ties the invincible
 * flag to that routine. Jump replaces the running push and raises the flag. The flag drops when
 * Push runs out, in CancelJump, or in Update once the routine has been stopped elsewhere.
 */
#include "game/world/PlayerJumper.h"

#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"

void PlayerJumper::Jump(engine::Vector3 direction, float pushTime) {
    // Must come before the flag is raised, because cancelling clears it.
    CancelJump();
    owner()->IsInvincible = true;
    push = StartRoutine(Push(direction, pushTime));
}

void PlayerJumper::CancelJump() {
    StopRoutine(push);
    push = {};
    if (owner()) owner()->IsInvincible = false;
}

void PlayerJumper::Update() {
    // Anyone may stop this component's routines; a push that no longer runs never leaves the hero
    // invincible.
    if (owner() && owner()->IsInvincible && !push.IsRunning()) owner()->IsInvincible = false;
}

engine::Routine PlayerJumper::Push(engine::Vector3 direction, float pushTime) {
    float elapsed = 0;
    while (elapsed < pushTime) {
        // With pushTime 0.3 and 0.15 elapsed, progress is 0.5. A pushTime of zero skips the loop,
        // so nothing is divided by it.
        const float progress = elapsed / pushTime;
        const engine::Vector3 velocity = direction * (jumpPower * jumpCurve.Evaluate(progress));
        auto* hero = owner();
        auto* physics = hero ? hero->Physics() : nullptr;
        if (!physics) co_return;  // the hero was taken apart mid-push
        physics->SetVelocity(velocity);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (auto* hero = owner()) hero->IsInvincible = false;
}
