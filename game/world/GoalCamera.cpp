/*
 * Start stores the view's size and the rig's position, which the later steps work from. StartTrace
 * sets the flag that lets Update move the rig and starts the zoom beside it; EndTrace stops both.
 */
#include "game/world/GoalCamera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

namespace {
constexpr float TraceZoomSeconds = 0.75f;
constexpr float TraceZoomAmount = 20;
}  // namespace

void GoalCamera::Start() {
    if (!mainCamera.Get()) mainCamera = engine::Camera::main();
    if (auto* camera = mainCamera.Get()) defaultCameraSize = camera->orthographicSize;
    defaultCameraPos = transform().position();
}

void GoalCamera::StartTrace() {
    IsTrace = true;
    engine::Ref<engine::Camera> zoomed = mainCamera;
    const float from = defaultCameraSize, to = defaultCameraSize - TraceZoomAmount;
    TovariUtilities::ZubUtilities::FloatLerp(
        TraceZoomSeconds,
        [zoomed, from, to](float ratio) {
            const float t = std::clamp(ratio, 0.0f, 1.0f);
            if (auto* camera = zoomed.Get())
                camera->orthographicSize = from + (to - from) * TovariUtilities::Easing::OutQuad(t);
        },
        *this, false);
}

void GoalCamera::Update() {
    if (!IsTrace) return;
    auto* player = playerTransform.Get();
    if (!player) return;
    // A share of the remaining way, so the rig slows as it nears: speed 4 and a 0.02 s frame cover
    // 8%. The clamp keeps a long frame from overshooting the hero.
    const float fraction = std::clamp(speed * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    const engine::Vector3 from = transform().position(), to = player->position();
    transform().SetPosition(
        {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction, defaultCameraPos.z});
}

void GoalCamera::EndTrace() {
    // Stopped before the size is put back, or a zoom step still due would overwrite it.
    StopAllRoutines();
    IsTrace = false;
    if (auto* camera = mainCamera.Get()) camera->orthographicSize = defaultCameraSize;
}
