/*
 * Plays the looping finger hints of the tutorial panels. The base class starts the loop from Start
 * and from Activate, and each subclass supplies it as an endless coroutine that awaits one timed
 * lerp per cycle. The speed is checked anew before each cycle, and the references are looked up on
 * each step, so a changed speed counts from the next cycle and a missing object just skips the
 * step.
 */
#include "toolkit/TutorialPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

void TutorialPanel::Start() {
    Panel::Start();
    StartRoutine(TutorialAnimation());
}

void TutorialPanel::Activate() {
    // Has to come first: it stops the panel's routines and would end a loop started before it.
    Panel::Activate();
    StartRoutine(TutorialAnimation());
}

// A cycle of no length would end as it starts and the loop would start the next one at once, for ever.
float TutorialPanel::CycleSeconds(float& speed, float fallback) const {
    // Infinity passes the second test, so isfinite is needed to reject it; NaN fails both.
    if (std::isfinite(speed) && speed > 0) return speed;
    engine::Log::Warning("{}: the tutorial speed {} is not a positive number of seconds; using {}",
                         gameObject().name(), speed, fallback);
    // speed refers to the panel's own field, so the next cycle finds a valid value and does not
    // warn again.
    speed = fallback;
    return speed;
}

engine::Routine TapTutorialPanel::TutorialAnimation() {
    while (true) {
        // Named, not a temporary in the co_await: GCC 12 destroys such a temporary's captures twice.
        auto cycle = ZubUtilities::FloatLerp(CycleSeconds(speed, DefaultSpeed), [this](float t) {
            auto* finger = fingerImage.Get();
            if (!finger) return;
            // A curve value of 0.5 gives scale 1.1; an overshoot to 1.3 is clamped and gives 1.2.
            const float scale = 1 + (1.2f - 1) * engine::Mathf::Clamp01(curve.Evaluate(t));
            finger->transform().SetLocalScale({scale, scale, scale});
        });
        co_await cycle;
    }
}

void SwipeTutorialPanel::Activate() {
    auto* finger = fingerImage.Get();
    auto* start = startPoint.Get();
    // Done before the panel shows, so the finger does not appear where the last sweep left it.
    if (finger && start && finger->rectTransform())
        finger->rectTransform()->SetAnchoredPosition(start->anchoredPosition());
    TutorialPanel::Activate();
}

engine::Routine SwipeTutorialPanel::TutorialAnimation() {
    while (true) {
        auto cycle = ZubUtilities::FloatLerp(CycleSeconds(speed, DefaultSpeed), [this](float t) {
            auto* finger = fingerImage.Get();
            auto* start = startPoint.Get();
            auto* end = endPoint.Get();
            if (!finger || !start || !end || !finger->rectTransform()) return;
            const engine::Vector2 from = start->anchoredPosition();
            const engine::Vector2 to = end->anchoredPosition();
            // Not clamped: from x 0 to x 100, a curve value of 1.1 puts the finger at 110.
            finger->rectTransform()->SetAnchoredPosition(from + (to - from) * curve.Evaluate(t));
        });
        co_await cycle;
    }
}

}  // namespace TovariUtilities
