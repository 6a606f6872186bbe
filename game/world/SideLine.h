// SideLine: a vertical springy line 2 × lineLength long that keeps to a target's height and wobbles
// when the hero touches it. Its rubber line sits on a child object, so it moves with this one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class RubberLine;

namespace engine {
class Transform;
}

class SideLine : public engine::Behaviour {
public:
    static constexpr float HitPower = 0.2f;

    engine::Ref<engine::Transform> target;
    engine::Ref<RubberLine> rubberLine;
    float lineLength = 2.5f;  // half the line

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
};
