/*
 * Repeats a finger stroke from startPoint to endPoint, each followed by a half-second fade. The
 * endless routine starts on enabling and is stopped on disabling, so showing the object again
 * begins a new stroke.
 */
#include "game/flow/LineTutorial.h"

#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

void LineTutorial::OnEnable() { StartRoutine(Animate()); }

void LineTutorial::OnDisable() { StopAllRoutines(); }

engine::Routine LineTutorial::Animate() {
    for (;;) {
        // The last fade left the finger transparent.
        if (auto* finger = image.Get()) finger->SetAlpha(1);
        auto stroke = TovariUtilities::ZubUtilities::FloatLerp(speed, [this](float t) {
            auto* finger = image.Get();
            auto* from = startPoint.Get();
            auto* to = endPoint.Get();
            auto* rect = finger ? finger->rectTransform() : nullptr;
            if (!rect || !from || !to) return;
            // Both ends are read on every step, so the stroke follows points that move meanwhile.
            const auto a = from->anchoredPosition();
            rect->SetAnchoredPosition(a + (to->anchoredPosition() - a) * curve.Evaluate(t));
        });
        co_await stroke;
        auto fade = TovariUtilities::ZubUtilities::FloatLerp(0.5f, [this](float t) {
            if (auto* finger = image.Get()) finger->SetAlpha(1 - TovariUtilities::Easing::OutQuad(t));
        });
        co_await fade;
    }
}
