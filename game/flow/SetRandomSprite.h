// SetRandomSprite: an image that flips through its sprites, in order, at a fixed interval.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/CanvasImage.h"

class SetRandomSprite : public engine::Behaviour {
public:
    // Scene data.
    std::vector<std::string> sprites;
    engine::Ref<TovariUtilities::CanvasImage> image;
    float changeSpriteIntervalTime = 0.5f;  // seconds of scaled time

    int CurrentIndex() const { return currentIndex; }

protected:
    void Update() override;

private:
    float elapsedTime = 0;
    int currentIndex = 0;
};
