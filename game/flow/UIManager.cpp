/*
 * Carries the game's phases over to the screens, bars, gauge and skip offer. Each On... method is
 * the response to one event and sets the visibility of the parts it concerns; OnInitialized puts
 * up the complete title layout and undoes what earlier phases left on. Between events, Update only
 * feeds the hero's height to the progress bar. Scene links may be empty, and each is checked
 * before use.
 */
#include "game/flow/UIManager.h"

#include "engine/core/Host.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/InGamePanel.h"
#include "game/flow/StageClearPanel.h"
#include "game/flow/TitlePanel.h"
#include "game/world/GameManager.h"
#include "game/world/TagName.h"

namespace {

template <typename T>
T* PanelOf(const PanelSwitcher* switcher, PanelType type) {
    // Null when there is no switcher, no such panel, or a panel of another class than T.
    return switcher ? dynamic_cast<T*>(switcher->GetPanel(type)) : nullptr;
}

void SetActive(engine::SceneObject* object, bool value) {
    if (object) object->SetActive(value);
}

template <typename T>
void SetActive(const engine::Ref<T>& component, bool value) {
    // This overload takes a component and switches the object it sits on; the one above takes the
    // object itself.
    if (auto* live = component.Get()) live->gameObject().SetActive(value);
}

}  // namespace

void UIManager::Awake() {
    SingletonComponent::Awake();
    // The leading :: names the class, since inside UIManager the bare name means the method.
    panelSwitcher = GetComponent<::PanelSwitcher>();
}

void UIManager::Start() {
    SingletonComponent::Start();
    // A transform set in the scene wins; the search by tag only fills a gap.
    if (!playerTransform) {
        if (auto* hero = engine::FindWithTag(TagName::Player)) playerTransform = hero->transform();
    }
}

::TitlePanel* UIManager::TitlePanel() const {
    return PanelOf<::TitlePanel>(PanelSwitcher(), PanelType::Title);
}
::InGamePanel* UIManager::InGamePanel() const {
    return PanelOf<::InGamePanel>(PanelSwitcher(), PanelType::InGame);
}
::GameOverPanel* UIManager::GameOverPanel() const {
    return PanelOf<::GameOverPanel>(PanelSwitcher(), PanelType::GameOver);
}
::StageClearPanel* UIManager::StageClearPanel() const {
    return PanelOf<::StageClearPanel>(PanelSwitcher(), PanelType::StageClear);
}

void UIManager::Update() {
    auto* bar = stageProgressBar.Get();
    auto* hero = playerTransform.Get();
    if (bar && hero) bar->UpdateProgressBar(hero->position().y);
}

void UIManager::OnInitialized() {
    const auto& state = GameManager::Instance();
    auto* facade = stage.Get();
    // Without a stage facade the bonus title is hidden.
    SetActive(bonusStageTitleText.Get(), facade && facade->IsBonusStage());
    // The set-up puts the next stage up in one frame: the last play's screens ("GOAL!", "Oops!") go
    // with the last stage rather than fade out over the title; a title already up stays.
    if (auto* switcher = PanelSwitcher()) switcher->SwitchPanelAtOnce(PanelType::Title);
    SetActive(startCover.Get(), false);
    if (auto* gauge = lifeGauge.Get()) {
        gauge->Init();
        gauge->gameObject().SetActive(state.HasLife);
    }
    // The offer is decided here, so failures and clears must have been counted before the set-up.
    if (auto* skip = skipButton.Get()) skip->Init();
    SetActive(skipMessage, false);
    // Effects of a skip may still be in the air when the next stage is up.
    for (auto& effect : skipEffects) {
        if (auto* live = effect.Get()) live->Clear();
    }
    // The two bars exclude each other: one shows the stage within a level, the other the hero's
    // height on the way to the goal.
    if (state.IsThreeStageMode) {
        SetActive(stageProgressBar, false);
        if (auto* bar = levelProgressBar.Get()) {
            bar->gameObject().SetActive(true);
            bar->SetLevel(state.CurrentLevel);
            bar->UpdateGeuge(state.CurrentStageIndex);
        }
    } else {
        SetActive(levelProgressBar, false);
        if (auto* bar = stageProgressBar.Get()) {
            bar->gameObject().SetActive(true);
            auto* hero = playerTransform.Get();
            const float heroHeight = hero ? hero->position().y : 0;
            // Without a facade the goal counts as being at the hero's height, and the 2 added
            // below still keeps the bar's two ends apart.
            const float goalHeight = facade ? facade->GoalPosition().y : heroHeight;
            // The bar runs from the hero's present height to 2 above the goal: with the hero at 0
            // and the goal at 50, it spans 0 to 52. The hero must therefore already stand at the
            // start.
            bar->Init(state.CurrentLevel, heroHeight, goalHeight + 2);
        }
    }
    // These parts stay hidden on levels 1 to 3 and show from level 4.
    for (auto& object : tutorialIgnoreUI) SetActive(object.Get(), state.CurrentLevel > 3);
}

void UIManager::OnGameStart() {
    if (auto* switcher = PanelSwitcher()) switcher->SwitchPanel(PanelType::InGame);
    // The gauge stays away during play until OnDead brings it back.
    SetActive(lifeGauge, false);
}

void UIManager::OnGameOver() {
    // Added rather than switched to, so OnContinue only has to hide this one panel to resume.
    if (auto* switcher = PanelSwitcher()) switcher->AddPanel(PanelType::GameOver);
    // Only the count goes up here; whether the offer shows is settled at the next set-up.
    if (auto* skip = skipButton.Get()) skip->OnGameOver();
}

void UIManager::OnContinue() {
    if (auto* switcher = PanelSwitcher()) switcher->HidePanel(PanelType::GameOver);
}

void UIManager::OnStageClear() {
    if (auto* switcher = PanelSwitcher()) switcher->SwitchPanel(PanelType::StageClear);
    if (auto* bar = levelProgressBar.Get()) {
        bar->gameObject().SetActive(false);
        // The bar is brought up to date although it was just hidden; OnInitialized shows it again
        // in three-stage mode.
        bar->UpdateGeuge(GameManager::Instance().CurrentStageIndex);
    }
    SetActive(stageProgressBar, false);
    // Resets the failure count, so the set-up after a clear makes no offer.
    if (auto* skip = skipButton.Get()) skip->OnStageClear();
}

void UIManager::OnSkipStage() {
    SetActive(levelProgressBar, false);
    SetActive(stageProgressBar, false);
    if (auto* switcher = PanelSwitcher()) switcher->HideAll();
    for (auto& effect : skipEffects) {
        if (auto* live = effect.Get()) live->Play();
    }
    if (auto* message = skipMessage.Get()) {
        message->Init();
        message->gameObject().SetActive(true);
        message->StartAnimation();
    }
}

void UIManager::OnDead() {
    // Without lives in play, the gauge must stay hidden and nothing is taken off it.
    if (!GameManager::Instance().HasLife) return;
    if (auto* gauge = lifeGauge.Get()) {
        gauge->gameObject().SetActive(true);
        gauge->DecreasingLife();
    }
}
