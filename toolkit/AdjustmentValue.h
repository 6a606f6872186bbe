// Difficulty values that start at a first value and step toward a limit: by a score, by play time or by
// an explicit trigger. Plain records, filled from scene data and held by LevelAdjuster.
#pragma once

#include <cstdint>

#include "toolkit/MyEvent.h"

namespace TovariUtilities {

// Names are plain numbers chosen in scene data.
enum class AdjustmentValueName : std::int32_t {};

class IAdjustmentValue {
public:
    virtual ~IAdjustmentValue() = default;
    virtual AdjustmentValueName Name() const = 0;
    virtual void Init() = 0;
    virtual void LevelUp() = 0;
};

template <typename T>
class BaseAdjustmentValue : public IAdjustmentValue {
public:
    enum class MagnificationType : std::int32_t { multiply = 0, addition = 1 };

    // Scene data.
    AdjustmentValueName name{};
    T firstValue = 0;
    T limitValue = 0;            // a level-up never passes it
    float magnification = 1.1f;  // factor or addend of one level-up
    MagnificationType magnificationType = MagnificationType::multiply;

    T CurrentValue = 0;
    // Raised with CurrentValue after every level-up, the ones held at the limit too.
    MyEvent<T> OnLevelUp;

    AdjustmentValueName Name() const override { return name; }
    void Init() override { CurrentValue = firstValue; }
    void LevelUp() override { OnLevelUp.Invoke(CurrentValue); }

protected:
    // Caps a rising value, floors a falling one; true when the limit was applied.
    bool ClampTowardLimit() {
        if (firstValue < limitValue) {
            if (CurrentValue >= limitValue) {
                CurrentValue = limitValue;
                return true;
            }
        } else if (CurrentValue < limitValue) {
            CurrentValue = limitValue;
            return true;
        }
        return false;
    }
};

// Steps once every levelupIntervalTime seconds of scaled play time, until it reaches its limit.
class AdjustmentValueByGameTime : public BaseAdjustmentValue<float> {
public:
    bool autoStart = true;
    float levelupIntervalTime = 1;  // seconds
    float elapsedTime = 0;
    bool canLevelUp = false;

    // Back to the first value; steps again only if autoStart. The elapsed time is kept.
    void Init() override;
    void Start() { canLevelUp = true; }
    void LevelUp() override;
    // Once a frame, with the frame's scaled delta time.
    void Step(float deltaTime);
};

// Steps only when told; always multiplies, and the clamp follows the factor.
class AdjustmentValueByTrigger : public BaseAdjustmentValue<int> {
public:
    void LevelUp() override;
};

template <typename T>
class BaseAdjustmentValueByScore : public BaseAdjustmentValue<T> {
public:
    int intervalScore = 10;

    // From the first value, one level-up for every whole intervalScore in the score.
    void UpdateAdjustmentValue(int totalScore) {
        this->CurrentValue = this->firstValue;
        const int levels = intervalScore == 0 ? 0 : totalScore / intervalScore;
        for (int i = 0; i < levels; ++i) this->LevelUp();
    }
};

class IntAdjustmentValueByScore : public BaseAdjustmentValueByScore<int> {
public:
    void LevelUp() override;
};

class FloatAdjustmentValueByScore : public BaseAdjustmentValueByScore<float> {
public:
    void LevelUp() override;
};

}  // namespace TovariUtilities
