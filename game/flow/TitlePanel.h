// TitlePanel: the screen before the first line: the coins, the skin button (from level 6 on, sliding
// in from the right each time the screen shows) and what newly unlocked skins have to say.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "game/flow/GameStatePanel.h"
#include "game/flow/ItemNumText.h"
#include "toolkit/CanvasButton.h"

class TitlePanel : public GameStatePanel {
public:
    // Scene data.
    engine::Ref<ItemNumText> coinNumText;
    engine::Ref<TovariUtilities::CanvasButton> skinButton;

    void Activate() override;
    // Ends at the next touch end; the game's loop makes its own start check instead.
    engine::Routine SuggestGameStart();

    engine::Vector2 DefaultSkinButtonPos() const { return defaultSkinButtonPos; }

protected:
    void Awake() override;

private:
    // The skin manager's check for newly unlocked skins and the dialog that shows the first of them.
    // Empty until the skins are part of the game.
    void CheckAndShowUnlockedSkins();
    engine::Routine MoveSkinButton(engine::Vector2 from);

    engine::Vector2 defaultSkinButtonPos;
};
