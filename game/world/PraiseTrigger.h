// PraiseTrigger: a stage object that says "NICE!" when the hero first leaves its trigger after the
// game's set-up.
#pragma once

#include "game/world/Obstacle.h"

class PraiseTrigger : public Obstacle {
public:
    void Init() override { wasShown = false; }
    bool WasShown() const { return wasShown; }

    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool wasShown = false;
};
