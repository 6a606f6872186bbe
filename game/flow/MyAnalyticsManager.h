// MyAnalyticsManager: the game's own analytics events. Until the analytics pipeline is built they are
// recorded by the log, one line each.
#pragma once

#include "game/flow/CauseOfDeath.h"

class MyAnalyticsManager {
public:
    static MyAnalyticsManager& Instance();

    // "OnDead": "StageLevel" = the current stage id, "Cause" = "Needle" or "Fall".
    void SendOnDeadEvent(CauseOfDeath cause);
    // "SkipStage": "StageID" = the level being skipped.
    void SendSkipStageEvent();
    void SendFirstOpenSkinShopEvent();
    // "PlayAgain": "StageID" = the level before the current one.
    void SendPlayAgainEvent();
};
