/*
 * Moves the cloud each frame; a wrap lands exactly on -limitX, dropping any overshoot.
 */
#include "game/world/Cloud.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void Cloud::Update() {
    auto position = transform().position();
    position.x += speed * engine::Time::deltaTime();
    if (position.x > limitX) position.x = -limitX;
    transform().SetPosition(position);
}
