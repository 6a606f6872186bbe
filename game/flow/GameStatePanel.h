// GameStatePanel: one of the game's four full-screen screens (title, in game, game over, stage clear),
// a toolkit panel that knows which screen it is. PanelSwitcher keeps them by that type.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/Panel.h"

enum class PanelType { None = 0, Title = 1, InGame = 2, GameOver = 3, StageClear = 4 };

class GameStatePanel : public TovariUtilities::Panel {
public:
    PanelType type = PanelType::None;  // scene data

    PanelType Type() const { return type; }
};

// Ends at the first click on the button after it starts; its listener goes with it, also when the
// routine is stopped first. An absent button never clicks.
engine::Routine WaitForClick(engine::Ref<TovariUtilities::CanvasButton> button);
