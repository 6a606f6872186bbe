// Star: the pick-up that turns the hero giant; it sparkles until taken.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/Obstacle.h"

class Star : public Obstacle {
public:
    float speed = 15;
    engine::Ref<engine::ParticleSystem> particle;
    bool isTracking = false;
    engine::Vector3 initialPos;  // local, taken when created

    void Init() override;

protected:
    void Awake() override { initialPos = transform().localPosition(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
