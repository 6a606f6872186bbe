/*
 * Limits the body's speed at each physics step and stops it briefly on a block.
 */
#include "game/world/VelocityLimitter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/world/TagName.h"

engine::RigidBody2D* VelocityLimitter::Body() {
    if (!body) body = GetComponent<engine::RigidBody2D>();
    return body.Get();
}

void VelocityLimitter::FixedUpdate() {
    auto* rigid = Body();
    if (!rigid) return;
    const auto v = rigid->velocity();
    // Scaling the unit vector keeps the direction: with a limit of 20, (30, 40) becomes (12, 16).
    if (v.magnitude() > maxPower) rigid->SetVelocity(v.normalized() * maxPower);
}

void VelocityLimitter::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!gameObject().activeInHierarchy() || !collision.gameObject().CompareTag(TagName::Block)) return;
    // A normal pointing down by at least 0.3 tells this contact from one at the block's side.
    if (collision.contactCount() > 0 && collision.GetContact(0).normal.y <= -0.3f) StartRoutine(Hold(0.3f));
}

engine::Routine VelocityLimitter::Hold(float seconds) {
    float elapsed = 0;
    while (elapsed < seconds) {
        // Set again every frame, since gravity or a push would otherwise move the body during the
        // hold.
        if (auto* rigid = Body()) rigid->SetVelocity({0, 0});
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}
