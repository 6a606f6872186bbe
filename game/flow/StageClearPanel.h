// StageClearPanel: the screen after the goal: the followers brought home, the bouncing goal word at the
// end of a level, the tap to go on and, every fifth level, the offer to play the level again for a
// rewarded video (once per level, remembered under "PlayAgain" + the level).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStatePanel.h"
#include "game/flow/GoalText.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/Panel.h"

class StageClearPanel : public GameStatePanel {
public:
    static constexpr const char* PlayAgainKey = "PlayAgain";

    // Scene data.
    engine::Ref<engine::SceneObject> tapToRestartContainer;
    engine::Ref<TovariUtilities::CanvasButton> tapToRestartButton;
    engine::Ref<GoalText> goalText;
    engine::Ref<TovariUtilities::Panel> tapToContinuePanel;
    engine::Ref<TovariUtilities::CanvasButton> tapToContinueButton;
    engine::Ref<TovariUtilities::CanvasButton> playAgainButton;  // its parent object is the offer
    engine::Ref<TovariUtilities::AbstractCanvasText> humanNum;   // shown in its parent object
    // The loop's level change (saves the level and starts a new play on it); set by whoever builds the
    // scene.
    std::function<void(int level)> debugSetLevel;

    void Activate() override;
    // After the clear animation, with the level already raised when it was completed.
    engine::Routine SuggestRestart();
    engine::Routine GoalTextAnimationLoop();

    static std::string PlayAgainKeyOf(int level) { return PlayAgainKey + std::to_string(level); }
    // Whether this clear offers the replay: only after a completed level L >= 1 that is a multiple of 5,
    // whose offer has not been used, while a rewarded video is loaded.
    static bool ShouldOfferPlayAgain();

protected:
    void Start() override;

private:
    void OnPlayAgain();
    engine::SceneObject* PlayAgainOffer() const;
    engine::Routine Grow(engine::Ref<engine::SceneObject> target);
};
