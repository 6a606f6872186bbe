// GameManager: the game loop's state as the world reads it: the current state and level and the line
// controller of the scene. The loop itself fills these in.
#pragma once

enum class GameState { None, InGame, Clear, GameOver };

class LineController;

class GameManager {
public:
    static GameManager& Instance() {
        static GameManager instance;
        return instance;
    }

    GameState currentState = GameState::None;
    int CurrentLevel = 1;
    LineController* lineController = nullptr;

    // Back to a fresh game; tests call it between cases.
    void Reset() { *this = GameManager{}; }
};
