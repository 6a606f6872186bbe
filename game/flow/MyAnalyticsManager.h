// MyAnalyticsManager: the game's own analytics events and their parameters, sent through the framework's
// analytics manager. Every parameter is a text.
#pragma once

#include <string>

#include "game/flow/CauseOfDeath.h"
#include "services/analytics/EventKey.h"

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

private:
    VirovIvevez::EventKey<std::string, std::string> onDeadEventKey{"OnDead", "StageLevel", "Cause"};
    VirovIvevez::EventKey<std::string> skipStageEventKey{"SkipStage", "StageID"};
    VirovIvevez::EventKey<> firstOpenSkinShopKey{"FirstOpenSkinShop"};
    VirovIvevez::EventKey<std::string> playAgainStageEventKey{"PlayAgain", "StageID"};
};
