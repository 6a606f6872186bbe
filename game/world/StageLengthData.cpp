/*
 * Works out how many parts a stage has, by noise between the minimum and maximum of the level's
 * settings or from a table filled with such values. UpdateData fills the table and GetStageLength
 * reads it, falling back to GenerateStageLength for a level the table doesn't hold. The from_json
 * functions load a saved table in place of a computed one.
 */
#include "game/world/StageLengthData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/math/Mathf.h"
#include "engine/random/PerlinNoise.h"
#include "engine/resources/SettingsJson.h"
#include "game/world/StageGenerator.h"

int StageLengthData::GenerateStageLength(const StageGenerator* generator, int level, int stageIndex,
                                         engine::random::Generator& rand) {
    if (!generator) return 0;
    const auto& settings = generator->settings.ForLevel(level);
    const float noise = engine::Mathf::PerlinNoise(
        0, rand.Value() * 100 + static_cast<float>(stageIndex) + static_cast<float>(level * 3));
    // Truncation drops the fraction: between 10 and 20, a noise of 0.57 gives 15.7 and so 15
    // parts.
    return static_cast<int>(std::trunc(engine::Mathf::Lerp(
        static_cast<float>(settings.minStageLength), static_cast<float>(settings.maxStageLength), noise)));
}

void StageLengthData::UpdateData(const StageGenerator* generator) {
    engine::random::Generator rand;
    stageLengthArray.clear();
    for (int level = 1; level <= maxLevel; ++level) {
        // A braced list is evaluated left to right, so the draws from rand go to ground, sky and
        // space in that order.
        stageLengthArray.push_back({GenerateStageLength(generator, level, 0, rand),
                                    GenerateStageLength(generator, level, 1, rand),
                                    GenerateStageLength(generator, level, 2, rand)});
    }
}

int StageLengthData::GetStageLength(const StageGenerator* generator, int level, int stageIndex,
                                    engine::random::Generator& rand, bool isThreeStageMode) const {
    if (!isThreeStageMode) {
        // Outside the three-stage mode, three consecutive levels share one row of the table: level
        // 5 gives index 1 and row 2, its sky length. The index must be taken first, because the
        // next line overwrites level.
        stageIndex = (level - 1) % 3;
        level = (level - 1) / 3 + 1;
    }
    if (level > maxLevel || level < 1 || level > static_cast<int>(stageLengthArray.size())) {
        return GenerateStageLength(generator, level, stageIndex, rand);
    }
    const auto& lengths = stageLengthArray[static_cast<std::size_t>(level - 1)];
    if (stageIndex == 0) return lengths.GroundStageLength;
    if (stageIndex == 1) return lengths.SkyStageLength;
    return lengths.SpaceStageLength;
}

void from_json(const nlohmann::json& json, StageLengthData::Element& element) {
    engine::ReadField(json, "GroundStageLength", element.GroundStageLength);
    engine::ReadField(json, "SkyStageLength", element.SkyStageLength);
    engine::ReadField(json, "SpaceStageLength", element.SpaceStageLength);
}

void from_json(const nlohmann::json& json, StageLengthData& data) {
    engine::ReadField(json, "maxLevel", data.maxLevel);
    engine::ReadField(json, "stageLengthArray", data.stageLengthArray);
}
