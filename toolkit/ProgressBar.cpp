/*
 * Turns a value into a bar's fill amount and closes a stage when it is full.
 */
#include "toolkit/ProgressBar.h"

#include <cmath>
#include <string>

namespace TovariUtilities {

void ProgressBar::SetProgress(float value) {
    if (value == progress) return;
    progress = value;
    if (auto* image = bar.Get(); image && image->Image()) image->Image()->SetFillAmount(value);
}

void StageProgressBar::Init(int level, float start, float endValue) {
    startValue = start;
    // The absolute length lets a stage run downwards: from 10 to 4 it is 6, and a value of 7 gives
    // 3 / 6 = 0.5.
    stageLength = std::fabs(endValue - start);
    isEnd = false;
    SetProgress(0);
    if (auto* marker = nextStage.Get()) marker->SetColor(defaultStageColor);
    if (auto* text = currentLevel.Get()) text->SetText(std::to_string(level));
    if (auto* text = nextLevel.Get()) text->SetText(std::to_string(level + 1));
}

void StageProgressBar::UpdateProgressBar(float currentValue) {
    if (isEnd) return;
    // Start equal to end: there is no way to go, so the stage is already done (no 0/0 progress).
    SetProgress(stageLength > 0 ? std::fabs(currentValue - startValue) / stageLength : 1.0f);
    // Progress may pass 1, and the flag keeps the stage finished if the value falls back.
    if (progress >= 1) {
        isEnd = true;
        if (auto* marker = nextStage.Get()) marker->SetColor(stageClearColor);
    }
}

}  // namespace TovariUtilities
