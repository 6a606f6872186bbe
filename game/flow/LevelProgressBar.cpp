/*
 * Shows the level pair and lights the stage images and the next level's marker.
 */
#include "game/flow/LevelProgressBar.h"

#include <string>

void LevelProgressBar::SetLevel(int level) {
    if (auto* text = currentLevel.Get()) text->SetText(std::to_string(level));
    if (auto* text = nextLevel.Get()) text->SetText(std::to_string(level + 1));
}

void LevelProgressBar::UpdateGeuge(int currentStageIndex) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (auto* image = images[i].Get())
            image->SetColor(static_cast<int>(i) < currentStageIndex ? enableColor : engine::Color::white());
    }
    // Lit only when the index equals maxStageNum exactly, a number set apart from the count of
    // images.
    if (auto* image = nextLevelImage.Get())
        image->SetColor(currentStageIndex == maxStageNum ? levelEnableColor : levelDisableColor);
}
