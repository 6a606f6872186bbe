// HelfPoint: the halfway marker of a stage. It sits at half the goal's height, only on stages whose
// goal is higher than 200, and praises "50% CLEAR!" once when the hero reaches it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/world/IStageView.h"

class HelfPoint : public engine::Behaviour {
public:
    static constexpr float MinGoalHeight = 200;  // lower goals have no marker

    // Scene data.
    engine::Ref<IStageView> stage;
    engine::Ref<engine::Transform> playerTransform;

    bool IsReached() const { return isReached; }
    // Every game set-up, after the stage is built.
    void Init();

protected:
    void Update() override;

private:
    bool isReached = false;
};
