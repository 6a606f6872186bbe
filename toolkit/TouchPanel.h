// TouchPanel: sits on a screen-space UI element over the play area and turns the UI's pointer down and
// up on it into touch events. The UI's one pointer is touch 0: a press and a release pass on the position
// the pointer event carries, and each frame of the hold reads touch 0 once. Listeners use the position
// they are handed and never read the touch again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "toolkit/MyEvent.h"

namespace TovariUtilities {

class TouchPanel : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    MyEvent<engine::Vector2> OnTouchStart;
    MyEvent<engine::Vector2> OnTouching;
    MyEvent<engine::Vector2> OnTouchEnd;

    bool IsTouching() const { return isTouching; }

    // Every press raises OnTouchStart, a second finger's too.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;
    // The release of a touch held while disabled never reaches the panel: forget the touch, or it would
    // go on raising OnTouching at (0, 0) once enabled again.
    void OnDisable() override;

private:
    static engine::Vector2 TouchPosition();

    bool isTouching = false;
};

}  // namespace TovariUtilities
