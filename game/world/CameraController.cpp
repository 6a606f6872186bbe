/*
 * Follows the target upward in LateUpdate and animates the orthographic size through routines.
 * Init puts the rig back and holds it still until canUpdate is set. Both zoom kinds go through
 * ZoomWith and differ only in their easing function.
 */
#include "game/world/CameraController.h"

#include "engine/core/SceneObject.h"
#include "game/world/CameraSettings.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

namespace {
float Linear(float t) { return t; }
}  // namespace

void CameraController::Awake() {
    defaultPosition = transform().position();
    engine::Camera* camera = engine::Camera::main();
    // A rig built without the main camera's tag still drives its own camera.
    if (!camera) camera = GetComponentInChildren<engine::Camera>(true);
    mainCamera = camera;
    defaultStartDistanceY = CameraSettings::Get().defaultStartDistanceY;
    StartDistanceY = defaultStartDistanceY;
}

void CameraController::Start() { DefaultCameraSize = CurrentSize(); }

void CameraController::Init() {
    // A zoom still running would go on changing the size after the reset.
    StopAllRoutines();
    transform().SetPosition(defaultPosition);
    canUpdate = false;
    StartDistanceY = defaultStartDistanceY;
}

void CameraController::LateUpdate() {
    if (!canUpdate) return;
    auto* followed = target.Get();
    if (!followed) return;
    const float y = followed->position().y - StartDistanceY;
    auto position = transform().position();
    // The view never moves down. With a distance of 8, a target at 35 lifts the rig to 27; when
    // the target falls to 30, y is 22 and the rig stays.
    if (y < position.y) return;
    position.y = y;
    transform().SetPosition(position);
}

void CameraController::Zoom(float targetSize, float duration) { ZoomWith(targetSize, duration, &Linear); }

void CameraController::SlowZoom(float targetSize, float duration) {
    ZoomWith(targetSize, duration, &TovariUtilities::Easing::InQuad);
}

void CameraController::ZoomWith(float targetSize, float duration, float (*ease)(float)) {
    // Only one zoom may write the size at a time. The new one starts from the size the old one had
    // reached, so the view doesn't jump.
    StopAllRoutines();
    auto* camera = mainCamera.Get();
    if (!camera) return;
    const float startSize = camera->orthographicSize;
    // The lerp outlives this call, so it holds a Ref and checks it at each step in case the camera
    // is gone by then.
    engine::Ref<engine::Camera> zoomed = camera;
    TovariUtilities::ZubUtilities::FloatLerp(
        duration,
        [zoomed, startSize, targetSize, ease](float ratio) {
            // The lerp's last call can come with a ratio past 1 before the exact 1.
            const float t = ratio < 0 ? 0 : (ratio > 1 ? 1 : ratio);
            if (auto* c = zoomed.Get()) c->orthographicSize = startSize + (targetSize - startSize) * ease(t);
        },
        *this);
}

float CameraController::CurrentSize() const {
    auto* camera = mainCamera.Get();
    return camera ? camera->orthographicSize : 0;
}
