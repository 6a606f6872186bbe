/*
 * Keeps one game state per host, added on first use, and can return it to its starting values.
 */
#include "game/world/GameManager.h"

#include <memory>

GameManager& GameManager::Instance() {
    auto* host = engine::Host::CurrentOrNull();
    if (!host) {
        static GameManager detached;
        return detached;
    }
    if (auto* state = host->GetSystem<GameManager>()) return *state;
    return host->AddSystem(std::make_unique<GameManager>());
}

// These values must match the initialisers in the class, so that a reset game equals a new one.
void GameManager::Reset() {
    currentState = GameState::Ready;
    CurrentLevel = 1;
    CurrentStageIndex = 0;
    IsThreeStageMode = false;
    HasLife = true;
    LifePoint = 3;
    ContinueCount = 0;
    lineController = nullptr;
}
