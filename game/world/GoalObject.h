// GoalObject: the goal at the top of a stage. It starts as a trigger only; its solid collider is
// switched on later by its own contact rules, and off again here at every game set-up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"

class GoalObject : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider2D> trigger;
    engine::Ref<engine::BoxCollider2D> col;

    void Init();
};
