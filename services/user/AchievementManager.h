// AchievementManager: the framework's achievement catalogue. It restores which entries are unlocked from the
// saved keys, checks the entries whenever the user data counts a statistic, records unlocks (with an event
// each) and sells the coin-paid entries. The record "AchievementDataKey" keeps the keys in unlock order.
//
// The settings asset is Settings/AchievementManager: {"achievements": [entries as ReadAchievement reads]}.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/Event.h"
#include "framework/SettingsObject.h"
#include "services/user/Achievement.h"

namespace VirovIvevez {

struct AchievementData {
    std::vector<std::string> UnlockedAchievementKeys;  // in unlock order
};

void to_json(nlohmann::ordered_json& json, const AchievementData& data);
void from_json(const nlohmann::json& json, AchievementData& data);

class AchievementManager : public SettingsObject<AchievementManager> {
public:
    static constexpr std::string_view typeName = "AchievementManager";
    static constexpr std::string_view AchievementDataKey = "AchievementDataKey";

    // Once: restores the unlocks, then checks the login and the game achievements.
    void Init() override;
    void CheckAllAchievements();
    void CheckLoginAchievements();
    void CheckGameAchievements();
    // The first locked coin-paid entry of that item name; false when there is none.
    bool TryPurchaseAchievement(std::string_view itemName);
    // Charges the target from the item's coin and unlocks it; false, charging nothing, when there is no item,
    // it is already unlocked, or the balance is too small.
    bool TryPurchaseAchievement(PayCoinAchievement* item);
    // Whether the saved keys hold the achievement's key; true for no achievement.
    bool IsUnlocked(AchievementBase* achievement) const;
    void LoadData();
    void SaveData();
    // Editor command: forgets every unlock in memory and deletes the record (nothing is written).
    void ResetData();

    // The catalogue entry of that asset name, or nullptr.
    AchievementBase* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<AchievementBase>>& Achievements() const { return achievements; }
    // Replaces the catalogue (tests and code-built set-ups); the unlocks are restored by the next LoadData.
    void SetAchievements(std::vector<std::unique_ptr<AchievementBase>> list) {
        achievements = std::move(list);
    }
    const AchievementData& Data() const { return data; }

    // Raised after every login and game check, with the achievements that check unlocked (maybe none).
    Event<const std::vector<Achievement*>&> OnAchievementUnlocked;

private:
    friend void from_json(const nlohmann::json& json, AchievementManager& manager);

    void CollectCompleted(AchievementType type, int value, std::string_view key,
                          std::vector<Achievement*>& out) const;
    void UnlockAchievements(const std::vector<Achievement*>& unlocked);

    std::vector<std::unique_ptr<AchievementBase>> achievements;
    AchievementData data;
};

void from_json(const nlohmann::json& json, AchievementManager& manager);

}  // namespace VirovIvevez
