// IStageView: the stage as the world's markers read it. The game's StageFacade implements it.
#pragma once

#include "engine/math/Vector3.h"

class IStageView {
public:
    virtual ~IStageView() = default;
    // The goal's world position.
    virtual engine::Vector3 GoalPosition() const = 0;
};
