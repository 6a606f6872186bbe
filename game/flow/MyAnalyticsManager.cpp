#include "game/flow/MyAnalyticsManager.h"

#include "engine/core/Log.h"
#include "game/flow/MyGameManager.h"
#include "game/world/GameManager.h"

MyAnalyticsManager& MyAnalyticsManager::Instance() {
    static MyAnalyticsManager manager;
    return manager;
}

void MyAnalyticsManager::SendOnDeadEvent(CauseOfDeath cause) {
    engine::Log::Info("Analytics: OnDead StageLevel={} Cause={}", MyGameManager::GetCurrentStageID(),
                      ToString(cause));
}

void MyAnalyticsManager::SendSkipStageEvent() {
    engine::Log::Info("Analytics: SkipStage StageID={}", GameManager::Instance().CurrentLevel);
}

void MyAnalyticsManager::SendFirstOpenSkinShopEvent() { engine::Log::Info("Analytics: FirstOpenSkinShop"); }

void MyAnalyticsManager::SendPlayAgainEvent() {
    engine::Log::Info("Analytics: PlayAgain StageID={}", GameManager::Instance().CurrentLevel - 1);
}
