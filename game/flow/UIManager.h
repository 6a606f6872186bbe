// UIManager: how the game loop drives the screens and the in-game display parts. Each call names the
// moment of the play it is made at; the screens follow the game state: the title at every set-up, the
// in-game screen once playing, the game-over screen over it when the hero is lost, and the stage-clear
// screen after the goal.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameStatePanel.h"
#include "game/flow/GoalText.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/LifeGauge.h"
#include "game/flow/PanelSwitcher.h"
#include "game/flow/StageFacade.h"
#include "game/flow/StageSkipButton.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/SingletonComponent.h"

class TitlePanel;
class InGamePanel;
class GameOverPanel;
class StageClearPanel;

class UIManager : public TovariUtilities::SingletonComponent<UIManager> {
public:
    static constexpr std::string_view singletonName = "UIManager";

    // Scene data.
    engine::Ref<LevelProgressBar> levelProgressBar;
    engine::Ref<TovariUtilities::StageProgressBar> stageProgressBar;
    engine::Ref<LifeGauge> lifeGauge;
    engine::Ref<engine::SceneObject> bonusStageTitleText;
    engine::Ref<StageSkipButton> skipButton;
    engine::Ref<GoalText> skipMessage;
    std::vector<engine::Ref<engine::ParticleSystem>> skipEffects;
    std::vector<engine::Ref<engine::SceneObject>> tutorialIgnoreUI;  // hidden on levels 1 to 3
    engine::Ref<StageFacade> stage;
    // The hero; the object tagged Player when not set.
    engine::Ref<engine::Transform> playerTransform;
    // Up from the scene's first frame, over the stage and its bars but under the title screen (which is
    // up from that frame too): the stage is set only by the first set-up, which takes it away.
    engine::Ref<engine::SceneObject> startCover;

    // Found on the same object when the manager is created.
    ::PanelSwitcher* PanelSwitcher() const { return panelSwitcher.Get(); }
    ::TitlePanel* TitlePanel() const;
    ::InGamePanel* InGamePanel() const;
    ::GameOverPanel* GameOverPanel() const;
    ::StageClearPanel* StageClearPanel() const;

    // Every set-up: the title screen, the gauges for the level, the skip offer.
    void OnInitialized();
    void OnGameStart();
    // The hero is lost for good: the game-over screen goes over the in-game screen.
    void OnGameOver();
    void OnContinue();
    void OnStageClear();
    // Every screen hidden until the next set-up; the skip's effects and message play.
    void OnSkipStage();
    // A death the hero survived: the gauge shows the lost life.
    void OnDead();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<::PanelSwitcher> panelSwitcher;
};
