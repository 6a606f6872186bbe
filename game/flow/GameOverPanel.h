// GameOverPanel: the screen over the play when the hero is lost: the continue offer with its countdown,
// then the tap to restart.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/flow/ContinueRequestType.h"
#include "game/flow/GameStatePanel.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/ContinueButton.h"

class GameOverPanel : public GameStatePanel {
public:
    // Scene data.
    engine::Ref<TovariUtilities::ContinueButton> continueButton;
    engine::Ref<engine::SceneObject> tapToRestartContainer;
    engine::Ref<TovariUtilities::CanvasButton> tapToRestartButton;

    // Offers the continue until the player answers or the countdown runs out; onAnswer (when given)
    // hears the answer once.
    engine::Routine SuggestContinue(std::function<void(ContinueRequestType)> onAnswer);
    // The tap to restart, then the game-over interstitial.
    engine::Routine SuggestRestart();
};
