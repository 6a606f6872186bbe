// Block: a solid block. The giant hero knocks it away; it comes back at each game set-up.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/world/Obstacle.h"

class Block : public Obstacle {
public:
    void Init() override { gameObject().SetActive(true); }
};
