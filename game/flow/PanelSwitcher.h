// PanelSwitcher: the game's screens by type, and which of them are shown, in the order they were added
// (a type may be there twice). Adding shows a screen over the others; switching hides them all first.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStatePanel.h"

class PanelSwitcher : public engine::Behaviour {
public:
    // nullptr when the scene has no screen of the type.
    GameStatePanel* GetPanel(PanelType type) const;
    void AddPanel(PanelType type);
    // Hides the screen; the list of shown screens stays as it is.
    void HidePanel(PanelType type);
    void HideAll();
    // SwitchPanel without the hide fades: every other shown panel is off at once.
    void SwitchPanelAtOnce(PanelType type);
    void SwitchPanel(PanelType type);

    const std::vector<PanelType>& CurrentViewPanelTypes() const { return currentViewPanelTypeList; }

protected:
    // Takes every screen below it that is active now.
    void Awake() override;

private:
    std::map<PanelType, engine::Ref<GameStatePanel>> panelDic;
    std::vector<PanelType> currentViewPanelTypeList;
};
