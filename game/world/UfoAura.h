// UfoAura: the glow around a flying saucer; it turns and slowly swells and shrinks.
#pragma once

#include "engine/core/Behaviour.h"

class UfoAura : public engine::Behaviour {
public:
    float rotateSpeed = 120;  // degrees per second
    float scaleDuration = 3;  // seconds of one swell and shrink
    float elapsedTime = 0;

protected:
    void Update() override;
};
