/*
 * Runs the countdown as one routine that drives the gauge and the pulse. The decline button is
 * shown and hidden along with this object. Both ways of ending clear the handle and deactivate the
 * object.
 */
#include "toolkit/ContinueButton.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

void ContinueButton::OnEnable() {
    CanvasButton::OnEnable();
    if (auto* decline = noThanksButton.Get()) decline->gameObject().SetActive(true);
}

void ContinueButton::OnDisable() {
    if (auto* decline = noThanksButton.Get()) decline->gameObject().SetActive(false);
    CanvasButton::OnDisable();
}

void ContinueButton::StartCountDown(Action onEndCountDown, Action onNoThanks) {
    if (countDownRoutine) StopRoutine(countDownRoutine);
    countDownRoutine = {};
    if (auto* decline = noThanksButton.Get()) {
        // Callbacks of an earlier countdown would otherwise still fire on a tap.
        decline->OnClick().RemoveAllListeners();
        decline->OnClick().AddListener([onNoThanks] {
            if (onNoThanks) onNoThanks();
        });
    }
    auto countDown = ZubUtilities::FloatLerp(static_cast<float>(timeLimit), [this](float t) {
        if (auto* gauge = timeLimitGauge.Get(); gauge && gauge->Image()) gauge->Image()->SetFillAmount(1 - t);
        // The fraction runs 0 to 1 in every fifth of the time: t = 0.5 gives 2.5 - 2 = 0.5, and
        // the default curve then yields a scale of 1.05.
        const float pulse = t / 0.2f - std::floor(t / 0.2f);  // five pulses over the countdown
        const float scale = 1 + (1.1f - 1) * engine::Mathf::Clamp01(curve.Evaluate(pulse));
        transform().SetLocalScale({scale, scale, scale});
    });
    countDown.OnCompleted([this, onEndCountDown] {
        // Cleared before the callback, which therefore already sees IsCountingDown() as false.
        countDownRoutine = {};
        if (onEndCountDown) onEndCountDown();
        gameObject().SetActive(false);
    });
    countDownRoutine = StartRoutine(countDown);
}

void ContinueButton::StopCountDown() {
    if (countDownRoutine) StopRoutine(countDownRoutine);
    countDownRoutine = {};
    gameObject().SetActive(false);
}

}  // namespace TovariUtilities
