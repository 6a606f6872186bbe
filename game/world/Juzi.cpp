/*
 * The hero's first touch sets isRotate, which starts the spin in Update and also shuts out further
 * touches until Init clears it.
 */
#include "game/world/Juzi.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "toolkit/ParticleManager.h"

void Juzi::Update() {
    if (isRotate) transform().Rotate({0, 0, speed * engine::Time::deltaTime()});
}

void Juzi::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isRotate || !other.CompareTag(TagName::Player)) return;
    auto* body = other.gameObject().GetComponent<PlayerPhysics>();
    if (!body) return;
    isRotate = true;
    // Only the direction survives: a velocity of (3, 4) becomes (60, 80).
    body->SetVelocity(body->Velocity().normalized() * PushSpeed);
    auto& hero = body->transform();
    if (auto* particles = TovariUtilities::ParticleManager::Instance())
        particles->PlayOneShot("PraiseEff", hero.position(), hero);
    // A hero exactly level in x counts as on the left.
    speed = hero.position().x > transform().position().x ? SpinSpeed : -SpinSpeed;
}
