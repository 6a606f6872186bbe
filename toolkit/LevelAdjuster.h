// LevelAdjuster: the scene's difficulty values, reset each game, fed the level as a score, stepped by
// play time while a game runs, and read back by name.
#pragma once

#include <cassert>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/AdjustmentValue.h"
#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

class LevelAdjuster : public SingletonComponent<LevelAdjuster> {
public:
    static constexpr std::string_view singletonName = "LevelAdjuster";

    // Scene data, fixed once the adjuster is created (the lookup by name points into these).
    std::vector<AdjustmentValueByGameTime> adjustmentValuesByGameTime;
    std::vector<AdjustmentValueByTrigger> adjustmentValuesByTrigger;
    std::vector<IntAdjustmentValueByScore> intAdjustmentValuesByScore;
    std::vector<FloatAdjustmentValueByScore> floatAdjustmentValuesByScore;

    std::unordered_map<AdjustmentValueName, IAdjustmentValue*> AdjustmentValueDic;

    void Init();
    // Starts every time-driven value, whatever its autoStart.
    void StartAdjustment();
    void SetScore(int totalScore);

    // nullptr when nothing has that name; asking for the wrong number type is a caller's mistake.
    template <typename T>
    BaseAdjustmentValue<T>* GetAdjustmentValue(AdjustmentValueName name) const {
        auto it = AdjustmentValueDic.find(name);
        if (it == AdjustmentValueDic.end()) return nullptr;
        auto* value = dynamic_cast<BaseAdjustmentValue<T>*>(it->second);
        assert(value && "GetAdjustmentValue: that name holds the other number type; ask with its own type");
        return value;
    }
    // Its current value, or 0 when nothing has that name.
    template <typename T>
    T GetValue(AdjustmentValueName name) const {
        auto* value = GetAdjustmentValue<T>(name);
        return value ? value->CurrentValue : T{};
    }
    int GetInt(AdjustmentValueName name) const { return GetValue<int>(name); }
    float GetFloat(AdjustmentValueName name) const { return GetValue<float>(name); }

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace TovariUtilities
