// VelocityLimitter: caps a body's speed at maxPower, and holds it still for a moment after it lands
// on top of a block.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RigidBody2D;
}

class VelocityLimitter : public engine::Behaviour {
public:
    float maxPower = 20;

protected:
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine Hold(float seconds);
    engine::RigidBody2D* Body();
    engine::Ref<engine::RigidBody2D> body;
};
