/*
 * Refreshes the title screen each time it is activated. Activate fills in the coins, checks for
 * unlocked skins and places the skin button off its resting place before the base class runs; the
 * dialog and the slide follow after. The resting place is read once in Awake, and each slide
 * starts and ends relative to it.
 */
#include "game/flow/TitlePanel.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/SkinUnlockedDialog.h"
#include "game/world/GameManager.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/Easing.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/SwipeGetter.h"
#include "toolkit/ZubUtilities.h"

void TitlePanel::Awake() {
    if (auto* button = skinButton.Get()) {
        // Activate moves the button, so its place from the scene has to be saved before the first
        // move.
        if (auto* rect = button->rectTransform()) defaultSkinButtonPos = rect->anchoredPosition();
    }
    GameStatePanel::Awake();
}

void TitlePanel::Activate() {
    if (auto* coins = coinNumText.Get()) {
        auto* data = TovariUtilities::MyUserDataManager::Instance();
        coins->SetNum(data ? data->CurrentCoinNum() : 0);
    }
    auto* skins = MySkinManager::InstanceIfAny();
    if (skins) skins->CheckUnlockedSkin();
    const engine::Vector2 start = defaultSkinButtonPos + engine::Vector2{300, 0};
    if (auto* button = skinButton.Get()) {
        // Set before the base Activate, so the button does not show at its resting place ahead of
        // the slide.
        if (auto* rect = button->rectTransform()) rect->SetAnchoredPosition(start);
        // Level 5 still hides the button; level 6 is the first to show it.
        button->gameObject().SetActive(GameManager::Instance().CurrentLevel > 5);
    }
    GameStatePanel::Activate();
    if (skins) ShowUnlockedSkin(*skins);
    StartRoutine(MoveSkinButton(start));
}

void TitlePanel::ShowUnlockedSkin(MySkinManager& skins) {
    if (skins.NewUnlockedSkinList.empty()) return;
    auto* displayer = TovariUtilities::DialogDisplayer::Instance();
    if (auto* dialog =
            displayer ? displayer->ShowDialog<SkinUnlockedDialog>("SkinUnlockedDialog") : nullptr) {
        dialog->Init(*skins.NewUnlockedSkinList.front());
    }
    // Cleared even when no dialog could be shown, and with it the skins after the first: each
    // batch gets one announcement at most.
    skins.NewUnlockedSkinList.clear();
}

engine::Routine TitlePanel::MoveSkinButton(engine::Vector2 from) {
    // The step function works on copies and a Ref, so it needs nothing from the panel and skips a
    // button that is gone.
    engine::Ref<TovariUtilities::CanvasButton> button = skinButton;
    const engine::Vector2 to = defaultSkinButtonPos;
    auto move = TovariUtilities::ZubUtilities::FloatLerp(
        0.5f,
        [button, from, to](float t) {
            auto* live = button.Get();
            auto* rect = live ? live->rectTransform() : nullptr;
            // OutBack runs a little past 1 before it settles, so the button overshoots its place
            // and comes back.
            if (rect) rect->SetAnchoredPosition(from + (to - from) * TovariUtilities::Easing::OutBack(t));
        },
        false);
    co_await move;
}

engine::Routine TitlePanel::SuggestGameStart() {
    auto* swipe = TovariUtilities::SwipeGetter::Instance();
    // Without a swipe getter there is no touch to wait for, and the routine ends at once.
    if (!swipe) co_return;
    auto touch = TovariUtilities::ZubUtilities::WaitAction(swipe->onTouchEnd, nullptr);
    co_await touch;
}
