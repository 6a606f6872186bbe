// LineTutorial: a finger that draws a stroke across the screen and fades, over and over while shown.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/CanvasImage.h"

class LineTutorial : public engine::Behaviour {
public:
    // Scene data.
    float speed = 1;  // seconds of scaled time per stroke
    engine::Ref<TovariUtilities::CanvasImage> image;
    engine::Ref<engine::RectTransform> startPoint;  // anchored positions of the stroke's ends
    engine::Ref<engine::RectTransform> endPoint;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Animate();
};
