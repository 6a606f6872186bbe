/*
 * Follows one touch from press to release and sorts it into a tap or a swipe. Start measures the
 * pixel scale and subscribes to the panel; from then on the three handlers do the work. A start
 * resets the running sums, each touching frame adds to them until the border is reached, and the
 * end reads them to decide on a tap. The stages share swipePower and isStartTouch, so the start
 * has to come first.
 */
#include "toolkit/SwipeGetter.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace TovariUtilities {

using engine::Vector2;

float SwipeGetter::ComputeScreenSizeRate() {
    const auto* camera = engine::Camera::main();
    const float width = static_cast<float>(engine::Screen::width());
    if (!camera || width <= 0) {
        engine::Log::Warning("SwipeGetter: no main camera to scale swipes by; swipes are measured in pixels");
        return 1;
    }
    if (!camera->orthographic()) return width / 1080.0f;
    // With the camera centred at x 0, orthographicSize 5 and a 1080 pixel wide screen whose right
    // edge is at 2.8125, the rate is 5.625 / 5 × 1 = 1.125. At 540 pixels and the same shape it
    // doubles to 2.25, so half the pixels make the same swipe.
    const float a = camera->ViewportToWorldPoint(engine::Vector3(1, 0, 1)).x;
    return (2 * a / camera->orthographicSize) * (1080.0f / width);
}

void SwipeGetter::Start() {
    SingletonComponent::Start();
    // Measured once: a later change of screen width or camera size does not reach the rate.
    screenSizeRate = ComputeScreenSizeRate();
    auto* panel = touchPanel.Get();
    if (!panel) {
        engine::Log::Warning("SwipeGetter: no touch panel to listen to; touches are not read");
        return;
    }
    // The listeners capture this, so OnDestroy has to remove them by these tokens.
    startToken = panel->OnTouchStart.AddListener([this](Vector2 p) { OnTouchStartHandler(p); });
    endToken = panel->OnTouchEnd.AddListener([this](Vector2 p) { OnTouchEndHandler(p); });
    touchingToken = panel->OnTouching.AddListener([this](Vector2 p) { OnTouchingHandler(p); });
}

void SwipeGetter::OnDestroy() {
    if (auto* panel = touchPanel.Get()) {
        panel->OnTouchStart.RemoveListener(startToken);
        panel->OnTouchEnd.RemoveListener(endToken);
        panel->OnTouching.RemoveListener(touchingToken);
    }
    SingletonComponent::OnDestroy();
}

void SwipeGetter::OnTouchStartHandler(Vector2 position) {
    isStartTouch = CanTouch;
    if (!isStartTouch) return;
    deltaPosition = Vector2::zero();
    swipePower = 0;
    swipeValue = Vector2::zero();
    oldTouchPosition = position;
    onTouchStart.Invoke(position);
}

void SwipeGetter::OnTouchingHandler(Vector2 position) {
    deltaPosition = (position - oldTouchPosition) * screenSizeRate;
    oldTouchPosition = position;
    onTouching.Invoke(position);
    if (!isStartTouch) return;
    if (!CanTouch) {
        // Cleared before the event, so the release that follows finds no touch and does not raise
        // onTouchEnd again.
        isStartTouch = false;
        onTouchEnd.Invoke(oldTouchPosition);
        if (!isStartTouch || !CanTouch) return;
    }
    inputBuffer[static_cast<std::size_t>(currentBufIndex)] = deltaPosition;
    currentBufIndex = (currentBufIndex + 1) % bufferSize;
    // The net distance counts, not the path: 6 right then 6 left is back to 0. With a border of
    // 10, movements of 4 and 7 one way reach 11, and onSwipe starts on the next frame. From then
    // on swipePower stays put, so moving back cannot turn the swipe into a tap.
    if (swipePower < swipePowerBoder) {
        swipeValue += deltaPosition;
        swipePower = swipeValue.magnitude();
        return;
    }
    Vector2 sum = Vector2::zero();
    for (const auto& delta : inputBuffer) sum += delta;
    deltaPosition = sum / static_cast<float>(bufferSize);
    onSwipe.Invoke(deltaPosition);
}

void SwipeGetter::OnTouchEndHandler(Vector2 position) {
    if (!isStartTouch || !CanTouch) return;
    if (swipePower < swipePowerBoder) onTap.Invoke(position);
    onTouchEnd.Invoke(position);
    deltaPosition = Vector2::zero();
}

}  // namespace TovariUtilities
