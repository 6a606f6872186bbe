// StageFacade: the game loop's handle on the stage: the generator, the backdrop, the goal, the start
// scaffold the hero stands on before a play, the side walls and the tutorial images of early levels.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "game/world/IStageView.h"

class BGController;
class PlayerMimicryCharacterPool;
class GoalObject;
class StageGenerator;

class StageFacade : public engine::Behaviour, public IStageView {
public:
    engine::Ref<BGController> bgController;
    engine::Ref<engine::SceneObject> startScaffold;
    engine::Ref<GoalObject> goal;
    engine::Ref<::PlayerMimicryCharacterPool> playerMimicryCharacterPool;
    engine::Ref<engine::SceneObject> SideWall;
    std::vector<engine::Ref<engine::SceneObject>> tutorialImages;  // one per early level, from level 1

    ::PlayerMimicryCharacterPool* PlayerMimicryCharacterPool() const {
        return playerMimicryCharacterPool.Get();
    }
    StageGenerator* Generator() const;
    void SetGenerator(StageGenerator* value);
    engine::Vector3 GoalPosition() const override;
    bool IsBonusStage() const;

    void Awake() override;

    // Takes every follower back, builds (or keeps) the stage for the current level and puts the
    // backdrop, scaffold and tutorial image in place for it.
    void Init();
    void OnGameStart();
    // A cleared bonus stage is not kept; a failed one is played again.
    void OnGameEnd();

private:
    engine::Ref<StageGenerator> generator;
};
