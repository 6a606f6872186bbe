/*
 * Builds a level's column of parts and puts the goal at its top. Init picks the source of the
 * rows: the ad stage, a hand-made stage, or random or bonus rows drawn from a generator seeded
 * with the level. GenerateStage then stacks copies of the templates from startPos.y and records
 * them in partList; the goal and the parts are initialised only when all are in place. The part
 * store shares the generator, so adding, removing or reordering a draw changes existing layouts.
 * bonusStageStatus and bonusLevel carry over between calls of Init, so a bonus stage can be played
 * again.
 */
#include "game/world/StageGenerator.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/random/PerlinNoise.h"
#include "engine/resources/Resources.h"

namespace {

// Indexed by a draw, so changing the order changes the layout of existing levels.
constexpr std::array<GenerateDirection, 3> StartDirections = {
    GenerateDirection::Center, GenerateDirection::Left, GenerateDirection::Right};

const char* DirectionName(GenerateDirection direction) {
    switch (direction) {
        case GenerateDirection::Left: return "Left";
        case GenerateDirection::Center: return "Center";
        case GenerateDirection::Right: return "Right";
    }
    return "?";
}

float Perlin(float y) { return engine::Mathf::PerlinNoise(0, y); }

}  // namespace

StageGenerator::StageGenerator() {
    if (const auto* loaded =
            engine::Resources::LoadSettings<StageGeneratorSettings>(StageGeneratorSettings::Path)) {
        settings = *loaded;
    } else {
        engine::Log::Warning("StageGenerator: no settings asset at '{}'; using the defaults",
                             StageGeneratorSettings::Path);
    }
    // Working copies: Init overwrites startPos.y for each level, while settings keeps the loaded
    // values.
    startPos = settings.startPos;
    relief = settings.relief;
}

int StageGenerator::GetCurrentBGType(int currentLevel, bool isThreeStageMode, int currentStageIndex) {
    if (isThreeStageMode) return currentStageIndex;
    // Levels 1, 2, 3, 4 give 0, 1, 2, 0. The remainder of a negative number is negative in C++, so
    // 3 is added: level 0 gives 2, not -1.
    return ((currentLevel - 1) % 3 + 3) % 3;
}

// Loads the parts on first use. The assert is gone in builds with NDEBUG, so partStore must be set
// there as well.
StagePartStore& StageGenerator::Store() {
    auto* store = partStore.Get();
    assert(store && "give the StageGenerator its StagePartStore (partStore) before Init");
    if (!store->IsLoaded()) store->LoadParts();
    return *store;
}

void StageGenerator::Init(int currentLevel) {
    if (bonusStageStatus == BonusStageStatus::Generated) {
        // The early return keeps the objects, their positions and the goal's place; only the
        // parts' own state starts over.
        if (currentLevel == bonusLevel) {
            // A failed bonus stage is played again as it was.
            for (auto& part : partList) {
                if (auto* live = part.Get()) live->Init();
            }
            return;
        }
        // A skip or a level change left a bonus stage uncleared: it belongs to its own level only.
        bonusStageStatus = BonusStageStatus::None;
    }

    // Clearing partList alone would leave the old objects in the scene, since it only refers to
    // them.
    for (auto& part : partList) {
        if (auto* live = part.Get()) engine::Destroy(live->gameObject());
    }
    partList.clear();
    // Stays empty for ad and hand-made stages, which are built straight from their StageData.
    rows.clear();

    const int level = currentLevel;
    // Kept for the StageData form of GenerateStage, which gets no level but may have to set
    // bonusLevel.
    buildingLevel = level;
    startPos.y = level == 1 ? settings.firstLevelStartY : settings.startY;
    if (group) group->Init();

    // The order sets the priority: with a bonusInterval of 5, level 10 gets a generated bonus
    // stage only if neither an ad stage nor a hand-made one applies.
    if (isAd && adStageData) {
        GenerateStage(*adStageData);
    } else if (const StageData* data = group ? group->GetStageData(level) : nullptr) {
        GenerateStage(*data);
    } else if (settings.bonusInterval <= 0 || level % settings.bonusInterval != 0) {
        // The interval is tested for zero before the remainder is taken, so there is no division
        // by zero.
        rows = RandomStageRows(level);
        GenerateStage(rows);
    } else {
        rows = BonusStageRows(level);
        GenerateStage(rows);
    }

    // Runs after placement, so each Init finds the column at its final positions.
    if (auto* goalObject = goal.Get()) goalObject->Init();
    for (auto& part : partList) {
        if (auto* live = part.Get()) live->Init();
    }
}

