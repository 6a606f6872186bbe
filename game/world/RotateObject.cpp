/*
 * Turns the object by repeating one timed lerp from its starting angle, for as long as the routine
 * started on enabling runs. Every round is computed from defaultRotationZ, so rounding errors
 * don't add up.
 */
#include "game/world/RotateObject.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "toolkit/ZubUtilities.h"

using TovariUtilities::Easing;

void RotateObject::SetRotationZ(float degrees) {
    auto euler = transform().localEulerAngles();
    euler.z = degrees;
    transform().SetLocalEulerAngles(euler);
}

engine::Routine RotateObject::Turn() {
    const float target = defaultRotationZ + rotateAngle;
    // Angle 360 at speed 100 takes 3.6 s; the sign of the angle sets only the direction.
    const float duration = std::fabs(rotateAngle) / speed;
    // The negated test also catches NaN, from 0 / 0; speed 0 with a real angle gives infinity,
    // caught by isfinite.
    if (!(duration > 0) || !std::isfinite(duration)) {
        // A turn of no time (or none at all) would spin in place without ever waiting.
        engine::Log::Warning("RotateObject '{}': speed {} and angle {} give no turn; left standing",
                             gameObject().name(), speed, rotateAngle);
        co_return;
    }
    for (;;) {
        auto turn = TovariUtilities::ZubUtilities::ScalableFloatLerp(duration, [this,
                                                                                target](float progress) {
            const float t = isYoyo ? Easing::Yoyo(progress) : progress;
            // Unclamped, so an ease that overshoots may swing past the target.
            SetRotationZ(engine::Mathf::LerpUnclamped(defaultRotationZ, target, Easing::GetEase(t, ease)));
        });
        co_await turn;
    }
}
