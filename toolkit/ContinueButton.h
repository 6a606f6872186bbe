// ContinueButton: the button of the continue offer. While it counts down, a gauge empties over
// timeLimit seconds of scaled time and the button pulses; beside it a decline button.
#pragma once

#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/CanvasImage.h"

namespace TovariUtilities {

class ContinueButton : public CanvasButton {
public:
    using Action = std::function<void()>;

    // Scene data.
    int timeLimit = 5;  // seconds
    engine::Ref<CanvasImage> timeLimitGauge;
    engine::Ref<CanvasButton> noThanksButton;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // the pulse, over 0..1

    // Restarts the countdown; the decline button then calls only onNoThanks. At the time limit:
    // onEndCountDown, then the button's object is deactivated.
    void StartCountDown(Action onEndCountDown, Action onNoThanks);
    // Ends a countdown without calling either callback; deactivates the button's object.
    void StopCountDown();
    bool IsCountingDown() const { return countDownRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineHandle countDownRoutine;
};

}  // namespace TovariUtilities
