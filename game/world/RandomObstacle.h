// RandomObstacle: a slot that holds one of several obstacle templates, drawn again at every game
// set-up from the engine's unseeded source, so unlike the stage layout it changes between attempts.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "game/world/Obstacle.h"

class RandomObstacle : public Obstacle {
public:
    std::vector<const engine::Template*> obstacles;
    engine::Ref<engine::SceneObject> obstacle;  // the current copy

    void Init() override;
};
