/*
 * Looks up the weight of a part type and the settings of a level band, and reads both structs from
 * JSON. Most numbers are read with a range condition that matches how the generator uses them,
 * such as a divisor that must be positive.
 */
#include "game/world/StageGenerateSettings.h"

#include <nlohmann/json.hpp>

#include "engine/math/MathJson.h"
#include "engine/resources/SettingsJson.h"
#include "game/world/StagePart.h"

int StageGenerateSettings::GetPriority(int type) const {
    // The cast can produce a value that has no enumerator; it matches no case and reaches the
    // final return. A new weighted type needs its own case here, or its weight is 0.
    switch (static_cast<StagePartType>(type)) {
        case StagePartType::Character: return CharacterPriority;
        case StagePartType::Needle: return NeedlePriority;
        case StagePartType::Propeller: return PropellerPriority;
        case StagePartType::Balloon: return BalloonPriority;
        case StagePartType::Meteo: return MeteoPriority;
        case StagePartType::Juzi: return JuziPriority;
        case StagePartType::Block: return BlockPriority;
    }
    return 0;
}

// Limits are inclusive and tested in order, so level 25 uses entry 0, level 26 entry 1 and level
// 101 the last entry. Levels of 0 and below also use entry 0. The limits must ascend: with 50, 25,
// 100 no level would reach entry 1.
const StageGenerateSettings& StageGeneratorSettings::ForLevel(int level) const {
    for (std::size_t band = 0; band < bandMaxLevels.size(); ++band) {
        if (level <= bandMaxLevels[band]) return stageGenerateSettings[band];
    }
    return stageGenerateSettings.back();
}

void from_json(const nlohmann::json& json, StageGenerateSettings& settings) {
    engine::ReadField(json, "minStageLength", settings.minStageLength, engine::NonNegative);
    engine::ReadField(json, "maxStageLength", settings.maxStageLength, engine::NonNegative);
    engine::ReadField(json, "minDistance", settings.minDistance, engine::NonNegative);
    engine::ReadField(json, "maxDistance", settings.maxDistance, engine::NonNegative);
    engine::ReadField(json, "CharacterPriority", settings.CharacterPriority, engine::NonNegative);
    engine::ReadField(json, "NeedlePriority", settings.NeedlePriority, engine::NonNegative);
    engine::ReadField(json, "PropellerPriority", settings.PropellerPriority, engine::NonNegative);
    engine::ReadField(json, "BalloonPriority", settings.BalloonPriority, engine::NonNegative);
    engine::ReadField(json, "MeteoPriority", settings.MeteoPriority, engine::NonNegative);
    engine::ReadField(json, "JuziPriority", settings.JuziPriority, engine::NonNegative);
    // Compared with a draw from 0 to 99, so 100 means certain; the other priorities are relative
    // weights and need no upper bound.
    engine::ReadField(json, "StarPriority", settings.StarPriority, engine::Between(0, 100));
    engine::ReadField(json, "BlockPriority", settings.BlockPriority, engine::NonNegative);
}

void from_json(const nlohmann::json& json, StageGeneratorSettings& settings) {
    engine::ReadField(json, "startPos", settings.startPos);
    engine::ReadField(json, "firstLevelStartY", settings.firstLevelStartY);
    engine::ReadField(json, "startY", settings.startY);
    // The generator divides by this, so zero is not allowed.
    engine::ReadField(json, "relief", settings.relief, engine::Positive);
    engine::ReadField(json, "stageGenerateSettings", settings.stageGenerateSettings);
    engine::ReadField(json, "bandMaxLevels", settings.bandMaxLevels);
    // Has no range condition: the generator takes zero or less to mean no generated bonus stages.
    engine::ReadField(json, "bonusInterval", settings.bonusInterval);
    engine::ReadField(json, "bonusMinLength", settings.bonusMinLength, engine::NonNegative);
    engine::ReadField(json, "bonusMaxLength", settings.bonusMaxLength, engine::NonNegative);
    engine::ReadField(json, "bonusMinDistance", settings.bonusMinDistance, engine::NonNegative);
    engine::ReadField(json, "bonusMaxDistance", settings.bonusMaxDistance, engine::NonNegative);
}
