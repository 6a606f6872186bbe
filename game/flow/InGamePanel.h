// InGamePanel: the screen during play. On a bonus stage its title bounces in, then fades.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameStatePanel.h"
#include "game/flow/StageFacade.h"

class InGamePanel : public GameStatePanel {
public:
    // Scene data.
    engine::Ref<engine::CanvasGroup> bonusStageTextGroup;
    engine::Ref<StageFacade> stage;  // tells a bonus stage

    void Activate() override;

private:
    engine::Routine BonusAnimation();
};
