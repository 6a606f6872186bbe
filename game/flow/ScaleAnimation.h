// ScaleAnimation: a decoration that swells and shrinks for ever, from its first enable on.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class ScaleAnimation : public engine::Behaviour {
public:
    // Scene data.
    engine::AnimationCurve curve = [] {  // up and back
        auto upAndBack = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);
        upAndBack.AddKey(1, 0);
        return upAndBack;
    }();
    float duration = 1;  // seconds of scaled time per cycle
    engine::Vector3 minScale{1, 1, 1};
    engine::Vector3 maxScale{1.2f, 1.2f, 1.2f};

protected:
    void OnEnable() override;

private:
    engine::Routine Animate();
};
