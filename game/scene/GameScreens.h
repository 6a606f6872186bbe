// BuildGameScreens: the game scene's screens and in-game display parts on their own canvas (laid out
// on the 1242x2208 reference, shown at 414x736), the mask fade of the clear, the level-2 tutorial and
// the tutorial images of the first levels.
//
// What the game loop calls, and when:
//   set-up (Init), after StageFacade::Init:  UIManager::Instance()->OnInitialized();
//                                            TutorialManager::Instance()->Init();
//   the play starts (GameStart):             UIManager::Instance()->OnGameStart();
//   a death the hero survives (after LifePoint has been lowered, levels 4 and up):
//                                            UIManager::Instance()->OnDead();
//   the continue offer (base SuggestContinue): activate the game-over screen, then
//                                            co_await GameOverPanel()->SuggestContinue(onAnswer);
//   a continue is taken (Continue):          UIManager::Instance()->OnContinue();
//   the hero is lost for good (GameOver):    UIManager::Instance()->OnGameOver();
//   the goal (StageClear, after CurrentStageIndex + 1): UIManager::Instance()->OnStageClear();
//   after a game over (SuggestRestart):      co_await GameOverPanel()->SuggestRestart();
//   after the clear animation:               co_await StageClearPanel()->SuggestRestart();
//   the clear animation's mask fade:         screens.fadeImage->SetRange(value);
//   a skip rewarded (SkipStage success):     UIManager::Instance()->OnSkipStage();
// The game state (game/world/GameManager.h) must be written before each call: the screens read it.
#pragma once

#include <functional>

namespace engine {
class Camera;
}

class FadeImage;
class PlayerFacade;
class StageFacade;
class TutorialManager;
class UIManager;

struct GameScreensScene {
    engine::Camera* camera = nullptr;  // the main camera: the tutorial's mask and the skip effect ride on it
    PlayerFacade* hero = nullptr;
    StageFacade* stage = nullptr;  // bonus stage, goal height; its tutorial images are filled in
    // The loop's own calls, made by the screens: the stage-clear screen's play again and the skip button.
    std::function<void(int level)> debugSetLevel;
    std::function<void()> skipStage;
    // The slow-motion switch of drawing, which the tutorial's pause turns off for its length.
    std::function<bool()> getCanSlow;
    std::function<void(bool)> setCanSlow;
};

struct GameScreens {
    UIManager* uiManager = nullptr;
    FadeImage* fadeImage = nullptr;
    TutorialManager* tutorial = nullptr;
};

// Builds into the current scene. Call it while the scene is being built (its objects wake together).
GameScreens BuildGameScreens(const GameScreensScene& scene);
