// CombinationStagePart: a stage part made of other stage parts; it sets up and places each of them.
#pragma once

#include "game/world/StagePart.h"

class CombinationStagePart : public StagePart {
public:
    std::vector<engine::Ref<StagePart>> parts;  // every part beneath, inactive ones included

    void FindObstacles() override;
    void Init() override;
    void SetXPos(engine::random::Generator& rand) override;
};
