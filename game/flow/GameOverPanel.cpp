/*
 * Runs the game-over screen's two waits as routines: a continue offer whose click, refusal and
 * timeout all feed one answer, then a tap to restart.
 */
#include "game/flow/GameOverPanel.h"

#include <memory>

#include "game/flow/MyAdManager.h"

engine::Routine GameOverPanel::SuggestContinue(std::function<void(ContinueRequestType)> onAnswer) {
    auto* button = continueButton.Get();
    // Without a button the offer ends at once and onAnswer is not called.
    if (!button) co_return;
    // Shared with the callbacks, so one that fires after the routine has ended still has a valid
    // flag to check.
    auto ended = std::make_shared<bool>(false);
    auto answer = [ended, onAnswer](ContinueRequestType type) {
        if (*ended) return;  // one answer per offer
        *ended = true;
        if (onAnswer) onAnswer(type);
    };
    button->gameObject().SetActive(true);
    // Otherwise each new offer would leave one more listener on the button.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([answer] { answer(ContinueRequestType::Continue); });
    button->StartCountDown([answer] { answer(ContinueRequestType::TimeOut); },
                           [answer] { answer(ContinueRequestType::NoThanks); });
    auto wait = engine::WaitUntil([ended] { return *ended; });
    co_await wait;
    if (auto* live = continueButton.Get()) live->gameObject().SetActive(false);
}

engine::Routine GameOverPanel::SuggestRestart() {
    if (auto* container = tapToRestartContainer.Get()) container->SetActive(true);
    co_await WaitForClick(tapToRestartButton);
    MyAdManager::Instance().ShowGameOverInterstitial();
    if (auto* container = tapToRestartContainer.Get()) container->SetActive(false);
}
