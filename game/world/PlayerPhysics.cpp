/*
 * Wraps the hero's rigid body and turns physics contacts into events and feedback, chosen by the
 * other object's tag. Solid contacts go through OnCollisionEnter2D; triggers are first counted by
 * FirstEnter and LastExit, so that several colliders on the hero produce one enter and one exit.
 * Both enter paths end in Feedback, which plays the effect and the sound and limits the vibration.
 * Init must run before each new life, since it clears the counts and restarts the vibration clock.
 */
#include "game/world/PlayerPhysics.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/world/GameManager.h"
#include "game/world/PlayerFacade.h"
#include "game/world/TagName.h"
#include "toolkit/AudioManager.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/ParticleManager.h"

using engine::RigidbodyType2D;

engine::RigidBody2D* PlayerPhysics::Body() {
    // Looked up on first use and kept. The methods below use the result unchecked, so the object
    // must carry a RigidBody2D.
    if (!body) body = GetComponent<engine::RigidBody2D>();
    return body.Get();
}

engine::Vector3 PlayerPhysics::Velocity() {
    const auto v = Body()->velocity();
    return {v.x, v.y, 0};
}

void PlayerPhysics::SetVelocity(engine::Vector3 velocity) { Body()->SetVelocity({velocity.x, velocity.y}); }

void PlayerPhysics::EnablePhysics() {
    Body()->SetGravityScale(1);
    Body()->SetBodyType(RigidbodyType2D::Dynamic);
}

void PlayerPhysics::DisablePhysics() {
    Body()->SetBodyType(RigidbodyType2D::Kinematic);
    Body()->SetGravityScale(0);
    // A kinematic body ignores forces but still moves by its velocity, so the velocity has to be
    // cleared too.
    Body()->SetVelocity({0, 0});
}

void PlayerPhysics::Init() {
    Body()->SetVelocity({0, 0});
    oldVibrateTime = engine::Time::time();
    Body()->SetMass(normalMass);
    // A lost hero was hidden without its exits; an exit that finds no enter still counts.
    triggerContacts.clear();
}

// A missing key starts at zero, so the first enter gives 1 and returns true; a second collider
// gives 2 and returns false.
bool PlayerPhysics::FirstEnter(const engine::Collider2D& other) { return ++triggerContacts[&other] == 1; }

bool PlayerPhysics::LastExit(const engine::Collider2D& other) {
    auto found = triggerContacts.find(&other);
    if (found == triggerContacts.end()) return true;
    // After two enters, the first exit lowers the count to 1 and is swallowed; the second reaches
    // 0, removes the entry and counts.
    if (--found->second > 0) return false;
    triggerContacts.erase(found);
    return true;
}

void PlayerPhysics::Feedback(float hapticGap) {
    const auto position = transform().position();
    if (auto* particles = TovariUtilities::ParticleManager::Instance())
        particles->PlayOneShot("RippleEff", position);
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("Collision", 0.2f, 1);
    const float now = engine::Time::time();
    // Only the vibration is limited; particles and sound play on every call. Collisions (0.1 s)
    // and triggers (0.5 s) share this one clock, so either kind delays the other.
    if (now - oldVibrateTime > hapticGap) {
        oldVibrateTime = now;
        TovariUtilities::MyVibrationManager::Instance().Vibrate(TovariUtilities::VibrationType::ImpactLight);
    }
}

void PlayerPhysics::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (owner()->IsGiant()) return;
    auto& other = collision.gameObject();
    if (other.CompareTag(TagName::Line) || other.CompareTag(TagName::Finish)) return;
    if (other.CompareTag(TagName::Needle)) {
        if (!owner()->IsInvincible) {
            for (auto& listener : OnHitNeedle) listener(other.transform());
        }
        // A needle gives no ordinary feedback, whether or not the hero was invincible.
        return;
    }
    if (other.CompareTag(TagName::Wall)) {
        for (auto& listener : OnHitWall) listener(other.transform());
    }
    Feedback(0.1f);
}

void PlayerPhysics::OnTriggerEnter2D(engine::Collider2D& other) {
    // Counted before the state checks, so enters made outside the game or as a giant still balance
    // their exits.
    if (!FirstEnter(other)) return;
    if (GameManager::Instance().currentState != GameState::InGame || owner()->IsGiant()) return;
    auto& object = other.gameObject();
    // Any tagged trigger makes the body dynamic, even a line, star or finish, which return just
    // below without feedback.
    if (!object.CompareTag(TagName::Untagged)) EnablePhysics();
    if (object.CompareTag(TagName::Windmill)) {
        for (auto& listener : OnHitWindmill) listener();
    }
    if (object.CompareTag(TagName::Line) || object.CompareTag(TagName::Star) ||
        object.CompareTag(TagName::Finish)) {
        return;
    }
    if (object.CompareTag(TagName::Wall)) {
        for (auto& listener : OnHitWall) listener(object.transform());
    }
    Feedback(0.5f);
}

void PlayerPhysics::OnTriggerExit2D(engine::Collider2D& other) {
    // Runs before the tag check, so the counts of all triggers go down, not just those of the dead
    // line.
    if (!LastExit(other)) return;
    if (!other.CompareTag(TagName::DeadLine)) return;
    // Left at or under its height: the hero fell through it.
    if (!(other.transform().position().y < transform().position().y)) {
        for (auto& listener : OnHitDeadLine) listener();
    }
}
