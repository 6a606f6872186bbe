/*
 * Draws one star and turns its pointer events into events that carry its index. The star decides
 * nothing about the score: the dialog calls TurnOn or TurnOff, and isOn remembers the last call so
 * that only a change pops.
 */
#include "monetisation/rating/RateStar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace VirovIvevez {

float RateStar::PopScale(float seconds) {
    if (seconds >= PopSeconds) return 1.0f;
    // At 0.25 seconds this is 0.5, giving a scale of 1.025.
    const float fromMiddle = 1.0f - 2.0f * seconds;
    return 1.0f + 0.1f * fromMiddle * fromMiddle;
}

void RateStar::TurnOn(bool animate) {
    if (auto* shown = image.Get()) {
        shown->SetSprite(onSprite);
        shown->SetColor(onColor);
    }
    const bool wasOff = !isOn;
    isOn = true;
    // The dialog calls this for every lit star on each change; going from 2 to 4 pops only the
    // third and fourth.
    if (wasOff && animate && gameObject().activeInHierarchy()) popping = StartRoutine(Pop());
}

void RateStar::TurnOff() {
    StopRoutine(popping);
    // A pop stopped midway would otherwise leave the star enlarged.
    transform().SetLocalScale({1, 1, 1});
    if (auto* shown = image.Get()) {
        shown->SetSprite(offSprite);
        shown->SetColor(offColor);
    }
    isOn = false;
}

engine::Routine RateStar::Pop() {
    float elapsed = 0;
    while (elapsed < PopSeconds) {
        const float scale = PopScale(elapsed);
        transform().SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    transform().SetLocalScale({1, 1, 1});
}

void RateStar::OnPointerDown(engine::PointerEventData&) { onPointerDown.Invoke(index); }
void RateStar::OnPointerEnter(engine::PointerEventData&) { onPointerEnter.Invoke(index); }
void RateStar::OnPointerExit(engine::PointerEventData&) { onPointerExit.Invoke(index); }
void RateStar::OnPointerUp(engine::PointerEventData&) { onPointerUp.Invoke(index); }

}  // namespace VirovIvevez
