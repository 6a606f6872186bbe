// LineController: the owner of the drawn and rubber lines. Only what the hero reads for now: the
// normal and power of the line last hit, and Init, which clears the lines.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class LineController : public engine::Behaviour {
public:
    engine::Vector3 LineNormal() const { return lineNormal; }
    float LinePower() const { return linePower; }
    void Init() { ++initCount; }

    engine::Vector3 lineNormal{0, 1, 0};
    float linePower = 1;  // 1, or 3 while the hero is giant
    int initCount = 0;
};
