// MySkinShopPanelSwipeGetter: turns the first finger into the shop's swipes and flicks. A swipe starts
// once the finger has travelled swipePowerThreshold; each frame after that it reports the mean of the
// last five moves. A release after a quick, long enough swipe is a flick to the left or right instead
// of a swipe end. Distances are scaled to a 1080-wide screen.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/world/Direction.h"

namespace engine {
class Camera;
}

class MySkinShopPanelSwipeGetter : public engine::Behaviour {
public:
    // Scene data.
    float swipePowerThreshold = 10;
    float flickPowerThreshold = 100;
    float flickTouchTimeThreshold = 0.5f;  // seconds of scaled time
    engine::Ref<engine::Camera> mainCamera;

    std::function<void()> OnSwipeStart;
    std::function<void(engine::Vector2)> OnSwipe;
    std::function<void()> OnSwipeEnd;
    std::function<void(Direction)> OnFlick;

    engine::Vector2 DeltaPosition() const { return deltaPosition; }
    engine::Vector2 SwipeValue() const { return swipeValue; }
    float ScreenSizeRate() const { return screenSizeRate; }

    // Screen positions in pixels from the bottom-left.
    void OnTouchStart(engine::Vector2 position);
    void OnTouching(engine::Vector2 position);
    void OnTouchEnd();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static constexpr int bufferSize = 5;

    float screenSizeRate = 1;
    engine::Vector2 oldTouchPosition;
    engine::Vector2 deltaPosition;
    engine::Vector2 swipeValue;
    float swipePower = 0;
    float touchTime = 0;
    bool isStartTouch = false;
    bool isSwipeStarted = false;
    std::array<engine::Vector2, bufferSize> inputBuffer{};
    int currentBufIndex = 0;
};
