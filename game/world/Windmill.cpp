/*
 * Spins the windmill and throws the hero upward on contact, speeding up the spin for one second.
 */
#include "game/world/Windmill.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "toolkit/AudioManager.h"
#include "toolkit/ZubUtilities.h"

void Windmill::Init() {
    speed = DefaultSpeed;
    transform().SetLocalRotation(defaultRotation);
}

void Windmill::Update() { transform().Rotate({0, 0, speed * engine::Time::deltaTime()}); }

void Windmill::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(TagName::Player)) return;
    auto* hero = other.gameObject().GetComponent<PlayerFacade>();
    if (!hero) return;
    auto* body = hero->Physics();
    const float flingSpeed = std::max(body->Velocity().magnitude(), MinimumFlingSpeed);
    // Gives x between -1 and 1; with y at 1, the throw leans at most 45 degrees to either side.
    const float x = engine::Random::Range(-4.0f, 4.0f) * 0.25f;
    body->SetVelocity(engine::Vector3{x, 1, 0}.normalized() * flingSpeed);
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Spin", 0.5f);
    speed = HitSpeed;
    // A second hit within the second must cancel the first hit's pending slow-down, or that would
    // end the new fast spin too early.
    StopAllRoutines();
    TovariUtilities::ZubUtilities::Delay(
        1, [this] { speed = DefaultSpeed; }, *this);
}
