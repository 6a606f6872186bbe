// TouchGetter: reads the first finger on the screen (touch 0): its phase, folded into TouchInfo, and its
// position in screen pixels from the bottom-left.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
enum class TouchPhase;
}  // namespace engine

namespace TovariUtilities {

enum class TouchInfo : int { None = 0, Began = 1, Touching = 2, Ended = 3 };

class TouchGetter {
public:
    // None without a touch; moved and stationary are Touching, ended and cancelled are Ended.
    static TouchInfo GetTouch();
    static TouchInfo ToTouchInfo(engine::TouchPhase phase);
    // (x, y, 0) of touch 0, remembered as the last position; the zero vector (not the last position)
    // when there is no touch.
    static engine::Vector3 GetTouchPositon();
    static engine::Vector3 GetTouchWorldPosition(const engine::Camera& camera);

private:
    static inline engine::Vector3 touchPosition{0, 0, 0};
    static inline const engine::Vector3 zeroVec{0, 0, 0};
};

}  // namespace TovariUtilities
