// ProgressBar: a bar shown by the fill amount of an image. StageProgressBar follows one stage from a
// start value to an end value, with the current and next level numbers, and lights the next-level
// marker once the end is reached.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/CanvasImage.h"

namespace TovariUtilities {

class ProgressBar : public engine::Behaviour {
public:
    engine::Ref<CanvasImage> bar;  // scene data: its image is filled

    float Progress() const { return progress; }
    // Writes the fill amount only when the value changes; the image limits it to 0..1, this does not.
    void SetProgress(float value);

protected:
    float progress = 0;
};

class StageProgressBar : public ProgressBar {
public:
    // Scene data.
    engine::Ref<engine::Image> nextStage;
    engine::Ref<AbstractCanvasText> currentLevel;
    engine::Ref<AbstractCanvasText> nextLevel;
    engine::Color defaultStageColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color stageClearColor = engine::Color::yellow();

    // Starts a stage: progress 0, grey marker, "level" and "level + 1" shown.
    void Init(int level, float startValue, float endValue);
    // Progress = distance from the start / stage length, until it first reaches 1; later calls change
    // nothing until the next Init. A stage of zero length is complete at the first update.
    void UpdateProgressBar(float currentValue);

    bool IsEnd() const { return isEnd; }

protected:
    float startValue = 0;
    float stageLength = 0;
    bool isEnd = false;
};

}  // namespace TovariUtilities
