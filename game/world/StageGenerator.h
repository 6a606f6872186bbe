// StageGenerator: builds a level's column of stage parts from the start height up to the goal. A
// hand-made stage for levels the stage-data group lists, a bonus stage on every fifth level, and
// otherwise a random stage whose every choice follows from a generator seeded with the level, so a
// level always looks the same. The game's set-up calls Init with the current level.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scenes.h"
#include "engine/math/Vector3.h"
#include "engine/random/Generator.h"
#include "game/world/GoalObject.h"
#include "game/world/StageData.h"
#include "game/world/StageGenerateSettings.h"
#include "game/world/StagePart.h"
#include "game/world/StagePartStore.h"

enum class BonusStageStatus { None = 0, Generated = 1 };

class StageGenerator : public engine::Behaviour {
public:
    // One row of a stage: which part, the direction it is placed for, and the extra gap above it.
    struct Element {
        const engine::Template* Part = nullptr;
        GenerateDirection Direction = GenerateDirection::Center;
        float OffsetY = 0;
    };

    StageGeneratorSettings settings;  // read from StageGeneratorSettings::Path when created
    engine::Vector3 startPos{0, 60, 0};
    float relief = 1;
    bool isAd = false;
    engine::Ref<GoalObject> goal;
    StageDataGroup* group = nullptr;         // hand-made stages by level; optional
    const StageData* adStageData = nullptr;  // played instead of everything when isAd
    engine::Ref<StagePartStore> partStore;

    std::vector<engine::Ref<StagePart>> partList;  // the created parts, bottom to top
    GenerateDirection currentGenerateDirection = GenerateDirection::Center;
    bool isLeft = false;
    BonusStageStatus bonusStageStatus = BonusStageStatus::None;

    StageGenerator();

    // Builds the stage for the level, or sets the same parts up again after a failed bonus stage of
    // that same level.
    void Init(int currentLevel);
    void OnStageClear() { bonusStageStatus = BonusStageStatus::None; }
    bool IsBonusStage() const { return bonusStageStatus == BonusStageStatus::Generated; }
    // 0 ground, 1 sky, 2 space.
    static int GetCurrentBGType(int currentLevel, bool isThreeStageMode = false, int currentStageIndex = 0);

    const std::vector<engine::Ref<StagePart>>& GenerateStage(const StageData& data);
    const std::vector<engine::Ref<StagePart>>& GenerateStage(const std::vector<Element>& rows);
    StagePart* GeneratePart(const engine::Template& part, GenerateDirection direction, float y);
    StagePart* GeneratePart(GenerateDirection direction, float y);

    // The rows of the last random or bonus stage, as generated (rows without a part are left out).
    const std::vector<Element>& generatedRows() const { return rows; }

private:
    std::vector<Element> RandomStageRows(int level);
    std::vector<Element> BonusStageRows(int level);
    GenerateDirection GetNextDirection(GenerateDirection current);
    bool GetRandomBool(int probability);
    StagePartStore& Store();
    void PlaceGoal(float y);

    engine::random::Generator rand{0};
    std::vector<Element> rows;
    int bonusLevel = 0;  // the level the kept bonus stage was built for
    int buildingLevel = 0;
};
