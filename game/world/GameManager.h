// GameManager: the game loop's state as the world reads it: the current state and level and the line
// controller of the scene. The loop itself fills these in.
#pragma once

// The values are fixed: other parts of the game compare with them.
enum class GameState { Ready = 0, InGame = 1, GameOver = 2, StageClear = 3 };

class LineController;

class GameManager {
public:
    static GameManager& Instance() {
        static GameManager instance;
        return instance;
    }

    GameState currentState = GameState::Ready;
    int CurrentLevel = 1;
    LineController* lineController = nullptr;

    // Back to a fresh game; tests call it between cases.
    void Reset() { *this = GameManager{}; }
};
