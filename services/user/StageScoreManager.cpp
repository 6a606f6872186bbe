#include "services/user/StageScoreManager.h"

namespace VirovIvevez {

StageScoreManager& StageScoreManager::Default() {
    static StageScoreManager manager;
    return manager;
}

void StageScoreManager::Success(int stageId, std::int64_t score, int continueCount) {
    auto& entry = counts[stageId];
    ++entry.cleared;
    entry.lastScore = score;
    entry.lastContinueCount = continueCount;
}

}  // namespace VirovIvevez
