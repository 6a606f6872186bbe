// LevelProgressBar: the level bar of three-stage play: the level and the next one, one image per stage
// lit as the stages are cleared, and the next level's marker lit once all are.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/CanvasImage.h"

class LevelProgressBar : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<TovariUtilities::AbstractCanvasText> currentLevel;
    engine::Ref<TovariUtilities::AbstractCanvasText> nextLevel;
    engine::Ref<TovariUtilities::CanvasImage> nextLevelImage;
    std::vector<engine::Ref<TovariUtilities::CanvasImage>> images;  // one per stage
    engine::Color enableColor = engine::Color::yellow();            // a cleared stage
    engine::Color levelEnableColor = engine::Color::white();        // every stage cleared
    engine::Color levelDisableColor = engine::Color::grey();
    int maxStageNum = 3;

    void SetLevel(int level);
    // Stages below the index are cleared.
    void UpdateGeuge(int currentStageIndex);
};
