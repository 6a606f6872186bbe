/*
 * Snaps the hero onto the propeller and launches it along the local up axis, while a separate
 * endless routine animates the arrow. The arrow loop starts with each enabling and doesn't affect
 * the launch.
 */
#include "game/world/Propeller.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/SpriteRendererExtensions.h"
#include "game/world/TagName.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

void Propeller::Init() { gameObject().SetActive(true); }

void Propeller::OnEnable() { StartRoutine(ArrowLoop()); }

engine::Routine Propeller::ArrowLoop() {
    for (;;) {
        // Named: GCC 12 mishandles the captures of a temporary awaited in place.
        auto glide = TovariUtilities::ZubUtilities::ScalableFloatLerp(0.9f, [this](float progress) {
            // Fetched at every step, so the loop outlasts a missing arrow.
            auto* arrow = arrowSprite.Get();
            if (!arrow) return;
            auto position = arrow->transform().localPosition();
            position.y = engine::Mathf::Lerp(5, 7, progress);
            arrow->transform().SetLocalPosition(position);
            // Halfway through, the arrow is at y 6 with alpha 0.75, as the fade is quadratic.
            SpriteRendererExtensions::SetAlpha(*arrow, 1 - TovariUtilities::Easing::InQuad(progress));
        });
        co_await glide;
        co_await engine::Seconds(0.1f);
    }
}

void Propeller::OnTriggerEnter2D(engine::Collider2D& other) {
    // Searched on the collider's own object, so the hero's child colliders don't launch it.
    auto* body = other.gameObject().GetComponent<PlayerPhysics>();
    if (!other.CompareTag(TagName::Player) || !body) return;
    auto position = transform().position();
    // Keeps the hero's own depth; only x and y snap.
    position.z = body->transform().position().z;
    body->transform().SetPosition(position);
    body->SetVelocity(transform().up() * ShootSpeed);
}
