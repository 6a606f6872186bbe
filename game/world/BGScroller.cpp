/*
 * Shifts a layer by the camera's movement since the last frame; at scrollSpeed 0.5 a camera rise
 * of 2 moves it by 1.
 */
#include "game/world/BGScroller.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

void BGScroller::Start() {
    if (!cameraTransform.Get()) {
        if (auto* camera = engine::Camera::main()) cameraTransform = camera->transform();
    }
    if (auto* camera = cameraTransform.Get()) oldCameraPos = camera->position();
}

void BGScroller::LateUpdate() {
    auto* camera = cameraTransform.Get();
    if (!camera) return;
    const engine::Vector3 cameraPosition = camera->position();
    if (isInGame && isInGame()) {
        transform().SetLocalPosition(transform().localPosition() +
                                     (cameraPosition - oldCameraPos) * scrollSpeed);
    }
    // Updated outside play too, so camera moves made meanwhile don't make the layer jump when play
    // begins.
    oldCameraPos = cameraPosition;
}
