#include "game/world/GiantCollider.h"

#include "engine/animation/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "game/world/ISlowMotion.h"
#include "game/world/MovableObject.h"
#include "game/world/TagName.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/ParticleManager.h"

void GiantCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    auto& object = other.gameObject();
    if (object.CompareTag(TagName::Windmill) || object.CompareTag(TagName::Needle) ||
        object.CompareTag(TagName::Balloon) || object.CompareTag(TagName::Juzi)) {
        object.SetActive(false);
        if (auto* particles = TovariUtilities::ParticleManager::Instance()) {
            particles->PlayOneShot("DeadEff", object.transform().position());
        }
        return;
    }
    if (object.CompareTag(TagName::Block)) {
        auto* body = object.GetComponent<engine::RigidBody2D>();
        if (!body) body = &object.AddComponent<engine::RigidBody2D>();
        other.SetEnabled(false);
        // A gliding block (a saucer) stops gliding, or its path would pull it back into the way.
        if (auto* mover = object.GetComponent<MovableObject>()) mover->SetEnabled(false);
        body->SetMass(0.1f);
        body->SetGravityScale(0);
        const auto block = object.transform().position();
        const auto hero = transform().position();
        engine::Vector3 away{block.x - hero.x, 10, block.z - hero.z};
        away = away.normalized();
        body->AddForce(engine::Vector2{away.x, away.y} * 20, engine::ForceMode2D::Impulse);
        body->AddTorque(20, engine::ForceMode2D::Impulse);
        StartRoutine(HitStopAfter(0.1f));
    }
}

engine::Routine GiantCollider::HitStopAfter(float realSeconds) {
    co_await engine::RealSeconds(realSeconds);
    HitStop();
}

void GiantCollider::HitStop() {
    if (isHitStopping) return;
    StartRoutine(HitStopRoutine());
}

engine::Routine GiantCollider::HitStopRoutine() {
    isHitStopping = true;
    engine::Time::SetTimeScale(0);
    if (auto* camera = engine::Camera::main()) {
        // Unscaled, or the shake would stand still for the whole stop.
        engine::Tween::Shake(camera->transform(), 0.2f, 10, 1000, 90, false, true).SetUpdate(true);
    }
    TovariUtilities::MyVibrationManager::Instance().Vibrate(TovariUtilities::VibrationType::ImpactHeavy);
    co_await engine::RealSeconds(0.2f);
    // Normal speed, unless a stroke is still held: then its slow motion. The scale found at the start
    // is no guide: the finger may have lifted during the stop.
    auto* slow = engine::FindObjectOfType<ISlowMotion>();
    engine::Time::SetTimeScale(slow && slow->IsSlow() ? slow->SlowTimeScale() : 1.0f);
    isHitStopping = false;
}