// A probability of 0 or less returns without drawing. Changing a chance between 0 and a positive
// value therefore shifts every later draw of the level.
bool StageGenerator::GetRandomBool(int probability) {
    return probability > 0 && rand.Range(0, 99) < probability;
}

GenerateDirection StageGenerator::GetNextDirection(GenerateDirection current) {
    // Only the forward step has weight, but the pick still draws: it keeps the sequence of layouts.
    static constexpr std::array<int, 3> steps = {1, 0, -1};
    static constexpr std::array<int, 3> weights = {30, 0, 0};
    const int step = steps[static_cast<std::size_t>(StagePartStore::GetRandomIndexWithWeight(rand, weights))];
    // From Center with isLeft false the rows go to 1, 0, -1 and back. A walk that starts on Right
    // with isLeft false is held there by the clamp for one more row, then turns.
    const int next = std::clamp(static_cast<int>(current) + (isLeft ? -step : step), -1, 1);
    if (next == -1) isLeft = false;
    if (next == 1) isLeft = true;
    return static_cast<GenerateDirection>(next);
}

std::vector<StageGenerator::Element> StageGenerator::RandomStageRows(int level) {
    // Seeding with the level gives the same rows each time the level is built with the same
    // settings and parts.
    rand = engine::random::Generator(static_cast<std::uint32_t>(level));
    const StageGenerateSettings& levelSettings = settings.ForLevel(level);
    const float noise = Perlin(rand.Value() * 100 + static_cast<float>(level));
    // The fraction is cut off: lengths 2 and 5 with noise 0.5 give 3.5, so 3 rows. The maximum
    // needs a noise value of 1.
    const int length = static_cast<int>(
        std::trunc(engine::Mathf::Lerp(static_cast<float>(levelSettings.minStageLength),
                                       static_cast<float>(levelSettings.maxStageLength), noise)));
    auto& store = Store();
    // Comes after the reseeding and before the first GetPart, so the store works with this level's
    // settings and sequence.
    store.Init(levelSettings, rand);
    const bool starOn = GetRandomBool(levelSettings.StarPriority);
    // Drawn even when starOn is false, so that result does not shift later draws. For 4 rows the
    // index is 0, 1 or 2, never the last row.
    const int starIndex = rand.Range(0, length - 2);
    const float v = rand.Value();
    currentGenerateDirection = StartDirections[static_cast<std::size_t>(rand.Range(0, 2))];
    isLeft = GetRandomBool(50);

    std::vector<Element> generated;
    for (int i = 0; i < length; ++i) {
        StagePart* part =
            i == starIndex && starOn ? store.GetStarPart() : store.GetPart(currentGenerateDirection);
        // With distances 10 and 25, noise 0.5 gives a gap of 17.5. A relief of 2 puts neighbouring
        // rows 0.5 apart in the noise, so their gaps differ less.
        const float offsetY =
            levelSettings.minDistance + (levelSettings.maxDistance - levelSettings.minDistance) *
                                            Perlin((v * 100 + static_cast<float>(i)) / relief);
        // The row stores the template, not the store's part, so a part without an origin cannot be
        // used. The direction still moves on after a skipped row.
        if (part && part->gameObject().origin) {
            generated.push_back({part->gameObject().origin, currentGenerateDirection, offsetY});
        } else {
            engine::Log::Warning("StageGenerator: level {} row {} has no part for direction {}; row skipped",
                                 level, i, DirectionName(currentGenerateDirection));
        }
        currentGenerateDirection = GetNextDirection(currentGenerateDirection);
    }
    return generated;
}

