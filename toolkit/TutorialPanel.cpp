#include "toolkit/TutorialPanel.h"

#include "engine/math/Mathf.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

void TutorialPanel::Start() {
    Panel::Start();
    StartRoutine(TutorialAnimation());
}

void TutorialPanel::Activate() {
    Panel::Activate();
    StartRoutine(TutorialAnimation());
}

engine::Routine TapTutorialPanel::TutorialAnimation() {
    while (true) {
        // Named, not a temporary in the co_await: GCC 12 destroys such a temporary's captures twice.
        auto cycle = ZubUtilities::FloatLerp(speed, [this](float t) {
            auto* finger = fingerImage.Get();
            if (!finger) return;
            const float scale = 1 + (1.2f - 1) * engine::Mathf::Clamp01(curve.Evaluate(t));
            finger->transform().SetLocalScale({scale, scale, scale});
        });
        co_await cycle;
    }
}

void SwipeTutorialPanel::Activate() {
    auto* finger = fingerImage.Get();
    auto* start = startPoint.Get();
    if (finger && start && finger->rectTransform())
        finger->rectTransform()->SetAnchoredPosition(start->anchoredPosition());
    TutorialPanel::Activate();
}

engine::Routine SwipeTutorialPanel::TutorialAnimation() {
    while (true) {
        auto cycle = ZubUtilities::FloatLerp(speed, [this](float t) {
            auto* finger = fingerImage.Get();
            auto* start = startPoint.Get();
            auto* end = endPoint.Get();
            if (!finger || !start || !end || !finger->rectTransform()) return;
            const engine::Vector2 from = start->anchoredPosition();
            const engine::Vector2 to = end->anchoredPosition();
            finger->rectTransform()->SetAnchoredPosition(from + (to - from) * curve.Evaluate(t));
        });
        co_await cycle;
    }
}

}  // namespace TovariUtilities
