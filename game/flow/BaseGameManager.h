// BaseGameManager<T>: the skeleton of a game's loop of plays, filled in by the game's own manager T.
// It owns the state machine (Ready → InGame → StageClear or GameOver), the saved level ("CurrentLevel"),
// the continue count, and the loop itself: OneGame for ever, restarted from scratch by a skip or a level
// change. The state is published through GameManager for the rest of the game to read.
#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/CauseOfDeath.h"
#include "game/flow/ContinueRequestType.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/MyAdManager.h"
#include "game/flow/StageClearPanel.h"
#include "game/flow/TitlePanel.h"
#include "game/flow/UIManager.h"
#include "game/world/GameManager.h"
#include "toolkit/LevelAdjuster.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/SingletonComponent.h"

template <typename T>
class BaseGameManager : public TovariUtilities::SingletonComponent<T> {
public:
    GameState CurrentState() const { return GameManager::Instance().currentState; }
    void SetCurrentState(GameState state) { GameManager::Instance().currentState = state; }
    int ContinueCount() const { return GameManager::Instance().ContinueCount; }
    void SetContinueCount(int count) { GameManager::Instance().ContinueCount = count; }
    int CurrentLevel() const { return GameManager::Instance().CurrentLevel; }

    virtual int MaxContinueCount() const = 0;
    virtual bool CanContinue() const {
        return MaxContinueCount() < 0 || ContinueCount() < MaxContinueCount();
    }
    virtual engine::Routine OneGame() = 0;
    virtual void Init() {
        SetCurrentState(GameState::Ready);
        isContinueRequested = ContinueRequestType::Continue;
        if (auto* adjuster = levelAdjuster.Get()) {
            adjuster->Init();
            adjuster->SetScore(CurrentLevel());
        }
    }
    virtual void GameStart() {
        SetCurrentState(GameState::InGame);
        if (auto* ui = uiManager.Get()) ui->OnGameStart();
    }
    virtual void GameOver() {
        SetCurrentState(GameState::GameOver);
        if (auto* ui = uiManager.Get()) ui->OnGameOver();
    }
    virtual void Continue() {
        if (auto* ui = uiManager.Get()) ui->OnContinue();
    }
    virtual void StageClear() {
        SetCurrentState(GameState::StageClear);
        if (auto* ui = uiManager.Get()) ui->OnStageClear();
    }
    // Waits on the title screen (games that start from a touch override it).
    virtual engine::Routine SuggestStart() {
        if (auto* ui = uiManager.Get()) {
            if (auto* title = ui->TitlePanel()) co_await title->SuggestGameStart();
        }
    }
    virtual engine::Routine SuggestRestart() {
        auto* ui = uiManager.Get();
        if (!ui) co_return;
        if (CurrentState() == GameState::GameOver) {
            if (auto* panel = ui->GameOverPanel()) co_await panel->SuggestRestart();
        } else if (CurrentState() == GameState::StageClear) {
            if (auto* panel = ui->StageClearPanel()) co_await panel->SuggestRestart();
        }
    }
    virtual engine::Routine SuggestContinue();
    virtual bool IsGameOver() const = 0;

protected:
    void Start() override {
        TovariUtilities::SingletonComponent<T>::Start();
        levelAdjuster = TovariUtilities::LevelAdjuster::Instance();
        uiManager = UIManager::Instance();
        currentLevel = std::make_unique<TovariUtilities::RegisterIntParameter>("CurrentLevel", 1);
        PublishLevel();
        this->StartRoutine(FirstGame());
    }

    // Saves the level and publishes it.
    void SetCurrentLevel(int level) {
        currentLevel->SetValue(level);
        PublishLevel();
    }
    void RestartLoop() {
        this->StopAllRoutines();
        this->StartRoutine(GameLoop());
    }
    engine::Routine GameLoop() {
        for (;;) co_await OneGame();
    }

    engine::Ref<TovariUtilities::LevelAdjuster> levelAdjuster;
    engine::Ref<UIManager> uiManager;
    ContinueRequestType isContinueRequested = ContinueRequestType::Continue;
    std::unique_ptr<TovariUtilities::RegisterIntParameter> currentLevel;

private:
    // The first set-up calls into the camera, the lines, the screens and the user data: their own first
    // frame must come first, whatever order the scene made them in.
    engine::Routine FirstGame() {
        co_await engine::NextFrame();
        this->StartRoutine(GameLoop());
    }
    void PublishLevel();
};

template <typename T>
engine::Routine BaseGameManager<T>::SuggestContinue() {
    auto* ui = uiManager.Get();
    auto* panel = ui ? ui->GameOverPanel() : nullptr;
    if (!panel) co_return;
    // Shown the way the switcher shows a screen: its content is hidden until the panel is activated, and
    // the offer's countdown cannot run on a hidden button.
    panel->gameObject().SetActive(true);
    panel->Activate();
    co_await panel->SuggestContinue([this](ContinueRequestType answer) { isContinueRequested = answer; });
    if (isContinueRequested != ContinueRequestType::Continue &&
        MyAdManager::Instance().ShouldGameOverInterstitial()) {
        MyAdManager::Instance().ShowGameOverInterstitial();
    }
}

template <typename T>
void BaseGameManager<T>::PublishLevel() {
    int level = currentLevel->GetValue();
    if (level < 1) {
        engine::Log::Warning("GameManager: saved level {} is below 1; playing level 1", level);
        level = 1;
        currentLevel->SetValue(level);
    }
    GameManager::Instance().CurrentLevel = level;
}
