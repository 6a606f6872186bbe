/*
 * Awake replaces the margin and thickness with those of the camera settings and places the line;
 * LateUpdate repeats Place, so a camera that appears later is picked up too.
 */
#include "game/world/DeadLineFollower.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/CameraSettings.h"

void DeadLineFollower::Awake() {
    const auto& settings = CameraSettings::Get();
    marginY = settings.deadLineMarginY;
    thickness = settings.deadLineThickness;
    Place();
}

void DeadLineFollower::Place() {
    if (!followedCamera.Get()) followedCamera = engine::Camera::main();
    auto* camera = followedCamera.Get();
    if (!camera) return;
    if (transform().parent() != &camera->transform()) transform().SetParent(&camera->transform(), false);
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * camera->aspect();
    auto local = transform().localPosition();
    local.x = 0;
    // The position is the line's centre, hence the half thickness: half height 5, margin 2 and
    // thickness 12 put the centre at -13 and the top edge at -7.
    local.y = -(halfHeight + marginY + thickness * 0.5f);
    transform().SetLocalPosition(local);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        // Three views wide: the hero can fall beside the view's edge too.
        box->SetSize({halfWidth * 6, thickness});
    }
}
