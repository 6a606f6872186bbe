/*
 * Ties the time scale and the camera zoom to the painter's stroke events. Start finds the painter
 * and subscribes; each stroke start runs StartSlow, which eases time down in a routine, and each
 * stroke end runs EndSlow, which cancels that routine and restores both. OnDestroy takes the
 * listeners off again.
 */
#include "game/flow/TimeScaleManager.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/world/CameraController.h"
#include "game/world/GameManager.h"
#include "game/world/LineController.h"
#include "game/world/LinePainter.h"

void TimeScaleManager::Start() {
    SingletonComponent::Start();
    if (!cameraController) cameraController = engine::FindObjectOfType<CameraController>(true);
    if (!painter) {
        if (auto* lines = GameManager::Instance().lineController.Get()) painter = lines->Painter();
    }
    auto* stroke = painter.Get();
    if (!stroke) return;
    // The state is read when an event fires, not when the listener is added.
    auto notClearing = [] { return GameManager::Instance().currentState != GameState::StageClear; };
    drawStartToken = stroke->OnDrawStart.AddListener([this, notClearing] {
        if (notClearing()) StartSlow();
    });
    drawEndToken = stroke->OnDrawEnd.AddListener([this, notClearing] {
        if (notClearing()) EndSlow();
    });
}

void TimeScaleManager::OnDestroy() {
    // The listeners capture this, so they must not outlive the component.
    if (auto* stroke = painter.Get()) {
        stroke->OnDrawStart.RemoveListener(drawStartToken);
        stroke->OnDrawEnd.RemoveListener(drawEndToken);
    }
    SingletonComponent::OnDestroy();
}

void TimeScaleManager::StartSlow() {
    if (!CanSlow) return;
    // Drops an ease still running, so two never write the time scale in turn.
    StopAllRoutines();
    isSlow = true;
    if (auto* camera = cameraController.Get()) {
        camera->SlowZoom(camera->DefaultCameraSize - SlowZoomIn, slowAnimaitonDuration);
    }
    StartRoutine(SlowDown(slowAnimaitonDuration));
}

engine::Routine TimeScaleManager::SlowDown(float duration) {
    // Real time: the slow-down must not slow itself.
    float elapsed = 0;
    while (elapsed < duration) {
        // With the default values, 0.25 s into the ease the scale is 0.75.
        engine::Time::SetTimeScale(engine::Mathf::Lerp(1, slowTimeScale, elapsed / duration));
        co_await engine::NextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
    }
    // The loop's last write falls short of the target, so the exact value is set here.
    engine::Time::SetTimeScale(slowTimeScale);
}

void TimeScaleManager::EndSlow() {
    if (!CanSlow) return;
    // The ease must stop first, or its next frame would overwrite the 1 set below.
    StopAllRoutines();
    isSlow = false;
    if (auto* camera = cameraController.Get()) camera->Zoom(camera->DefaultCameraSize, ZoomBackSeconds);
    engine::Time::SetTimeScale(1);
}
