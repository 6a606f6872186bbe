#include "game/world/StageGenerateSettings.h"

#include <nlohmann/json.hpp>

#include "engine/math/MathJson.h"
#include "engine/resources/SettingsJson.h"
#include "game/world/StagePart.h"

int StageGenerateSettings::GetPriority(int type) const {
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

const StageGenerateSettings& StageGeneratorSettings::ForLevel(int level) const {
    for (std::size_t band = 0; band < bandMaxLevels.size(); ++band) {
        if (level <= bandMaxLevels[band]) return stageGenerateSettings[band];
    }
    return stageGenerateSettings.back();
}

void from_json(const nlohmann::json& json, StageGenerateSettings& settings) {
    engine::ReadField(json, "minStageLength", settings.minStageLength);
    engine::ReadField(json, "maxStageLength", settings.maxStageLength);
    engine::ReadField(json, "minDistance", settings.minDistance);
    engine::ReadField(json, "maxDistance", settings.maxDistance);
    engine::ReadField(json, "CharacterPriority", settings.CharacterPriority);
    engine::ReadField(json, "NeedlePriority", settings.NeedlePriority);
    engine::ReadField(json, "PropellerPriority", settings.PropellerPriority);
    engine::ReadField(json, "BalloonPriority", settings.BalloonPriority);
    engine::ReadField(json, "MeteoPriority", settings.MeteoPriority);
    engine::ReadField(json, "JuziPriority", settings.JuziPriority);
    engine::ReadField(json, "StarPriority", settings.StarPriority);
    engine::ReadField(json, "BlockPriority", settings.BlockPriority);
}

void from_json(const nlohmann::json& json, StageGeneratorSettings& settings) {
    engine::ReadField(json, "startPos", settings.startPos);
    engine::ReadField(json, "firstLevelStartY", settings.firstLevelStartY);
    engine::ReadField(json, "startY", settings.startY);
    engine::ReadField(json, "relief", settings.relief);
    engine::ReadField(json, "stageGenerateSettings", settings.stageGenerateSettings);
    engine::ReadField(json, "bandMaxLevels", settings.bandMaxLevels);
    engine::ReadField(json, "bonusInterval", settings.bonusInterval);
    engine::ReadField(json, "bonusMinLength", settings.bonusMinLength);
    engine::ReadField(json, "bonusMaxLength", settings.bonusMaxLength);
    engine::ReadField(json, "bonusMinDistance", settings.bonusMinDistance);
    engine::ReadField(json, "bonusMaxDistance", settings.bonusMaxDistance);
}
