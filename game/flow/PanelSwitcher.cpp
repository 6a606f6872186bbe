/*
 * Keeps a lookup from type to screen, filled once on waking, and a list of the types on show.
 * AddPanel appends to the list, while HideAll and SwitchPanelAtOnce empty it after turning the
 * listed screens off.
 */
#include "game/flow/PanelSwitcher.h"

#include <cassert>

#include "engine/core/SceneObject.h"

void PanelSwitcher::Awake() {
    for (auto* panel : gameObject().GetComponentsInChildren<GameStatePanel>()) {
        // emplace keeps the first screen of a type when asserts are compiled out.
        const bool added = panelDic.emplace(panel->Type(), panel).second;
        assert(added && "two screens of one type under a PanelSwitcher: give each screen its own type");
        (void)added;
        if (panel->activeOnAwake) currentViewPanelTypeList.push_back(panel->Type());
    }
}

GameStatePanel* PanelSwitcher::GetPanel(PanelType type) const {
    const auto found = panelDic.find(type);
    return found == panelDic.end() ? nullptr : found->second.Get();
}

void PanelSwitcher::AddPanel(PanelType type) {
    // An unknown type changes nothing here, but SwitchPanel has by then hidden the others, leaving
    // no screen shown.
    auto* panel = GetPanel(type);
    if (!panel) return;
    panel->Activate();
    currentViewPanelTypeList.push_back(type);
}

void PanelSwitcher::HidePanel(PanelType type) {
    if (auto* panel = GetPanel(type)) panel->Deactivate();
}

void PanelSwitcher::HideAll() {
    if (currentViewPanelTypeList.empty()) return;
    for (auto type : currentViewPanelTypeList) HidePanel(type);
    currentViewPanelTypeList.clear();
}

void PanelSwitcher::SwitchPanelAtOnce(PanelType type) {
    for (auto shown : currentViewPanelTypeList) {
        auto* panel = GetPanel(shown);
        // The requested screen is spared, so it isn't switched off just before AddPanel activates
        // it again.
        if (panel && shown != type) panel->HideAtOnce();
    }
    currentViewPanelTypeList.clear();
    AddPanel(type);
}

void PanelSwitcher::SwitchPanel(PanelType type) {
    HideAll();
    AddPanel(type);
}
