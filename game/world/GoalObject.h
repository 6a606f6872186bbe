// GoalObject: the goal at the top of a stage. The hero passing its trigger clears the stage; a second
// later its solid collider comes on, so the hero lands on it. Init (at every game set-up) makes it a
// trigger only again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"

class GoalObject : public engine::Behaviour {
public:
    static constexpr float SolidDelaySeconds = 1;  // scaled time

    engine::Ref<engine::BoxCollider2D> trigger;
    engine::Ref<engine::BoxCollider2D> col;

    void Init();

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
