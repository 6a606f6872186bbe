/*
 * Keeps one flag between pointer events: a press sets it, Update reports the hold while it is set,
 * and a release or a disable clears it.
 */
#include "toolkit/TouchPanel.h"

#include "toolkit/TouchGetter.h"

namespace TovariUtilities {

engine::Vector2 TouchPanel::TouchPosition() {
    const auto position = TouchGetter::GetTouchPositon();
    return {position.x, position.y};
}

void TouchPanel::OnPointerDown(engine::PointerEventData& eventData) {
    isTouching = true;
    OnTouchStart.Invoke(eventData.position);
}

void TouchPanel::OnPointerUp(engine::PointerEventData& eventData) {
    // A release after OnDisable has cleared the flag raises nothing.
    if (!isTouching) return;
    isTouching = false;
    OnTouchEnd.Invoke(eventData.position);
}

void TouchPanel::Update() {
    if (isTouching) OnTouching.Invoke(TouchPosition());
}

void TouchPanel::OnDisable() { isTouching = false; }

}  // namespace TovariUtilities
