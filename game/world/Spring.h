// Spring: launches the hero on contact. Reflect mirrors the hero's motion about the spring's up axis,
// SpeedUp shoots it along that axis, Start pulls it into the spring and out faster and faster.
#pragma once

#include "game/world/Obstacle.h"
#include "game/world/SpringType.h"

class Spring : public Obstacle {
public:
    SpringType type = SpringType::Reflect;
    float power = 80;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
