/*
 * Turns moments of the game into analytics events, reading the level or stage from the game state
 * at the time of the call. A caller must therefore send before or after a level change, as the
 * event requires.
 */
#include "game/flow/MyAnalyticsManager.h"

#include "game/flow/MyGameManager.h"
#include "game/world/GameManager.h"
#include "services/analytics/AnalyticsManager.h"

using VirovIvevez::AnalyticsManager;

MyAnalyticsManager& MyAnalyticsManager::Instance() {
    static MyAnalyticsManager manager;
    return manager;
}

void MyAnalyticsManager::SendOnDeadEvent(CauseOfDeath cause) {
    AnalyticsManager::Instance().SendEvent(onDeadEventKey, std::to_string(MyGameManager::GetCurrentStageID()),
                                           std::string(ToString(cause)));
}

void MyAnalyticsManager::SendSkipStageEvent() {
    AnalyticsManager::Instance().SendEvent(skipStageEventKey,
                                           std::to_string(GameManager::Instance().CurrentLevel));
}

void MyAnalyticsManager::SendFirstOpenSkinShopEvent() {
    AnalyticsManager::Instance().SendEvent(firstOpenSkinShopKey);
}

void MyAnalyticsManager::SendPlayAgainEvent() {
    // Counts back one level, for a call made after the clear has raised it: at level 6 this sends
    // "5".
    AnalyticsManager::Instance().SendEvent(playAgainStageEventKey,
                                           std::to_string(GameManager::Instance().CurrentLevel - 1));
}
