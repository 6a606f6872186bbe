/*
 * Keeps a bar at the hero's place on the screen, finding the camera and hero at the start where
 * the scene left them unset.
 */
#include "game/flow/FeverGauge.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/world/PlayerFacade.h"

void FeverGauge::Start() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!playerTransform) {
        if (auto* hero = engine::FindObjectOfType<PlayerFacade>(true)) playerTransform = &hero->transform();
    }
}

void FeverGauge::LateUpdate() {
    auto* camera = mainCamera.Get();
    auto* hero = playerTransform.Get();
    // With either one gone, the bar stays where it was last put.
    if (!camera || !hero) return;
    transform().SetPosition(camera->WorldToScreenPoint(hero->position() + offset));
}
