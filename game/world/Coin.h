// Coin: a coin of a stage part. Touched, it homes in on the hero in unscaled time (so it keeps flying
// through slow motion) and pays one coin when it arrives. Taken coins stay taken across set-ups
// while IsReset is false (after a lost attempt) and come back once it is true again (after a clear).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/world/Obstacle.h"

class Coin : public Obstacle {
public:
    inline static bool IsReset = true;  // set by the game loop

    float speed = 50;
    bool isTracking = false;
    engine::Vector3 initialPos;  // local, taken when created
    bool isGetted = false;

    void Init() override;

protected:
    void Awake() override { initialPos = transform().localPosition(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Track(engine::Ref<engine::Transform> hero);
    void Pay(engine::Vector3 heroPosition);
};
