/*
 * Places the line once; without a main camera it stays where it was.
 */
#include "game/world/DeadLine.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/world/DeadLineFollower.h"

void DeadLine::Start() {
    if (GetComponent<DeadLineFollower>()) return;  // the follower places it every frame
    auto* camera = engine::Camera::main();
    if (!camera) return;
    auto position = camera->ViewportToWorldPoint({0.5f, 0, 0});
    // Only x and y come from the view; the line keeps its own depth.
    position.z = transform().position().z;
    transform().SetPosition(position);
}
