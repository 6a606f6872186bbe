/*
 * Fills hand-made stages in two ways: from JSON, or with GenerateData, which draws rows from a
 * seed. GenerateData shares one generator with the part store, so the order and number of draws
 * decide the layout. StageDataGroup finds a level's stage through an index table that is built
 * after its list is read.
 */
#include "game/world/StageData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/math/Mathf.h"
#include "engine/random/PerlinNoise.h"
#include "engine/resources/SettingsJson.h"
#include "game/world/StagePartStore.h"

void StageData::GenerateData(StagePartStore& partStore) {
    if (!GenerateSettings) return;
    const StageGenerateSettings& settings = *GenerateSettings;
    rand = engine::random::Generator(static_cast<std::uint32_t>(Seed));
    if (!partStore.IsLoaded()) partStore.LoadParts();
    partStore.Init(settings, rand);
    const int a = rand.Range(0, 99);
    // A drawn length stays in StageLength, so a later run takes one draw fewer unless it is set
    // back to 0.
    if (StageLength == 0) StageLength = rand.Range(settings.minStageLength, settings.maxStageLength);
    // The star row is never the last one: a length of 5 gives index 0 to 3. It is drawn even when
    // a rules the star out, so the later draws do not shift.
    const int b = rand.Range(0, StageLength - 2);
    const float v = rand.Value();
    static constexpr GenerateDirection starts[] = {GenerateDirection::Center, GenerateDirection::Left,
                                                   GenerateDirection::Right};
    currentGenerateDirection = starts[rand.Range(0, 2)];
    isLeft = rand.Range(0, 99) < 50;
    ElementList.clear();
    for (int i = 0; i < StageLength; ++i) {
        StagePart* part =
            a <= 9 && i == b ? partStore.GetStarPart() : partStore.GetPart(currentGenerateDirection);
        // With distances 10 and 25, a noise value of 0.4 gives a gap of 16. Since v is drawn once,
        // neighbouring rows sample the noise 1 / relief apart.
        const float offsetY = settings.minDistance +
                              (settings.maxDistance - settings.minDistance) *
                                  engine::Mathf::PerlinNoise(0, (v * 100 + static_cast<float>(i)) / relief);
        if (part && part->gameObject().origin) {
            ElementList.push_back({part->gameObject().origin->path, currentGenerateDirection, offsetY});
        } else {
            engine::Log::Warning("StageData: seed {} row {} has no part for its direction; row skipped", Seed,
                                 i);
        }
        // The same zig-zag as a generated stage, without a draw for the step.
        const int next = std::clamp(static_cast<int>(currentGenerateDirection) + (isLeft ? -1 : 1), -1, 1);
        // Reaching a side turns the walk around: from Center going right, the rows run 0, 1, 0,
        // -1, 0, 1.
        if (next == -1) isLeft = false;
        if (next == 1) isLeft = true;
        currentGenerateDirection = static_cast<GenerateDirection>(next);
    }
}

// Run this again after ElementList changes, because the table holds positions in that list.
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

// The pointer leads into ElementList and is valid only until that list changes.
const StageData* StageDataGroup::GetStageData(int level) const {
    auto it = table.find(level);
    return it == table.end() ? nullptr : &ElementList[it->second].Data;
}

void from_json(const nlohmann::json& json, StageData::Element& element) {
    engine::ReadField(json, "Part", element.Part);
    // Read as a plain int so that the range can be checked before the cast to the enum.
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
    // Without this key the optional stays empty, and GenerateData returns at once.
    if (json.contains("GenerateSettings")) {
        StageGenerateSettings settings;
        engine::ReadField(json, "GenerateSettings", settings);
        data.GenerateSettings = settings;
    }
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
    // Built right after reading, so lookups work without a separate Init.
    group.Init();
}
