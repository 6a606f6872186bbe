// DeadLine: marks the line under the view that the hero dies falling through (the hero's body
// watches for leaving it downward). On its first frame it stands at the bottom centre of the main
// camera's view, unless a DeadLineFollower on the same object keeps it under the view instead.
#pragma once

#include "engine/core/Behaviour.h"

class DeadLine : public engine::Behaviour {
protected:
    void Start() override;
};
