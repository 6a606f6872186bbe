// SwipeGetter: the game's touch input. Bound to one TouchPanel, it gates touches with CanTouch,
// re-raises start, touching and end, and tells taps from swipes: a touch whose scaled distance from its
// start stays below swipePowerBoder is a tap; past it, every touching frame raises onSwipe with the
// average of the last five scaled movements.
//
// Positions in events are touch 0's screen pixels; deltas are in swipe units (pixels × screenSizeRate,
// which makes the border the same share of the view on every screen).
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "toolkit/MyEvent.h"
#include "toolkit/SingletonComponent.h"
#include "toolkit/TouchPanel.h"

namespace TovariUtilities {

class SwipeGetter : public SingletonComponent<SwipeGetter> {
public:
    static constexpr std::string_view singletonName = "SwipeGetter";
    static constexpr int bufferSize = 5;

    // Scene data.
    engine::Ref<TouchPanel> touchPanel;
    float swipePowerBoder = 10;
    // The input gate; a touch that loses it ends at once.
    bool CanTouch = true;

    engine::Vector2 DeltaPosition() const { return deltaPosition; }
    float ScreenSizeRate() const { return screenSizeRate; }

    MyEvent<engine::Vector2> onTap;
    MyEvent<engine::Vector2> onSwipe;  // carries the averaged delta
    MyEvent<engine::Vector2> onTouchStart;
    MyEvent<engine::Vector2> onTouchEnd;
    MyEvent<engine::Vector2> onTouching;

    // Needs a main camera.
    void Start() override;
    void OnDestroy() override;

    // Screen pixels to swipe units for the camera and screen width (orthographic: 2a / size × 1080 / width,
    // a the world x of the view's right edge).
    static float ComputeScreenSizeRate();

private:
    void OnTouchStartHandler(engine::Vector2 position);
    void OnTouchingHandler(engine::Vector2 position);
    void OnTouchEndHandler(engine::Vector2 position);

    engine::Vector2 deltaPosition;
    float screenSizeRate = 1;
    engine::Vector2 oldTouchPosition;
    engine::Vector2 swipeValue;
    float swipePower = 0;
    bool isStartTouch = false;
    // Not cleared at a touch start: a new touch's first averages may hold the last touch's deltas.
    std::array<engine::Vector2, bufferSize> inputBuffer{};
    int currentBufIndex = 0;

    ListenerToken startToken, touchingToken, endToken;
};

}  // namespace TovariUtilities
