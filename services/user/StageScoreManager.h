// StageScoreManager: the life cycle of each stage (started, cleared with a score, failed) as the game
// loop reports it. For now it only counts what it is told, per stage id, in memory; the saved score
// sets, markers and their reports come with the player data and statistics.
#pragma once

#include <cstdint>
#include <map>

namespace VirovIvevez {

class StageScoreManager {
public:
    struct Counts {
        int started = 0;
        int cleared = 0;
        int failed = 0;
        std::int64_t lastScore = 0;
        int lastContinueCount = 0;
    };

    // The shared manager of the normal stages.
    static StageScoreManager& Default();

    void StartStage(int stageId) { ++counts[stageId].started; }
    void Success(int stageId, std::int64_t score, int continueCount);
    void Fail(int stageId) { ++counts[stageId].failed; }

    const Counts& Of(int stageId) { return counts[stageId]; }
    void Clear() { counts.clear(); }

private:
    std::map<int, Counts> counts;
};

}  // namespace VirovIvevez
