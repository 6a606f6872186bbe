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
    // speed when it is a positive number of seconds; else one warning, and speed becomes fallback.
    float CycleSeconds(float& speed, float fallback) const;
};

// The finger pulses: scale 1 to 1.2 by the curve, one cycle every `speed` seconds of scaled time. A speed
// that is not a positive number of seconds is replaced by the default, with one warning.
class TapTutorialPanel : public TutorialPanel {
public:
    static constexpr float DefaultSpeed = 3;
    engine::Ref<CanvasImage> fingerImage;
    float speed = DefaultSpeed;                                                    // seconds per cycle
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // over 0..1

protected:
    engine::Routine TutorialAnimation() override;
};

// The finger sweeps from startPoint to endPoint by the curve (not clamped), once every `speed` seconds
// (the default when it is not positive, as above).
class SwipeTutorialPanel : public TutorialPanel {
public:
    static constexpr float DefaultSpeed = 5;
    engine::Ref<CanvasImage> fingerImage;
    engine::Ref<engine::RectTransform> startPoint;
    engine::Ref<engine::RectTransform> endPoint;
    float speed = DefaultSpeed;                                                    // seconds per sweep
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // over 0..1

    // The finger starts at startPoint, then the panel shows.
    void Activate() override;

protected:
    engine::Routine TutorialAnimation() override;
};

}  // namespace TovariUtilities
