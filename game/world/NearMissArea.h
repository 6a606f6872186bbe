// NearMissArea: a trigger around the hero. A needle leaving it while the hero is not blinking is a
// near miss: the hero is praised and one coin pops from the needle.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PlayerEffector;

class NearMissArea : public engine::Behaviour {
public:
    static constexpr float CoinPopSeconds = 0.5f;

    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    PlayerEffector* Effector();
    engine::Ref<PlayerEffector> effector;
};
