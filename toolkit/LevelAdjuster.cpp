/*
 * Moves named difficulty values towards their limits, each kind with its own driver: Update feeds
 * frame time to the time-driven values and SetScore feeds the total to the score-driven ones,
 * while trigger values are not stepped from here. Awake fills the name lookup that Init walks, so
 * Init reaches nothing before Awake has run.
 */
#include "toolkit/LevelAdjuster.h"

#include "engine/core/Time.h"

namespace TovariUtilities {

void AdjustmentValueByGameTime::Init() {
    BaseAdjustmentValue::Init();
    canLevelUp = autoStart;
}

void AdjustmentValueByGameTime::LevelUp() {
    if (magnificationType == MagnificationType::multiply) {
        CurrentValue *= magnification;
    } else if (magnificationType == MagnificationType::addition) {
        CurrentValue += magnification;
    }
    // Once this is false, Step returns before it adds any time.
    if (ClampTowardLimit()) canLevelUp = false;  // held until the next Init or Start
    BaseAdjustmentValue::LevelUp();
}

void AdjustmentValueByGameTime::Step(float deltaTime) {
    if (!canLevelUp) return;
    elapsedTime += deltaTime;
    // With an interval of 1 and frames of 0.4, the third step reaches 1.2 and levels up, and
    // counting restarts at 0. One step gives at most one level, however long the frame was.
    if (elapsedTime > levelupIntervalTime) {
        elapsedTime = 0;  // the excess is dropped
        LevelUp();
    }
}

void AdjustmentValueByTrigger::LevelUp() {
    // The cast drops the fraction: 5 times 1.5 gives 7, and 5 times 1.1 stays 5.
    CurrentValue = static_cast<int>(magnification * static_cast<float>(CurrentValue));
    // The factor decides which side the limit is on: above 1 it is a ceiling, otherwise a floor.
    // Halving 10 with a limit of 6 gives 5, which is raised to 6.
    if (magnification > 1) {
        if (CurrentValue >= limitValue) CurrentValue = limitValue;
    } else if (CurrentValue < limitValue) {
        CurrentValue = limitValue;
    }
    BaseAdjustmentValue::LevelUp();
}

void IntAdjustmentValueByScore::LevelUp() {
    if (magnificationType == MagnificationType::multiply) {
        CurrentValue = static_cast<int>(magnification * static_cast<float>(CurrentValue));
    } else if (magnificationType == MagnificationType::addition) {
        // The step is truncated before it is added, so 2.7 adds 2 and 0.9 adds nothing.
        CurrentValue += static_cast<int>(magnification);
    }
    ClampTowardLimit();
    BaseAdjustmentValue::LevelUp();
}

void FloatAdjustmentValueByScore::LevelUp() {
    if (magnificationType == MagnificationType::multiply) {
        CurrentValue *= magnification;
    } else if (magnificationType == MagnificationType::addition) {
        CurrentValue += magnification;
    }
    ClampTowardLimit();
    BaseAdjustmentValue::LevelUp();
}

void LevelAdjuster::Awake() {
    SingletonComponent::Awake();
    // By name, overwriting: of two values with one name the one registered later wins.
    for (auto& value : adjustmentValuesByGameTime) AdjustmentValueDic[value.Name()] = &value;
    for (auto& value : adjustmentValuesByTrigger) AdjustmentValueDic[value.Name()] = &value;
    for (auto& value : intAdjustmentValuesByScore) AdjustmentValueDic[value.Name()] = &value;
    for (auto& value : floatAdjustmentValuesByScore) AdjustmentValueDic[value.Name()] = &value;
}

void LevelAdjuster::Init() {
    for (auto& [name, value] : AdjustmentValueDic) value->Init();
}

void LevelAdjuster::StartAdjustment() {
    for (auto& value : adjustmentValuesByGameTime) value.Start();
}

void LevelAdjuster::SetScore(int totalScore) {
    for (auto& value : intAdjustmentValuesByScore) value.UpdateAdjustmentValue(totalScore);
    for (auto& value : floatAdjustmentValuesByScore) value.UpdateAdjustmentValue(totalScore);
}

void LevelAdjuster::Update() {
    for (auto& value : adjustmentValuesByGameTime) value.Step(engine::Time::deltaTime());
}

}  // namespace TovariUtilities
