// Juzi: a cross the hero may touch once per attempt. It sends the hero on at a fixed speed in the
// direction it was going, praises it, and spins away from the side it was hit on.
#pragma once

#include "game/world/Obstacle.h"

class Juzi : public Obstacle {
public:
    static constexpr float PushSpeed = 100;
    static constexpr float SpinSpeed = 1000;  // degrees per second

    bool isRotate = false;
    float speed = 0;

    void Init() override { isRotate = false; }

protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