std::vector<StageGenerator::Element> StageGenerator::BonusStageRows(int level) {
    bonusStageStatus = BonusStageStatus::Generated;
    bonusLevel = level;
    rand = engine::random::Generator(static_cast<std::uint32_t>(level));
    const int length = rand.Range(settings.bonusMinLength, settings.bonusMaxLength);
    auto& store = Store();
    // The level's band only feeds the store here; length and distances come from the bonus fields.
    store.Init(settings.ForLevel(level), rand);
    currentGenerateDirection = StartDirections[static_cast<std::size_t>(rand.Range(0, 2))];
    isLeft = GetRandomBool(50);
    // Drawn after the direction and the side, unlike in RandomStageRows; moving it would change
    // the bonus layouts.
    const float v = rand.Value();

    std::vector<Element> generated;
    for (int i = 0; i < length; ++i) {
        StagePart* part = store.GetBonusPart(currentGenerateDirection);
        const float offsetY =
            settings.bonusMinDistance + (settings.bonusMaxDistance - settings.bonusMinDistance) *
                                            Perlin((v * 100 + static_cast<float>(i)) / relief);
        if (part && part->gameObject().origin) {
            generated.push_back({part->gameObject().origin, currentGenerateDirection, offsetY});
        } else {
            engine::Log::Warning(
                "StageGenerator: bonus level {} row {} has no part for direction {}; row skipped", level, i,
                DirectionName(currentGenerateDirection));
        }
        currentGenerateDirection = GetNextDirection(currentGenerateDirection);
    }
    return generated;
}

const std::vector<engine::Ref<StagePart>>& StageGenerator::GenerateStage(const StageData& data) {
    // Records the same state as a generated bonus stage, so Init can replay this one too.
    if (data.IsBonusStage) {
        bonusStageStatus = BonusStageStatus::Generated;
        bonusLevel = buildingLevel;
    }
    float y = startPos.y;
    for (const auto& row : data.ElementList) {
        const auto* original = engine::Templates::Find(row.Part);
        if (!original) {
            engine::Log::Warning("StageGenerator: hand-made stage names no template at '{}'; row skipped",
                                 row.Part);
            continue;
        }
        // A part at 60 with interval 12 and OffsetY 10 puts the next one at 82. A row that could
        // not be placed adds no height, so it leaves no hole.
        if (auto* part = GeneratePart(*original, row.Direction, y)) y += part->interval + row.OffsetY;
    }
    // By now y includes the last part's interval and gap, so the goal stands where the next part
    // would.
    PlaceGoal(y);
    return partList;
}

const std::vector<engine::Ref<StagePart>>& StageGenerator::GenerateStage(
    const std::vector<Element>& stageRows) {
    float y = startPos.y;
    for (const auto& row : stageRows) {
        if (!row.Part) continue;
        if (auto* part = GeneratePart(*row.Part, row.Direction, y)) y += part->interval + row.OffsetY;
    }
    PlaceGoal(y);
    return partList;
}

// Places a single part without a row. Returns null when the store has no part for the direction or
// the part has no template, so callers must check.
StagePart* StageGenerator::GeneratePart(GenerateDirection direction, float y) {
    auto* prototype = Store().GetPart(direction);
    if (!prototype || !prototype->gameObject().origin) return nullptr;
    return GeneratePart(*prototype->gameObject().origin, direction, y);
}

StagePart* StageGenerator::GeneratePart(const engine::Template& original, GenerateDirection direction,
                                        float y) {
    auto& copy = engine::Instantiate(original, &transform());
    auto* part = copy.GetComponent<StagePart>();
    if (!part) {
        engine::Log::Warning("StageGenerator: template '{}' has no StagePart at its root; not placed",
                             original.path);
        // The copy already exists at this point and is not in partList, so the next Init would not
        // remove it.
        engine::Destroy(copy);
        return nullptr;
    }
    auto position = copy.transform().localPosition();
    position.y = y;
    // Left, Center and Right (-1, 0, 1) become indexes 0, 1 and 2. If the part has no positions or
    // too few, it keeps the template's x.
    const auto index = static_cast<std::size_t>(static_cast<int>(direction) + 1);
    if (part->HasXPositions() && index < part->xPosArray.size()) position.x = part->xPosArray[index];
    copy.transform().SetLocalPosition(position);
    // The position is set first, so code that runs on activation finds the part in its row.
    copy.SetActive(true);
    partList.emplace_back(part);
    return part;
}

// Only the height depends on the stage; x and z come from startPos.
void StageGenerator::PlaceGoal(float y) {
    if (auto* goalObject = goal.Get()) goalObject->transform().SetPosition({startPos.x, y, startPos.z});
}
