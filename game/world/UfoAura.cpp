/*
 * Turns the glow and scales it between 1 and 1.3 in a repeating cycle.
 */
#include "game/world/UfoAura.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "toolkit/Easing.h"

void UfoAura::Update() {
    const float deltaTime = engine::Time::deltaTime();
    transform().Rotate({0, 0, rotateSpeed * deltaTime});
    // Starts again from 0 once the cycle is over. A duration of 0 is caught below, so nothing is
    // divided by it.
    elapsedTime = elapsedTime + deltaTime > scaleDuration ? 0 : elapsedTime + deltaTime;
    const float ratio = scaleDuration > 0 ? elapsedTime / scaleDuration : 0;
    const float scale =
        engine::Mathf::Lerp(1, 1.3f, engine::Mathf::Clamp01(TovariUtilities::Easing::Yoyo(ratio)));
    transform().SetLocalScale({scale, scale, scale});
}
