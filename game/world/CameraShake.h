// CameraShake: a short, strong shake of its own position that runs on while time is stopped.
#pragma once

#include "engine/core/Behaviour.h"

class CameraShake : public engine::Behaviour {
public:
    void Shake();
};
