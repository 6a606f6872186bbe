// ObstacleCloud: a cloud the hero passes through once. A rising hero is slowed to a gentle drift, a
// falling one is lifted back up; the cloud then fades away.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Obstacle.h"

class ObstacleCloud : public Obstacle {
public:
    static constexpr float RisingSpeed = 20;
    static constexpr float LiftSpeed = 50;
    static constexpr float FadeSeconds = 0.5f;

    engine::Ref<engine::BoxCollider2D> boxCollider;      // taken when created
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // taken when created

    void Init() override;

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
