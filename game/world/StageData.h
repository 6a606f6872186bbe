// StageData: a hand-made stage, row by row (template path, direction, extra gap). StageDataGroup
// lists the levels that play a hand-made stage instead of a generated one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/random/Generator.h"
#include "game/world/StageGenerateSettings.h"
#include "game/world/StagePart.h"

class StagePartStore;

struct StageData {
    struct Element {
        std::string Part;  // template path, "Stage/Needle/NeedleLeft"
        GenerateDirection Direction = GenerateDirection::Center;
        float OffsetY = 0;
    };

    bool IsBonusStage = false;
    int StageLength = 3;  // 0: drawn from the settings' length range by GenerateData
    std::optional<StageGenerateSettings> GenerateSettings;
    std::vector<Element> ElementList;
    int Seed = 999999;
    float relief = 1;

    // A tool for authoring: fills ElementList from Seed with the store's parts, the way a random
    // stage is made (with a 10 % star chance). Does nothing without GenerateSettings.
    void GenerateData(StagePartStore& partStore);

    // Working state of GenerateData.
    GenerateDirection currentGenerateDirection = GenerateDirection::Center;
    bool isLeft = false;

private:
    engine::random::Generator rand{0};  // outlives GenerateData: the store keeps a pointer to it
};

struct StageDataGroup {
    struct Element {
        int Level = 1;
        StageData Data;
    };

    std::vector<Element> ElementList;

    // Rebuilds the table from level to data; a level listed twice keeps its first entry, with a warning.
    void Init();
    bool ContainsLevel(int level) const { return table.contains(level); }
    // nullptr when the level has no hand-made stage.
    const StageData* GetStageData(int level) const;

private:
    std::map<int, std::size_t> table;  // level → index in ElementList, so copies stay valid
};

void from_json(const nlohmann::json& json, StageData::Element& element);
void from_json(const nlohmann::json& json, StageData& data);
void from_json(const nlohmann::json& json, StageDataGroup::Element& element);
void from_json(const nlohmann::json& json, StageDataGroup& group);
