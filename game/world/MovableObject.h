// MovableObject: moves its object between two points, once or looping. The path is taken in the
// parent's space when the object is enabled, so it goes along when its stage part is placed.
#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MovableObject : public engine::Behaviour {
public:
    engine::Ease ease = engine::Ease::Linear;
    bool isLoop = true;
    engine::LoopType loopType = engine::LoopType::Yoyo;
    float speed = 10;  // world units per second
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Tween tween;

protected:
    void OnEnable() override;
    void OnDisable() override { tween.Kill(); }
};
