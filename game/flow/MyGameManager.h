// MyGameManager: the game scene's loop of plays. Each play sets the stage up, waits until the player
// has drawn a line under the hero, then plays until the hero reaches the goal or dies for good, and
// starts the next play. The current level is saved under "CurrentLevel".
//
// The screens, scores, continues and rewards come with the game's screens; this loop keeps only what
// the world needs to be played: the start check, the lives and the level.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/flow/GameEnums.h"
#include "game/world/GameLayers.h"
#include "game/world/GameManager.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/SingletonComponent.h"

namespace engine {
class Transform;
}

class CameraController;
class GoalCamera;
class LineController;
class PlayerFacade;
class StageFacade;


class MyGameManager : public TovariUtilities::SingletonComponent<MyGameManager> {
public:
    static constexpr std::string_view singletonName = "MyGameManager";

    engine::Ref<PlayerFacade> player;
    engine::Ref<LineController> lineController;
    engine::Ref<StageFacade> stage;
    engine::Ref<CameraController> cameraController;
    engine::Ref<GoalCamera> goalCamera;
    bool HasLife = true;
    // Layers of the start check's cast: lines and scenery, never the hero itself.
    int ignorePlayerMask = GameLayers::IgnorePlayerMask;
    int LifePoint = 3;
    int maxLifePoint = 3;
    bool isGameOver = false;
    bool isStageClear = false;
    int levelsCleared = 0;  // goals reached since the scene started

    GameState CurrentState() const { return GameManager::Instance().currentState; }
    int CurrentLevel() const { return GameManager::Instance().CurrentLevel; }
    bool IsStageClear() const { return isStageClear; }
    bool IsGameOver() const { return isGameOver; }
    // In three-stage mode index + 3 × level − 3, otherwise the level.
    static int GetCurrentStageID(int index);
    static int GetCurrentStageID() { return GetCurrentStageID(GameManager::Instance().CurrentStageIndex); }

    void Start() override;

    void OnGoal();
    void OnHitNeedle(engine::Transform& needle);
    void OnDead(engine::Vector3 reflectVelocity, CauseOfDeath cause);
    // Saves the level (1 at least) and starts a new play on it.
    void DebugSetLevel(int level);

private:
    engine::Routine FirstGame();
    engine::Routine GameLoop();
    engine::Routine OneGame();
    engine::Routine SuggestStart();
    void Init();
    void GameStart();
    void StageClear();
    void GameOver();
    void SetLevel(int level);

    std::unique_ptr<TovariUtilities::RegisterIntParameter> currentLevel;
};
