// Balloon: a solid balloon the hero bounces off, away from its centre and mostly upward when the
// hero comes down on it from well above. It wobbles with a scale punch on each bounce.
#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/world/Obstacle.h"

class Balloon : public Obstacle {
public:
    static constexpr float BouncePower = 100;

    engine::Vector3 defaultScale = engine::Vector3::one();  // taken when created
    engine::Tween tween;

    void Init() override;

protected:
    void Awake() override { defaultScale = transform().localScale(); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
