/*
 * Reads touch 0 in layers: the world position is built from the screen position, which first asks
 * for the phase. Callers can poll in any order, as each call reads the input anew.
 */
#include "toolkit/TouchGetter.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace TovariUtilities {

using engine::Input;
using engine::TouchPhase;

TouchInfo TouchGetter::ToTouchInfo(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return TouchInfo::Began;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: return TouchInfo::Touching;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: return TouchInfo::Ended;
    }
    return TouchInfo::None;
}

TouchInfo TouchGetter::GetTouch() {
    if (Input::touchCount() <= 0) return TouchInfo::None;
    return ToTouchInfo(Input::GetTouch(0).phase);
}

engine::Vector3 TouchGetter::GetTouchPositon() {
    // Keeps GetTouch(0) from being read while the touch count is 0.
    if (GetTouch() == TouchInfo::None) return zeroVec;
    const auto position = Input::GetTouch(0).position;
    touchPosition = engine::Vector3(position.x, position.y, 0);
    return touchPosition;
}

engine::Vector3 TouchGetter::GetTouchWorldPosition(const engine::Camera& camera) {
    // Without a touch this converts the screen point (0, 0, 0), so the result need not be zero.
    return camera.ScreenToWorldPoint(GetTouchPositon());
}

}  // namespace TovariUtilities
