// Tutorial panels: panels that loop a finger animation while shown. The loop ends only when the
// panel's routines are stopped, which Activate and Deactivate do.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/Panel.h"

namespace TovariUtilities {

class TutorialPanel : public Panel {
public:
    void Activate() override;

protected:
    void Start() override;
    virtual engine::Routine TutorialAnimation() = 0;
};

// The finger pulses: scale 1 to 1.2 by the curve, one cycle every `speed` seconds of scaled time.
class TapTutorialPanel : public TutorialPanel {
public:
    engine::Ref<CanvasImage> fingerImage;
    float speed = 3;                                                               // seconds per cycle
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // over 0..1

protected:
    engine::Routine TutorialAnimation() override;
};

// The finger sweeps from startPoint to endPoint by the curve (not clamped), once every `speed` seconds.
class SwipeTutorialPanel : public TutorialPanel {
public:
    engine::Ref<CanvasImage> fingerImage;
    engine::Ref<engine::RectTransform> startPoint;
    engine::Ref<engine::RectTransform> endPoint;
    float speed = 5;                                                               // seconds per sweep
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // over 0..1

    // The finger starts at startPoint, then the panel shows.
    void Activate() override;

protected:
    engine::Routine TutorialAnimation() override;
};

}  // namespace TovariUtilities
