#include "game/flow/ScaleAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "toolkit/ZubUtilities.h"

void ScaleAnimation::OnEnable() {
    // Disabling the component alone leaves the last cycle running: one loop at a time.
    StopAllRoutines();
    StartRoutine(Animate());
}

engine::Routine ScaleAnimation::Animate() {
    for (;;) {
        auto cycle = TovariUtilities::ZubUtilities::FloatLerp(duration, [this](float t) {
            transform().SetLocalScale(minScale +
                                      (maxScale - minScale) * engine::Mathf::Clamp01(curve.Evaluate(t)));
        });
        co_await cycle;
    }
}
