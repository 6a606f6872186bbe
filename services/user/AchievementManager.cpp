#include "services/user/AchievementManager.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "framework/IOUtility.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"
#include "services/user/SavedRecord.h"
#include "services/user/UserDataManager.h"

namespace VirovIvevez {

void to_json(nlohmann::ordered_json& json, const AchievementData& data) {
    json = nlohmann::ordered_json{{"UnlockedAchievementKeys", data.UnlockedAchievementKeys}};
}

void from_json(const nlohmann::json& json, AchievementData& data) {
    engine::ReadField(json, "UnlockedAchievementKeys", data.UnlockedAchievementKeys);
}

void from_json(const nlohmann::json& json, AchievementManager& manager) {
    auto it = json.find("achievements");
    if (it == json.end()) return;
    if (!it->is_array()) throw engine::SettingsFieldError("achievements", "expected a list");
    std::vector<std::unique_ptr<AchievementBase>> list;
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            list.push_back(ReadAchievement((*it)[i]));
        } catch (const engine::SettingsFieldError& error) {
            throw engine::SettingsFieldError("achievements[" + std::to_string(i) + "]." + error.FieldPath(),
                                             error.Reason(), error.Found());
        }
    }
    manager.achievements = std::move(list);
}

void AchievementManager::Init() {
    if (IsInitialized()) return;
    SetIsInitialized(true);
    // Authored keys must be unique: a saved key unlocks only the first entry that has it.
    std::set<std::string> keys;
    for (const auto& achievement : achievements) {
        const std::string key = achievement->GetKey(false);
        if (!key.empty() && !keys.insert(key).second)
            engine::Log::Warning(
                "AchievementManager: the key \"{}\" is used by more than one achievement; only "
                "the first is restored as unlocked",
                key);
    }
    LoadData();
    CheckLoginAchievements();
    CheckGameAchievements();
}

void AchievementManager::CheckAllAchievements() {
    CheckLoginAchievements();
    CheckGameAchievements();
}

void AchievementManager::CollectCompleted(AchievementType type, int value, std::string_view key,
                                          std::vector<Achievement*>& out) const {
    for (const auto& entry : achievements) {
        auto* achievement = dynamic_cast<Achievement*>(entry.get());
        if (!achievement || achievement->IsUnlocked() || achievement->Type() != type) continue;
        if (achievement->IsCompleted(value, key)) out.push_back(achievement);
    }
}

void AchievementManager::CheckLoginAchievements() {
    const auto& user = UserDataManager::Instance();
    std::vector<Achievement*> completed;
    CollectCompleted(AchievementType::TotalLoginDays, user.GetTotalLoginDays(), "", completed);
    CollectCompleted(AchievementType::ContinuousLoginDays, user.GetContinuousLoginDays(), "", completed);
    UnlockAchievements(completed);
}

void AchievementManager::CheckGameAchievements() {
    const auto& user = UserDataManager::Instance();
    std::vector<Achievement*> completed;
    CollectCompleted(AchievementType::TotalGames, user.GetTotalGames(), "", completed);
    CollectCompleted(AchievementType::BestScore, user.GetBestScore(), "", completed);
    CollectCompleted(AchievementType::TotalScore, user.GetTotalScore(), "", completed);
    CollectCompleted(AchievementType::TotalContinueTimes, user.GetTotalContinues(), "", completed);
    for (const auto& [name, value] : user.AllExtensionValues()) {
        CollectCompleted(AchievementType::TotalExtensionParam, value.Total, name, completed);
        CollectCompleted(AchievementType::BestExtensionParam, value.Best, name, completed);
    }
    UnlockAchievements(completed);
}

void AchievementManager::UnlockAchievements(const std::vector<Achievement*>& unlocked) {
    for (auto* achievement : unlocked) data.UnlockedAchievementKeys.push_back(achievement->GetKey(false));
    for (auto* achievement : unlocked) {
        achievement->Unlock();
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::UnlockAchievementKey,
                                               achievement->GetKey(true));
    }
    OnAchievementUnlocked.Invoke(unlocked);
    SaveData();
}

bool AchievementManager::TryPurchaseAchievement(std::string_view itemName) {
    for (const auto& entry : achievements) {
        auto* item = dynamic_cast<PayCoinAchievement*>(entry.get());
        if (item && !item->IsUnlocked() && item->ItemName() == itemName) return TryPurchaseAchievement(item);
    }
    return false;
}

bool AchievementManager::TryPurchaseAchievement(PayCoinAchievement* item) {
    if (!item) return false;
    // Bought once: paying again would charge for nothing and write its key twice.
    if (item->IsUnlocked() || IsUnlocked(item)) return false;
    auto& user = UserDataManager::Instance();
    if (!user.SpendVirtualCoin(item->TargetCoin(), item->Value())) return false;
    item->Unlock();
    const std::string key = item->GetKey(true);
    data.UnlockedAchievementKeys.push_back(key);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::UnlockAchievementKey, key);
    SaveData();
    return true;
}

bool AchievementManager::IsUnlocked(AchievementBase* achievement) const {
    if (!achievement) return true;
    const std::string key = achievement->GetKey(false);
    // An unconnected code-built achievement has no key yet, and is locked.
    if (key.empty()) return false;
    const auto& keys = data.UnlockedAchievementKeys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void AchievementManager::LoadData() {
    for (const auto& achievement : achievements) achievement->Lock();
    data = SavedRecord::Load<AchievementData>(AchievementDataKey, "AchievementManager")
               .value_or(AchievementData{});
    for (const auto& key : data.UnlockedAchievementKeys) {
        if (key.empty()) continue;
        for (const auto& achievement : achievements) {
            if (achievement->GetKey(false) == key) {
                achievement->Unlock();
                break;
            }
        }
    }
}

void AchievementManager::SaveData() { IOUtility::Prefs::SaveEncryptedObject(AchievementDataKey, data); }

void AchievementManager::ResetData() {
    IOUtility::Prefs::DeleteEncryptedKey(AchievementDataKey);
    data = AchievementData{};
    for (const auto& achievement : achievements) achievement->Lock();
}

AchievementBase* AchievementManager::Find(std::string_view name) const {
    for (const auto& achievement : achievements) {
        if (achievement->name == name) return achievement.get();
    }
    return nullptr;
}

}  // namespace VirovIvevez
