// Propeller: shoots the hero along its up axis. Its arrow keeps gliding up and fading to show the way.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Obstacle.h"

class Propeller : public Obstacle {
public:
    static constexpr float ShootSpeed = 150;

    engine::Ref<engine::SpriteRenderer> arrowSprite;

    void Init() override;

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine ArrowLoop();
};
