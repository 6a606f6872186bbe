/*
 * Registers a scene whose build step adds no objects.
 */
#include "game/scene/EmptyScene.h"

#include "engine/core/Scenes.h"

void RegisterEmptyScene() {
    engine::Scenes::Register(kEmptySceneName, [] {});
}
