// StageLengthData: precomputed part counts of the ground, sky and space stages of each level, for
// the three-stage mode. Levels above the table are generated on the spot.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/random/Generator.h"

class StageGenerator;

struct StageLengthData {
    struct Element {
        int GroundStageLength = 0, SkyStageLength = 0, SpaceStageLength = 0;
    };

    int maxLevel = 30;
    std::vector<Element> stageLengthArray;  // one per level, from level 1

    // trunc(Lerp(min, max, noise)) with the level band's settings of the generator; 0 without one.
    static int GenerateStageLength(const StageGenerator* generator, int level, int stageIndex,
                                   engine::random::Generator& rand);
    // Fills the table for levels 1 … maxLevel with an unseeded generator.
    void UpdateData(const StageGenerator* generator);
    int GetStageLength(const StageGenerator* generator, int level, int stageIndex,
                       engine::random::Generator& rand, bool isThreeStageMode) const;
};

void from_json(const nlohmann::json& json, StageLengthData::Element& element);
void from_json(const nlohmann::json& json, StageLengthData& data);
