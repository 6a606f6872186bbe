// GoalText: a word whose letters (or words) jump up and back one after another, in unscaled time so
// it plays while the clear has slowed the game.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "toolkit/AbstractCanvasText.h"

class GoalText : public engine::Behaviour {
public:
    // Scene data.
    std::vector<engine::Ref<TovariUtilities::AbstractCanvasText>> texts;
    float height = 40;      // world units (screen pixels under the canvas) of a jump
    float duration = 0.5f;  // seconds: a jump takes twice this, each text starts half of it after the last

    // Every text back on its line.
    void Init();
    void StartAnimation();

private:
    engine::Routine Jump(engine::Ref<TovariUtilities::AbstractCanvasText> text, float delaySeconds);
};
