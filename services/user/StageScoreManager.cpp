/*
 * Keeps each stage's play record and passes stage results on to the player statistics and
 * analytics. StartStage, Fail and Success each read the stored ScoreSet, change a copy, save it
 * through Record together with the stage markers, raise the in-memory tally, and then notify the
 * outside services as the two cooperation flags allow. The flag isStartStageCalled inside the
 * stored set ties an end to its start, so one play is counted once. The shared managers are made
 * on first use and go away when their slot is reset.
 */
#include "services/user/StageScoreManager.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "framework/NumberFormat.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"
#include "services/user/UserData.h"
#include "services/user/UserDataManager.h"

namespace VirovIvevez {
namespace {

// Hands out the pointer itself, not the manager, so that Default can fill the slot and
// ResetForTests can empty it.
std::unique_ptr<StageScoreManager>& DefaultSlot() {
    static std::unique_ptr<StageScoreManager> manager;
    static const engine::ResetWithHost resetWithHost{[] { manager.reset(); }};
    return manager;
}

// A second static rather than a shared one, so the normal and bonus managers live side by side
// with their own flags and tallies.
std::unique_ptr<StageScoreManager>& BonusSlot() {
    static std::unique_ptr<StageScoreManager> manager;
    static const engine::ResetWithHost resetWithHost{[] { manager.reset(); }};
    return manager;
}

AnalyticsManager& Analytics() { return AnalyticsManager::Instance(); }

}  // namespace

// The reference dies when the slot is reset, so callers should ask again on each use instead of
// keeping it.
StageScoreManager& StageScoreManager::Default() {
    auto& manager = DefaultSlot();
    if (!manager) manager = std::make_unique<StageScoreManager>(std::string(DefaultKey));
    return *manager;
}

StageScoreManager& StageScoreManager::BonusStage() {
    auto& manager = BonusSlot();
    if (!manager) manager = std::make_unique<StageScoreManager>(std::string(BonusKey));
    return *manager;
}

// Drops the managers with their tallies and flags only; sets and markers already saved stay in the
// stores and are read again by the next managers.
void StageScoreManager::ResetForTests() {
    DefaultSlot().reset();
    BonusSlot().reset();
}

StageScoreManager::StageScoreManager(std::string name)
    : StageScoreManager(std::move(name), HigherIsBetter, nullptr) {}

// In the initializers the parameter hides the member, so both the test and the move act on the
// argument. Without the fallback, an empty std::function would throw std::bad_function_call at the
// first comparison in Success.
StageScoreManager::StageScoreManager(std::string name, BetterScore isBetterScore,
                                     IKeyValueStoreRepository* repository)
    : name(std::move(name)),
      isBetterScore(isBetterScore ? std::move(isBetterScore) : BetterScore(HigherIsBetter)),
      kvsRepository(repository),
      skipStageKey(std::make_unique<EventKey<std::string>>(SkipStageEventName,
                                                           DefaultEventKeys::ParameterName::StageName())) {}

KeyValueStore& StageScoreManager::Store(const std::string& storeName) {
    return kvsRepository ? kvsRepository->Get(storeName) : KeyValueStore::Get(storeName);
}

KeyValueStore& StageScoreManager::MetaDataStore() { return Store(name + ".MetaData"); }

// The mode name enters twice, here and in ToKVSKey: stage 123 of "Normal" lives in
// "Normal.Normal.Til100". Saved sets are found by this exact text, so changing either part, or
// calling SetName, leads to different stores.
KeyValueStore& StageScoreManager::GetStore(int stageId) { return Store(name + "." + ToKVSKey(stageId)); }

std::string StageScoreManager::ToKVSKey(int stageId) const {
    // Integer division truncates toward zero: -99 to 99 share the group of 0, -199 to -100 that of -100.
    return name + ".Til" + std::to_string(stageId / 100 * 100);
}

// Stage 42 of "Normal" becomes "Normal:000042".
std::string StageScoreManager::GetStageName(int stageId) const {
    return fmt::format("{0}:{1}", name, NumberFormat::Format(static_cast<double>(stageId), "000000"));
}

std::optional<ScoreSet> StageScoreManager::GetScoreSet(int stageId) {
    KeyValueStore& store = GetStore(stageId);
    const std::string key = StageKey(stageId);
    // A stage never recorded returns quietly here, which leaves the warning below for entries that
    // exist but cannot be read.
    if (!store.HasKey(key)) return std::nullopt;
    // Parsing and field conversion both report failure by exceptions derived from std::exception.
    // Catching them limits the damage to one stage's history: the caller starts from an empty set,
    // and its next Record overwrites the bad entry.
    try {
        ScoreSet set;
        nlohmann::json::parse(store.GetString(key, "")).get_to(set);
        return set;
    } catch (const std::exception& error) {
        engine::Log::Warning(
            "StageScoreManager: the score set of stage {} in {} is unreadable, counted afresh: {}", stageId,
            store.StoreKey(), error.what());
        return std::nullopt;
    }
}

// The default stands in only for a missing or unreadable set. A stage that was started but not yet
// cleared has a set, so its stored bestScore is returned.
std::int64_t StageScoreManager::GetBestScore(int stageId, std::int64_t defaultValue) {
    auto set = GetScoreSet(stageId);
    return set ? set->bestScore : defaultValue;
}

// Replaces the whole stored set, so callers must pass one built on what GetScoreSet returned. The
// batch object lives until the function returns and therefore spans both saves; narrowing its
// scope would split them.
void StageScoreManager::Record(int stageId, const ScoreSet& set,
                               const std::function<void(KeyValueStore&)>& markers) {
    // The two records reach the disk together, with one flush of their folder.
    engine::DataFolder::Batch oneFolderFlush;
    KeyValueStore& scores = GetStore(stageId);
    // A failed save is logged and not reported to the caller: the markers are still tried, and the
    // tally and events follow as usual.
    if (!scores.SetMultiKeysScope([&] { scores.Set(StageKey(stageId), set); })) {
        engine::Log::Error("StageScoreManager: the score set of stage {} was not saved to {}", stageId,
                           scores.StoreKey());
    }
    KeyValueStore& meta = MetaDataStore();
    if (!meta.SetMultiKeysScope([&] { markers(meta); })) {
        engine::Log::Error("StageScoreManager: the stage markers were not saved to {}", meta.StoreKey());
    }
}

void StageScoreManager::StartStage(int stageId) {
    ScoreSet set = GetScoreSet(stageId).value_or(ScoreSet{});
    set.playCount = SaturatingAdd(set.playCount, 1);
    // Tells the Fail or Success that follows that this play is already counted: a start and its
    // end give playCount 1 together, not 2.
    set.isStartStageCalled = true;
    Record(stageId, set, [stageId](KeyValueStore& meta) { meta.Set(LastPlayStageIDKey, stageId); });
    ++counts[stageId].started;

    // The record and the tally are complete by now, so a manager without analytics loses only the
    // events.
    if (!CoorperateWithAnalyticsManager) return;
    const std::string stageName = GetStageName(stageId);
    if (stageId == 0) Analytics().SendEvent(DefaultEventKeys::StartPlaythroughKey());
    // playCount already includes this start, so 1 means the first play. If an end was recorded
    // earlier without a start, the count goes from 1 to 2 here and no first-start event is sent.
    if (set.playCount == 1) Analytics().SendEvent(DefaultEventKeys::FirstStartStageKey(), stageName);
    Analytics().SendEvent(DefaultEventKeys::StartStageKey(), stageName);
}

// Touches the play count, the start flag and the last played marker; scores, clears and continues
// in the set stay as they were.
void StageScoreManager::Fail(int stageId) {
    ScoreSet set = GetScoreSet(stageId).value_or(ScoreSet{});
    // An end without a recorded start counts as a play of its own.
    if (!set.isStartStageCalled) set.playCount = SaturatingAdd(set.playCount, 1);
    set.isStartStageCalled = false;
    Record(stageId, set, [stageId](KeyValueStore& meta) { meta.Set(LastPlayStageIDKey, stageId); });
    ++counts[stageId].failed;

    int totalGames = 0;
    if (CoorperateWithUserDataManager)
        totalGames = UserDataManager::Instance().IncrementGamePlayCount(false, 1);
    if (CoorperateWithAnalyticsManager) {
        Analytics().SendEvent(DefaultEventKeys::EndStageKey(), GetStageName(stageId), false);
    }
    // The total comes from the user data and the event goes through analytics, so both flags are
    // needed. Testing for exactly 10 keeps the event from repeating at every later game.
    if (CoorperateWithUserDataManager && CoorperateWithAnalyticsManager && totalGames == 10) {
        Analytics().SendEvent(DefaultEventKeys::Play10TimesKey);
    }
}

bool StageScoreManager::Success(int stageId, std::int64_t score, int continueCount) {
    // Checked before anything is written: the player statistics refuse it too, and a refusal halfway would
    // leave the set and markers counted without the game and its events.
    if (continueCount < 0) throw std::invalid_argument("Must greater than 0");

    bool improved = false;
    auto stored = GetScoreSet(stageId);
    ScoreSet set;
    if (stored) {
        set = *stored;
        // Before a first clear there is no best to compare with: the 0 a start leaves would beat every
        // score under a lower-is-better rule.
        const bool firstClear = set.clearCount == 0;
        // Raised only after firstClear was taken from the old count; the other way round, no clear
        // would look like the first.
        set.clearCount = SaturatingAdd(set.clearCount, 1);
        set.lastScore = score;
        set.totalScore = SaturatingAdd(set.totalScore, score);
        set.totalContinueCount = SaturatingAdd(set.totalContinueCount, continueCount);
        set.lastContinueCount = continueCount;
        // Same rule as in Fail: a clear without a recorded start counts as its own play, which
        // keeps playCount from falling behind clearCount.
        if (!set.isStartStageCalled) set.playCount = SaturatingAdd(set.playCount, 1);
        set.isStartStageCalled = false;
        // Both built-in rules are strict, so with a best of 500 another 500 is no improvement. The
        // first clear skips the rule and takes any score.
        if (firstClear || isBetterScore(set.bestScore, score)) {
            set.bestScore = score;
            improved = true;
        }
    } else {
        // No usable set exists, so this clear is the first play and the first clear at once. The
        // score is stored as best, while improved stays false on this path.
        set.playCount = set.clearCount = 1;
        set.lastScore = set.totalScore = set.bestScore = score;
        set.lastContinueCount = set.totalContinueCount = continueCount;
        set.isStartStageCalled = false;
    }
    Record(stageId, set, [stageId](KeyValueStore& meta) {
        meta.Set(LastPlayStageIDKey, stageId);
        meta.Set(LastClearStageIDKey, stageId);
        // The marker only rises: clearing stage 7 after stage 12 leaves 12. An absent marker reads
        // as 0, so clearing stage 0 does not write it.
        if (stageId > meta.GetInt(MaxClearStageIDKey, 0)) meta.Set(MaxClearStageIDKey, stageId);
    });
    auto& tally = counts[stageId];
    ++tally.cleared;
    tally.lastScore = score;
    tally.lastContinueCount = continueCount;

    int totalGames = 0;
    if (CoorperateWithUserDataManager) {
        auto& user = UserDataManager::Instance();
        // Must run before ReportClearMilestone below, which reads the cleared total that this call
        // raises.
        totalGames = user.IncrementGamePlayCount(true, 1);
        user.IncrementContinueCount(continueCount);
    }
    if (CoorperateWithAnalyticsManager) {
        const std::string stageName = GetStageName(stageId);
        // At the first clear the difference is the number of earlier plays without a clear: two
        // failed runs and then a clear give 3 - 1 = 2.
        if (set.clearCount == 1) {
            Analytics().SendEvent(DefaultEventKeys::FirstClearStageKey(), stageName,
                                  set.playCount - set.clearCount);
        }
        Analytics().SendEvent(DefaultEventKeys::EndStageKey(), stageName, true);
        Analytics().SendEvent(DefaultEventKeys::PostStageScoreKey(), stageName, score, continueCount);
    }
    if (CoorperateWithUserDataManager && CoorperateWithAnalyticsManager) {
        if (totalGames == 10) Analytics().SendEvent(DefaultEventKeys::Play10TimesKey);
        // Reads the cleared total afresh because totalGames counts failed games as well.
        ReportClearMilestone(UserDataManager::Instance().GetTotalClearedGames());
    }
    return improved;
}

void StageScoreManager::SkipStage(int stageId) {
    Analytics().SendEvent(SkipStageKey(), GetStageName(stageId));
}

void StageScoreManager::ReportClearMilestone(int totalClearedGames) {
    AdjustEventManager::Instance().CheckStageClearEvent(totalClearedGames);
}

// The rule is not saved with the scores, so a given name should be opened with the same rule every
// time; otherwise old bests are judged by the wrong direction.
std::unique_ptr<StageScoreManager> StageScoreManagers::CreateLowerIsBetter(std::string name) {
    return std::make_unique<StageScoreManager>(std::move(name), StageScoreManager::LowerIsBetter, nullptr);
}

// Separate managers made here keep separate tallies but share the stores named after "Hard".
std::unique_ptr<StageScoreManager> StageScoreManagers::CreateForHardMode() {
    return std::make_unique<StageScoreManager>("Hard");
}

std::unique_ptr<StageScoreManager> StageScoreManagers::CreateForEasyMode() {
    return std::make_unique<StageScoreManager>("Easy");
}

// Flags are cleared after construction, since no constructor takes them. The in-memory tally still
// counts.
std::unique_ptr<StageScoreManager> StageScoreManagers::CreateForNoCoorperation(std::string name) {
    auto manager = std::make_unique<StageScoreManager>(std::move(name));
    manager->CoorperateWithUserDataManager = false;
    manager->CoorperateWithAnalyticsManager = false;
    return manager;
}

}  // namespace VirovIvevez
