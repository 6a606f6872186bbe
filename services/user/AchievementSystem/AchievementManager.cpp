#include "services/user/AchievementSystem/AchievementManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace VirovIvevez::User::AchievementSystem {
namespace {

std::string StoreName(std::string_view name) {
    return std::string(AchievementManager::StorePrefix) + std::string(name);
}

}  // namespace

AchievementManager AchievementManager::Get(std::string_view name) {
    return AchievementManager(KeyValueStore::Get(StoreName(name)));
}

AchievementManager::AchievementManager(KeyValueStore& store) : store(&store) {}

std::string AchievementManager::EntryKey(std::string_view groupName, std::string_view key) {
    return std::string(groupName) + "_" + std::string(key);
}

bool AchievementManager::ReadSaved(std::string_view entryKey, Achievement& achievement) const {
    if (!store->HasKey(entryKey)) return false;
    try {
        achievement.FromJson(nlohmann::json::parse(store->GetString(entryKey, "")));
        return true;
    } catch (const std::exception& error) {
        // The entry is rewritten whole when the achievement is next achieved.
        engine::Log::Warning(
            "AchievementManager: the saved entry {} of {} is unreadable, taken as not achieved: {}", entryKey,
            store->StoreKey(), error.what());
        return false;
    }
}

std::unique_ptr<Achievement> AchievementManager::GetAchievement(std::string_view key,
                                                                std::string_view groupName) const {
    auto achievement = std::make_unique<Achievement>(std::string(key), std::string(groupName), "", nullptr);
    if (!ReadSaved(EntryKey(groupName, key), *achievement)) return nullptr;
    return achievement;
}

Achievement& AchievementManager::Append(std::unique_ptr<Achievement> achievement) {
    achievement->AddListenerOnAchieved([this](Achievement& achieved) { SaveAchievement(achieved); });
    achievements.push_back(std::move(achievement));
    return *achievements.back();
}

Achievement& AchievementManager::MakeNewAchievement(std::string key, std::string description,
                                                    Achievement::Condition condition, std::string groupName) {
    auto achievement = GetAchievement(key, groupName);
    if (achievement) {
        achievement->SetConstData(std::move(key), std::move(groupName), std::move(description),
                                  std::move(condition));
    } else {
        achievement = std::make_unique<Achievement>(std::move(key), std::move(groupName),
                                                    std::move(description), std::move(condition));
    }
    return Append(std::move(achievement));
}

bool AchievementManager::IsAchievedAllExceptFor(const Achievement& achievement) const {
    return std::all_of(achievements.begin(), achievements.end(), [&achievement](const auto& other) {
        return other.get() == &achievement || other->IsAchieved();
    });
}

void AchievementManager::CheckAllAchievement() {
    // The store's own scope restores its automatic saving however the pass ends.
    store->SetMultiKeysScope([this] {
        for (const auto& achievement : achievements) {
            try {
                achievement->TryAchieving();
            } catch (const std::exception& error) {
                engine::Log::Error("AchievementManager: the condition of {} failed: {}",
                                   EntryKey(achievement->GroupName(), achievement->Key()), error.what());
            } catch (...) {
                engine::Log::Error("AchievementManager: the condition of {} failed",
                                   EntryKey(achievement->GroupName(), achievement->Key()));
            }
        }
    });
}

void AchievementManager::ResetAllAchievement(std::string_view name) {
    KeyValueStore::Get(StoreName(name)).RemoveAll();
}

void AchievementManager::Reset() { store->RemoveAll(); }

void AchievementManager::SaveAchievement(const Achievement& achievement) {
    nlohmann::ordered_json json;
    achievement.ToJson(json);
    store->Set(EntryKey(achievement.GroupName(), achievement.Key()),
               json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

OrderedAchievementManager OrderedAchievementManager::Get(std::string_view name) {
    return OrderedAchievementManager(KeyValueStore::Get(StoreName(name)));
}

OrderedAchievement& OrderedAchievementManager::MakeNewAchievement(std::string key, std::string description,
                                                                  Achievement::Condition condition,
                                                                  std::string groupName) {
    std::string group = "Ordered" + groupName;
    auto achievement = std::make_unique<OrderedAchievement>(key, group, description, condition);
    ReadSaved(EntryKey(group, key), *achievement);  // a new one starts locked
    auto& ordered = *achievement;
    ordered.RegisterToLast(achievements.empty() ? nullptr : achievements.back().get());
    Append(std::move(achievement));
    return ordered;
}

}  // namespace VirovIvevez::User::AchievementSystem
