// The managers of code-built achievements: they make the declared achievements, bring back their saved
// flags from a key-value store ("__VelmoraAchievement.<name>", one entry "<group>_<key>" per achievement),
// save an achievement when it is achieved, and check them all at once.
//
//   auto manager = OrderedAchievementManager::Get("Stages");
//   manager.MakeNewAchievement("first", "Clear one stage", [&] { return clears >= 1; });
//   manager.MakeNewAchievement("tenth", "Clear ten stages", [&] { return clears >= 10; });
//   manager.CheckAllAchievement();   // after each clear
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/KeyValueStore.h"
#include "services/user/AchievementSystem/Achievement.h"

namespace VirovIvevez::User::AchievementSystem {

class AchievementManager {
public:
    static constexpr std::string_view StorePrefix = "__VelmoraAchievement.";

    // A new manager on the shared store of that name: managers of one name share their saved states.
    static AchievementManager Get(std::string_view name);
    // Borrows store, which must outlive the manager.
    explicit AchievementManager(KeyValueStore& store);
    virtual ~AchievementManager() = default;
    // Its achievements' listeners point back at it.
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    // The achievement as declared, achieved already if it was saved so. It lives as long as the manager.
    virtual Achievement& MakeNewAchievement(std::string key, std::string description,
                                            Achievement::Condition condition, std::string groupName = "");
    // The saved achievement of that group and key (its flags, key and group), or empty.
    std::unique_ptr<Achievement> GetAchievement(std::string_view key, std::string_view groupName) const;
    // Every achievement but this one is achieved (true when there is no other).
    bool IsAchievedAllExceptFor(const Achievement& achievement) const;
    // Tries every achievement in declaration order, so that a chain can advance several links in one check,
    // and saves the store once. A condition that throws is logged and counts as not met.
    void CheckAllAchievement();
    static void ResetAllAchievement(std::string_view name);
    // Removes the saved states; the achievements in memory keep theirs.
    void Reset();
    void SaveAchievement(const Achievement& achievement);

    const std::vector<std::unique_ptr<Achievement>>& Achievements() const { return achievements; }
    KeyValueStore& Store() const { return *store; }

protected:
    static std::string EntryKey(std::string_view groupName, std::string_view key);
    // Fills achievement with the saved flags of its entry; false when there is none or it is unreadable.
    bool ReadSaved(std::string_view entryKey, Achievement& achievement) const;
    Achievement& Append(std::unique_ptr<Achievement> achievement);

    KeyValueStore* store;
    std::vector<std::unique_ptr<Achievement>> achievements;
};

// Achievements that come one after another: each is locked until the one declared before it is achieved.
// Their groups are "Ordered" followed by the group given.
class OrderedAchievementManager final : public AchievementManager {
public:
    static OrderedAchievementManager Get(std::string_view name);
    using AchievementManager::AchievementManager;

    OrderedAchievement& MakeNewAchievement(std::string key, std::string description,
                                           Achievement::Condition condition,
                                           std::string groupName = "") override;
};

}  // namespace VirovIvevez::User::AchievementSystem
