// LongPressButton: reports a press held for a second. Releasing earlier reports nothing, and one
// press reports at most once. Needs a raycast target (an image or an invisible panel) to be hit.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace VirovIvevez {

class LongPressButton : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    static constexpr float LongPressSeconds = 1;

    engine::UiEvent<> onLongPress;

    bool isPressed() const { return isPressed_; }
    float pressedTime() const { return pressedTime_; }  // seconds of scaled time held so far

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;

private:
    bool isPressed_ = false;
    float pressedTime_ = 0;
};

}  // namespace VirovIvevez
