// PlayerPhysics: the hero's body and its contact rules by tag. The game loop listens to the events:
// OnHitDeadLine is a fall, OnHitNeedle a needle death, OnHitGoal (raised by the goal) the clear.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/world/ActorBehaviour.h"

namespace engine {
class RigidBody2D;
class Transform;
}  // namespace engine

class PlayerFacade;

class PlayerPhysics : public ActorPhysics<PlayerFacade> {
public:
    static constexpr float normalMass = 10;

    std::vector<std::function<void()>> OnHitDeadLine;
    std::vector<std::function<void(engine::Transform&)>> OnHitWall;
    std::vector<std::function<void()>> OnHitWindmill;
    std::vector<std::function<void(engine::Transform&)>> OnHitNeedle;
    std::vector<std::function<void()>> OnHitGoal;
    float oldVibrateTime = 0;

    engine::RigidBody2D* Body();
    engine::Vector3 Velocity();
    void SetVelocity(engine::Vector3 velocity);
    void EnablePhysics() override;
    void DisablePhysics() override;
    // Velocity zero, the haptic clock restarted and the normal mass (the giant launch raises it).
    void Init() override;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Feedback(float hapticGap);
    // A trigger's contacts reach this body from its own circle and from its child colliders (the
    // near-miss ring) alike: each trigger counts once, on the first enter and on the last exit.
    bool FirstEnter(const engine::Collider2D& other);
    bool LastExit(const engine::Collider2D& other);
    std::unordered_map<const engine::Collider2D*, int> triggerContacts;
    engine::Ref<engine::RigidBody2D> body;
};
