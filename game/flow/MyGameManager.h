// MyGameManager: the game scene's loop of plays. Each play sets the stage up and shows the title, waits
// until the player has drawn a line under the hero, then plays until the hero reaches the goal or dies
// for good, and runs the stage-clear sequence (the line-up at the goal and the coin reward) or the
// failure sequence (the continue offer, the game-over screen), then starts the next play, for ever.
#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/flow/BaseGameManager.h"
#include "game/world/GameLayers.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ActorAnimationChanger;
class CameraController;
class FadeImage;
class GoalCamera;
class HelfPoint;
class LineController;
class MyScoreManager;
class PlayerFacade;
class StageFacade;

class MyGameManager : public BaseGameManager<MyGameManager> {
public:
    static constexpr std::string_view singletonName = "MyGameManager";
    static constexpr int MaxStageIndex = 3;

    // Scene data.
    engine::Ref<PlayerFacade> player;
    engine::Ref<LineController> lineController;
    engine::Ref<StageFacade> stage;
    engine::Ref<CameraController> cameraController;
    engine::Ref<GoalCamera> goalCamera;
    std::vector<engine::Ref<engine::ParticleSystem>> goalParticles;  // the goal's fireworks
    engine::Ref<FadeImage> fadeImage;
    engine::Ref<HelfPoint> helfPoint;
    bool IsThreeStageMode = false;
    bool HasLife = true;
    // The start check's cast: lines and scenery, never the hero itself.
    int ignorePlayerMask = GameLayers::IgnorePlayerMask;
    // A goal jump's height profile: up and back to the ground.
    engine::AnimationCurve goalAnimationJumpCurve{{{0, 0}, {0.5f, 1}, {1, 0}}};

    bool isFailedContinue = false;
    bool isEndContinue = false;
    bool isGameOver = false;
    bool isStageClear = false;
    int maxLifePoint = 3;
    int startHumanNum = 0;
    std::vector<engine::Ref<ActorAnimationChanger>> goalAnimationCharacterList;
    int levelsCleared = 0;  // levels completed since the scene started (for the run's report)

    int CurrentStageIndex() const { return GameManager::Instance().CurrentStageIndex; }
    void SetCurrentStageIndex(int index) { GameManager::Instance().CurrentStageIndex = index; }
    int LifePoint() const { return GameManager::Instance().LifePoint; }
    void SetLifePoint(int lives) { GameManager::Instance().LifePoint = lives; }

    int MaxContinueCount() const override { return -1; }
    bool CanContinue() const override;
    bool IsGameOver() const override { return isGameOver; }
    bool IsStageClear() const { return isStageClear; }

    // In three-stage mode index + 3 × level − 3, otherwise the level.
    static int GetCurrentStageID(int index);
    static int GetCurrentStageID() { return GetCurrentStageID(GameManager::Instance().CurrentStageIndex); }

    void SkipStage();
    // Saves the level (1 at least) and starts a new loop on it.
    void DebugSetLevel(int level);

    void OnGoal();
    void OnHitNeedle(engine::Transform& needle);
    void OnDead(engine::Vector3 reflectVelocity, CauseOfDeath cause);

    // Where the line-up puts character k of n beside a hero at heroX.
    static float LineUpX(float heroX, int count, int k);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine OneGame() override;
    void Init() override;
    void GameStart() override;
    void GameOver() override;
    void Continue() override;
    void StageClear() override;
    engine::Routine SuggestStart() override;
    engine::Routine SuggestRestart() override;

    // The hero flashes after a death it survived; no further death counts meanwhile.
    bool IsRecovering();
    void StopJump();
    void DecreasingHuman(int count);
    engine::Routine StageClearRoutine();
    engine::Routine StageFaildRoutine();
    engine::Routine ClearAnimation();
    engine::Routine LineUp();
    void WaveJump();
    engine::Routine GoalJumpAnimation(ActorAnimationChanger& character);
    engine::Routine PresentCoinLater(float seconds);
    engine::Routine SkipLater();
    engine::Routine RefillOnNextTouch();
    void SetFadeRange(float range);
    engine::Routine FadeRange(float from, float to, float seconds);

    bool skipping = false;  // a skip's level change is pending
};
