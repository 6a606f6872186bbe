// PlayerAnimationController: picks the hero's animation from its vertical motion, and plays the crash
// and spin reactions to walls and windmills.
#pragma once

#include "engine/core/Routine.h"
#include "game/world/ActorBehaviour.h"
#include "game/world/Direction.h"

namespace engine {
class Transform;
}

class ActorAnimationChanger;
class PlayerFacade;

class PlayerAnimationController : public ActorBehaviour<PlayerFacade> {
public:
    Direction currentVelocityDirection = Direction::Center;
    bool CanUpdateAnimation = true;
    float changeDuration = 0.3f;

    void Init() override;

protected:
    void Start() override;
    void Update() override;

private:
    void OnHitWall(engine::Transform& wall);
    void OnHitWindmill();
    engine::Routine RecoverFromWall();
    engine::Routine Spin();
    ActorAnimationChanger* Changer();
};
