// GiantCollider: the giant hero's trigger. It wipes out small obstacles, knocks blocks away and
// freezes time for a moment on each knock (the hit stop).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class GiantCollider : public engine::Behaviour {
public:
    bool isHitStopping = false;

    void Init() {}
    void HitStop();

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine HitStopRoutine();
    engine::Routine HitStopAfter(float realSeconds);
};
