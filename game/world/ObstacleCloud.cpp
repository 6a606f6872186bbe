/*
 * Gives the hero a single push per game: the first touch replaces the body's velocity, turns the
 * box off and fades the sprite, and Init makes the cloud solid to triggers and visible again.
 */
#include "game/world/ObstacleCloud.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/SpriteRendererExtensions.h"
#include "game/world/TagName.h"
#include "toolkit/AudioManager.h"
#include "toolkit/Easing.h"
#include "toolkit/ParticleManager.h"
#include "toolkit/ZubUtilities.h"

void ObstacleCloud::Awake() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void ObstacleCloud::Init() {
    if (auto* box = boxCollider.Get()) box->SetEnabled(true);
    if (auto* sprite = spriteRenderer.Get()) SpriteRendererExtensions::SetAlpha(*sprite, 1);
    StopAllRoutines();
}

void ObstacleCloud::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(TagName::Player)) return;
    auto* body = other.gameObject().GetComponent<PlayerPhysics>();
    if (!body) return;
    const engine::Vector3 velocity = body->Velocity();
    // A rising hero keeps its direction and only the speed is replaced: (3, 4) becomes (0.6, 0.8)
    // times RisingSpeed. With level or falling movement the sideways part is dropped and the push
    // goes straight up.
    body->SetVelocity(velocity.y > 0 ? velocity.normalized() * RisingSpeed
                                     : engine::Vector3::up() * LiftSpeed);
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Cloud", 0.75f);
    if (auto* particles = TovariUtilities::ParticleManager::Instance())
        particles->PlayOneShot("CloudHitEff", transform().position());
    // Turned off at once and not after the fade, so a hero coming back while the cloud is still
    // visible is not pushed again.
    if (auto* box = boxCollider.Get()) box->SetEnabled(false);
    TovariUtilities::ZubUtilities::FloatLerp(
        FadeSeconds,
        [this](float progress) {
            if (auto* sprite = spriteRenderer.Get())
                SpriteRendererExtensions::SetAlpha(*sprite, 1 - TovariUtilities::Easing::OutQuad(progress));
        },
        *this);
}
