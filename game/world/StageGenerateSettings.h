// StageGenerateSettings: how long a random stage is, how far apart its parts are and how often each
// container is picked. StageGeneratorSettings is the one asset that holds them per level band, with
// the rest of the generator's tuning ("Settings/StageGeneratorSettings").
#pragma once

#include <array>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

struct StageGenerateSettings {
    int minStageLength = 2, maxStageLength = 5;  // parts per random stage
    float minDistance = 10, maxDistance = 25;    // extra gap above a part
    int CharacterPriority = 10, NeedlePriority = 10, PropellerPriority = 10, BalloonPriority = 10,
        MeteoPriority = 10, JuziPriority = 10;
    int StarPriority = 10;  // a percentage chance of one star row, not a container weight
    int BlockPriority = 10;

    // The weight of a StagePartType index; 0 for any other index.
    int GetPriority(int type) const;
};

struct StageGeneratorSettings {
    static constexpr const char* Path = "Settings/StageGeneratorSettings";

    engine::Vector3 startPos{0, 60, 0};  // x and z of the column; y is set per level below
    float firstLevelStartY = 40;         // level 1 starts lower, closer to the scaffold
    float startY = 60;
    float relief = 1;  // divides the noise step between rows: larger gives smoother gaps
    // Settings by level band: up to bandMaxLevels[0] → [0], up to [1] → [1], up to [2] → [2], above → [3].
    std::array<StageGenerateSettings, 4> stageGenerateSettings{};
    std::array<int, 3> bandMaxLevels{25, 50, 100};
    // Every bonusInterval-th level is a bonus stage of bonusMinLength … bonusMaxLength parts.
    int bonusInterval = 5;
    int bonusMinLength = 2, bonusMaxLength = 5;
    float bonusMinDistance = 15, bonusMaxDistance = 30;

    const StageGenerateSettings& ForLevel(int level) const;
};

void from_json(const nlohmann::json& json, StageGenerateSettings& settings);
void from_json(const nlohmann::json& json, StageGeneratorSettings& settings);
