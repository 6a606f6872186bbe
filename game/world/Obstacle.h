// Obstacle: a stage object inside a stage part. The part calls Init at every game set-up so the
// object returns to its starting state; each kind of object overrides it.
#pragma once

#include "engine/core/Behaviour.h"

class Obstacle : public engine::Behaviour {
public:
    virtual void Init() {}
};
