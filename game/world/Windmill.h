// Windmill: a spinning cross. Touching it flings the hero upward, a little to one side, at no less
// than a minimum speed, and makes it spin fast for a second.
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/world/Obstacle.h"

class Windmill : public Obstacle {
public:
    static constexpr float DefaultSpeed = 120;  // degrees per second
    static constexpr float MinimumFlingSpeed = 80;
    static constexpr float HitSpeed = 1200;

    float speed = DefaultSpeed;

    void Init() override;

protected:
    void Awake() override { defaultRotation = transform().localRotation(); }
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Quaternion defaultRotation = engine::Quaternion::identity();
};
