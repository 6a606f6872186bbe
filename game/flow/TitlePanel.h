// TitlePanel: the screen before the first line: the coins, the skin button (from level 6 on, sliding
// in from the right each time the screen shows) and what newly unlocked skins have to say.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "game/flow/GameStatePanel.h"
#include "game/flow/ItemNumText.h"
#include "toolkit/CanvasButton.h"

class MySkinManager;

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
    // The dialog that announces the first newly unlocked skin; the list is then cleared.
    void ShowUnlockedSkin(MySkinManager& skins);
    engine::Routine MoveSkinButton(engine::Vector2 from);

    engine::Vector2 defaultSkinButtonPos;
};
