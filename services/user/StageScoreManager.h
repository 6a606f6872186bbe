// StageScoreManager: per stage id, how often a stage was started and cleared and which scores its clears
// reached (a ScoreSet), the last played, last cleared and highest cleared stage, and the stage events. The
// game loop reports through the shared Default manager:
//
//   StageScoreManager::Default().StartStage(stageId);              // a run begins
//   StageScoreManager::Default().Fail(stageId);                    // game over
//   StageScoreManager::Default().Success(stageId, score, continues); // cleared
//
// A manager is named after its mode: its stores are "<mode>.MetaData" for the markers and
// "<mode>.<mode>.Til<n>" for the sets of the stages n to n + 99 (n a multiple of 100, truncated toward
// zero), each set under its stage id in decimal. Each recording writes the score store once, then the
// marker store once. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/KeyValueStore.h"
#include "services/analytics/EventKey.h"
#include "services/user/ScoreSet.h"

namespace VirovIvevez {

class StageScoreManager {
public:
    // Whether score replaces previousBest.
    using BetterScore = std::function<bool(std::int64_t previousBest, std::int64_t score)>;

    static constexpr std::string_view DefaultKey = "Normal";
    static constexpr std::string_view BonusKey = "Bonus";
    static constexpr std::string_view LastPlayStageIDKey = "LastPlayStageID";
    static constexpr std::string_view LastClearStageIDKey = "LastClearStageID";
    static constexpr std::string_view MaxClearStageIDKey = "MaxClearStageID";
    static constexpr std::string_view SkipStageEventName = "stage_skip";
    static constexpr std::string_view DataSuffix = ".Data";

    // The shared managers of the normal and the bonus stages, higher scores better.
    static StageScoreManager& Default();
    static StageScoreManager& BonusStage();
    // The next Default and BonusStage are made afresh; the end of each host does this.
    static void ResetForTests();

    static bool HigherIsBetter(std::int64_t previousBest, std::int64_t score) { return score > previousBest; }
    static bool LowerIsBetter(std::int64_t previousBest, std::int64_t score) { return score < previousBest; }

    // Higher scores better, over the shared key-value stores.
    explicit StageScoreManager(std::string name);
    // An empty rule means higher is better; an empty repository the shared one (KeyValueStore::Get). A given
    // repository must outlive the manager.
    StageScoreManager(std::string name, BetterScore isBetterScore, IKeyValueStoreRepository* repository);
    virtual ~StageScoreManager() = default;
    StageScoreManager(const StageScoreManager&) = delete;
    StageScoreManager& operator=(const StageScoreManager&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // Also count games and continues in the player's statistics.
    bool CoorperateWithUserDataManager = true;
    // Also send the stage events.
    bool CoorperateWithAnalyticsManager = true;
    // "stage_skip" with the stage name.
    const EventKey<std::string>& SkipStageKey() const { return *skipStageKey; }

    int LastPlayStageID() { return MetaDataStore().GetInt(LastPlayStageIDKey, 0); }
    int LastClearStageID() { return MetaDataStore().GetInt(LastClearStageIDKey, 0); }
    int MaxClearStageID() { return MetaDataStore().GetInt(MaxClearStageIDKey, 0); }
    void SetLastPlayStageID(int stageId) { MetaDataStore().Set(LastPlayStageIDKey, stageId); }
    void SetLastClearStageID(int stageId) { MetaDataStore().Set(LastClearStageIDKey, stageId); }
    void SetMaxClearStageID(int stageId) { MetaDataStore().Set(MaxClearStageIDKey, stageId); }

    void StartStage(int stageId);
    void Fail(int stageId);
    // Whether the best score was improved (a stage's first clear after its start sets its first best). A
    // negative continueCount throws std::invalid_argument("Must greater than 0") before anything is
    // recorded, counted or sent.
    bool Success(int stageId, std::int64_t score, int continueCount);
    // Sends "stage_skip" whatever the cooperation flags; records nothing.
    void SkipStage(int stageId);

    bool HasScoreSet(int stageId) { return GetScoreSet(stageId).has_value(); }
    // Empty when the stage has no set (or its entry is unreadable: one warning).
    std::optional<ScoreSet> GetScoreSet(int stageId);
    std::int64_t GetBestScore(int stageId, std::int64_t defaultValue);

    // Any value the caller keeps for a stage, under "<id>.Data" in the stage's score store.
    template <typename T>
    void SaveStageData(int stageId, const T& data) {
        GetStore(stageId).Set(StageKey(stageId) + std::string(DataSuffix), data);
    }
    template <typename T>
    T LoadStageData(int stageId) {
        return GetStore(stageId).Get<T>(StageKey(stageId) + std::string(DataSuffix));
    }
    void DeleteStageData(int stageId) {
        GetStore(stageId).Remove(StageKey(stageId) + std::string(DataSuffix));
    }

    // The store name of a stage's group, after the mode name: "<mode>.Til<n>".
    virtual std::string ToKVSKey(int stageId) const;
    // "<mode>:<id in six digits>", the stage name of the events.
    std::string GetStageName(int stageId) const;
    KeyValueStore& GetStore(int stageId);
    KeyValueStore& MetaDataStore();

    // What this process reported per stage since Clear, for the debug tools and the game's tests; not saved.
    struct Counts {
        int started = 0;
        int cleared = 0;
        int failed = 0;
        std::int64_t lastScore = 0;
        int lastContinueCount = 0;
    };
    const Counts& Of(int stageId) { return counts[stageId]; }
    void Clear() { counts.clear(); }

private:
    static std::string StageKey(int stageId) { return std::to_string(stageId); }
    KeyValueStore& Store(const std::string& storeName);
    // Writes the set in one save of its store, then runs markers in one save of the marker store.
    void Record(int stageId, const ScoreSet& set, const std::function<void(KeyValueStore&)>& markers);
    // The clears the player has counted reach the attribution milestones from here.
    static void ReportClearMilestone(int totalClearedGames);

    std::string name;
    BetterScore isBetterScore;
    // Stores are looked up in the repository (which keeps them) on every use rather than held: the shared
    // repository can be replaced, and a held store would then dangle.
    IKeyValueStoreRepository* kvsRepository;
    std::unique_ptr<EventKey<std::string>> skipStageKey;
    std::map<int, Counts> counts;
};

// Ready-made managers; each call makes a new one.
struct StageScoreManagers {
    static std::unique_ptr<StageScoreManager> CreateLowerIsBetter(std::string name);
    static std::unique_ptr<StageScoreManager> CreateForHardMode();
    static std::unique_ptr<StageScoreManager> CreateForEasyMode();
    // Records sets and markers only: no player statistics, no stage events (SkipStage still sends).
    static std::unique_ptr<StageScoreManager> CreateForNoCoorperation(std::string name);
};

}  // namespace VirovIvevez
