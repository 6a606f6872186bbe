/*
 * Adds up frame time while the pointer is down and, on reaching the threshold, fires onLongPress
 * from Update.
 */
#include "framework/LongPressButton.h"

#include "engine/core/Time.h"

namespace VirovIvevez {

void LongPressButton::OnPointerDown(engine::PointerEventData&) {
    isPressed_ = true;
    pressedTime_ = 0;
}

void LongPressButton::OnPointerUp(engine::PointerEventData&) { isPressed_ = false; }

void LongPressButton::Update() {
    if (!isPressed_) return;
    pressedTime_ += engine::Time::deltaTime();
    if (pressedTime_ < LongPressSeconds) return;
    // Cleared before the event, so later updates of the same press return early.
    isPressed_ = false;
    onLongPress.Invoke();
}

}  // namespace VirovIvevez
