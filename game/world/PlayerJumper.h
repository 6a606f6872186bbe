// PlayerJumper: the bounce push. For pushTime seconds of scaled time the hero's velocity is set (not
// added) to jumpPower × direction × jumpCurve(progress) every frame; the hero is invincible meanwhile.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/world/ActorBehaviour.h"

class PlayerFacade;

class PlayerJumper : public ActorBehaviour<PlayerFacade> {
public:
    float jumpPower = 10;
    float duration = 0.3f;  // kept for the scene data; the push runs for the pushTime it is given
    engine::AnimationCurve jumpCurve = engine::AnimationCurve::Constant(0, 1, 1);

    void Init() override { CancelJump(); }
    void Jump(engine::Vector3 direction, float pushTime);
    // Cuts a running push (a spring, the end of the game): the hero stops being invincible with it.
    void CancelJump();
    bool IsJumping() const { return push.IsRunning(); }

protected:
    void Update() override;
    void OnDisable() override { CancelJump(); }

private:
    engine::Routine Push(engine::Vector3 direction, float pushTime);
    engine::RoutineHandle push;
};
