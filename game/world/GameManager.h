// GameManager: the game loop's state as the rest of the game reads it: the state of the play, the
// level, the stage within a three-stage level, the lives and the line controller of the scene. The
// loop (MyGameManager) writes it; world objects, screens and effects only read it, so they need
// neither the loop's headers nor a loop at all in their tests.
#pragma once

#include "engine/core/Host.h"
#include "engine/core/Ref.h"

// The values are fixed: other parts of the game compare with them.
enum class GameState { Ready = 0, InGame = 1, GameOver = 2, StageClear = 3 };

class LineController;

// Held by the running engine host, as its other systems are, so a new host (each test's, each
// program run) starts from a fresh game; without a host there is one detached state.
class GameManager : public engine::EngineSystem {
public:
    static GameManager& Instance();

    GameState currentState = GameState::Ready;
    int CurrentLevel = 1;
    int CurrentStageIndex = 0;  // stage within the level; always 0 outside three-stage mode
    bool IsThreeStageMode = false;
    bool HasLife = true;
    int LifePoint = 3;
    int ContinueCount = 0;
    engine::Ref<LineController> lineController;  // empty once the scene that held it is gone

    // Back to a fresh game.
    void Reset();
};
