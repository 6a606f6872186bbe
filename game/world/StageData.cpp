#include "game/world/StageData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"

void StageDataGroup::Init() {
    table.clear();
    for (std::size_t i = 0; i < ElementList.size(); ++i) {
        const auto& element = ElementList[i];
        if (!table.emplace(element.Level, i).second) {
            engine::Log::Warning("StageDataGroup: level {} is listed twice; the first entry is used",
                                 element.Level);
        }
    }
}

const StageData* StageDataGroup::GetStageData(int level) const {
    auto it = table.find(level);
    return it == table.end() ? nullptr : &ElementList[it->second].Data;
}

void from_json(const nlohmann::json& json, StageData::Element& element) {
    engine::ReadField(json, "Part", element.Part);
    int direction = static_cast<int>(element.Direction);
    engine::ReadField(json, "Direction", direction);
    if (direction < -1 || direction > 1) {
        throw engine::SettingsFieldError("Direction", "expected -1 (Left), 0 (Center) or 1 (Right)");
    }
    element.Direction = static_cast<GenerateDirection>(direction);
    engine::ReadField(json, "OffsetY", element.OffsetY);
}

void from_json(const nlohmann::json& json, StageData& data) {
    engine::ReadField(json, "IsBonusStage", data.IsBonusStage);
    engine::ReadField(json, "StageLength", data.StageLength);
    engine::ReadField(json, "ElementList", data.ElementList);
    engine::ReadField(json, "Seed", data.Seed);
    engine::ReadField(json, "relief", data.relief);
}

void from_json(const nlohmann::json& json, StageDataGroup::Element& element) {
    engine::ReadField(json, "Level", element.Level);
    engine::ReadField(json, "Data", element.Data);
}

void from_json(const nlohmann::json& json, StageDataGroup& group) {
    engine::ReadField(json, "ElementList", group.ElementList);
    group.Init();
}
