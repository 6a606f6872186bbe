// Cloud: a pooled backdrop cloud drifting right, wrapping from past the right edge to the left one.
#pragma once

#include "toolkit/PoolableComponent.h"

class Cloud : public TovariUtilities::PoolableComponent {
public:
    float limitX = 0;  // world x past which the cloud wraps to -limitX
    float speed = 0;   // world units a second, scaled time

    using PoolableComponent::Init;
    void Init(float cloudSpeed, float screenWidth) {
        speed = cloudSpeed;
        limitX = screenWidth;
    }
    void Update() override;
};
