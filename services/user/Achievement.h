// The framework's authored achievements. Each names a statistic of the user data, a comparison and a target,
// and is unlocked when the statistic reaches the target (Achievement), when the player pays for it
// (PayCoinAchievement), or as a code-built achievement says (AchievementWrapper). AchievementManager keeps
// the catalogue and which entries are unlocked; their keys are what the saved record remembers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/Calculator.h"

namespace VirovIvevez {

class VirtualCoin;
namespace User::AchievementSystem {
class Achievement;
}

enum class AchievementType : int {
    TotalGames = 2,
    TotalLoginDays = 12,
    ContinuousLoginDays = 13,
    BestScore = 21,
    TotalScore = 22,
    TotalContinueTimes = 32,
    BestExtensionParam = 101,
    TotalExtensionParam = 102,
};

// The enumeration's name, or the number for a value outside it.
std::string ToString(AchievementType type);

class AchievementBase {
public:
    virtual ~AchievementBase() = default;

    virtual std::string GetKey(bool refresh) = 0;
    // The authored text, else "<target> <parameter> in a game".
    virtual std::string GetDescription();
    virtual bool IsUnlocked() const { return isUnlocked; }
    virtual bool IsCompleted(int value, std::string_view key) const = 0;
    virtual std::string GetRatioText() = 0;
    virtual float GetRatio() = 0;

    const std::string& ParamName() const { return paramName; }
    void SetParamName(std::string value) { paramName = std::move(value); }
    int Value() const { return value; }
    void Lock() { isUnlocked = false; }
    void Unlock() { isUnlocked = true; }

    // The asset's name, by which skins refer to it.
    std::string name;
    // Settings.
    std::string paramName;
    std::string howToUnlockText;
    int value = 0;  // the target

protected:
    // progress / target; a target of 0 is reached by any progress (no division by zero).
    static float Ratio(double progress, int target);

    std::string key;  // cached by GetKey
    bool isUnlocked = false;
};

class Achievement final : public AchievementBase {
public:
    std::string GetKey(bool refresh) override;
    std::string GetDescription() override;
    bool IsCompleted(int value, std::string_view key) const override;
    std::string GetRatioText() override;
    float GetRatio() override;

    AchievementType Type() const { return type; }
    Calculator::CompareOperation Compare() const { return compare; }
    // The statistic this achievement watches; -1 for a type outside the enumeration.
    int CurrentValue() const;

    // Same type, comparison and target.
    bool operator==(const Achievement& other) const;
    std::size_t GetHashCode() const;

    // Settings.
    AchievementType type = AchievementType::TotalGames;
    Calculator::CompareOperation compare = Calculator::CompareOperation::GreaterThanOrEqualTo;
    bool isUsedSpecialDescription = false;
};

class PayCoinAchievement final : public AchievementBase {
public:
    std::string GetKey(bool refresh) override;
    std::string GetDescription() override;
    bool IsCompleted(int, std::string_view) const override { return false; }
    std::string GetRatioText() override;
    float GetRatio() override;

    const std::string& ItemName() const { return itemName; }
    // The coin named by paramName. Looked up on every use rather than kept: the user data's record can be
    // replaced (reset, reload), and a kept reference would outlive its coin.
    VirtualCoin& TargetCoin() const;

    // Settings.
    std::string itemName;
};

// Stands for a code-built achievement, which must outlive the connection (the code-built manager owns its
// achievements). Until one is connected it reads as locked, with an empty key, description and progress.
class AchievementWrapper final : public AchievementBase {
public:
    std::string GetKey(bool refresh) override;
    std::string GetDescription() override;
    bool IsUnlocked() const override;
    bool IsCompleted(int, std::string_view) const override { return false; }
    std::string GetRatioText() override;
    float GetRatio() override;

    User::AchievementSystem::Achievement* NewAchievement = nullptr;
};

// One catalogue entry from the asset: {"class": "Achievement" | "PayCoinAchievement" | "AchievementWrapper",
// "name", "paramName", "howToUnlockText", "value", and the class's own fields}. Throws
// engine::SettingsFieldError for an unknown class or a field that does not fit.
std::unique_ptr<AchievementBase> ReadAchievement(const nlohmann::json& json);

}  // namespace VirovIvevez
