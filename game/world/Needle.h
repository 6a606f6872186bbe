// Needle: a deadly spike. It only comes back at each game set-up; the hero's body reports the hit.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/world/Obstacle.h"

class Needle : public Obstacle {
public:
    void Init() override { gameObject().SetActive(true); }
};
