/*
 * Polls the first touch each frame and routes its phase to OnTouchStart, OnTouching or OnTouchEnd.
 * OnTouchStart clears the state of the gesture, OnTouching adds up the scaled moves until they
 * pass the swipe threshold and then reports smoothed ones, and OnTouchEnd decides between flick
 * and swipe end. Moves count only between a start and an end.
 */
#include "game/flow/MySkinShopPanelSwipeGetter.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "toolkit/TouchGetter.h"

using TovariUtilities::TouchGetter;
using TovariUtilities::TouchInfo;

void MySkinShopPanelSwipeGetter::Start() {
    const float width = static_cast<float>(engine::Screen::width());
    if (auto* camera = mainCamera.Get()) {
        // With the camera centred on x = 0, orthographic size 5 and a 1080x1920 screen, the right
        // edge is 2.8125 and the rate 2.8125 * 2 / 5 * 1 = 1.125.
        const float rightEdge = camera->ViewportToWorldPoint({1, 0, 1}).x;
        if (camera->orthographicSize > 0 && width > 0)
            screenSizeRate = rightEdge * 2 / camera->orthographicSize * (1080 / width);
    } else if (width > 0) {
        screenSizeRate = width / 1080;
    }
    // A camera off to the side (or a degenerate one) would give a rate of no use: keep pixels.
    if (!std::isfinite(screenSizeRate) || screenSizeRate <= 0) screenSizeRate = 1;
    // Both thresholds are scaled in place, so running this twice would compound the rate.
    swipePowerThreshold *= screenSizeRate;
    flickPowerThreshold *= screenSizeRate;
}

void MySkinShopPanelSwipeGetter::Update() {
    const auto touch = TouchGetter::GetTouch();
    if (touch == TouchInfo::None) return;
    const auto at = TouchGetter::GetTouchPositon();
    const engine::Vector2 position{at.x, at.y};
    switch (touch) {
        case TouchInfo::Began: OnTouchStart(position); break;
        case TouchInfo::Touching:
            if (isStartTouch) OnTouching(position);
            break;
        case TouchInfo::Ended:
            if (isStartTouch) OnTouchEnd();
            break;
        case TouchInfo::None: break;
    }
}

void MySkinShopPanelSwipeGetter::OnDisable() {
    // Closes a gesture cut off by disabling, so a started swipe still gets its end or flick. The
    // finger is then ignored until its next Began.
    if (isStartTouch) OnTouchEnd();
}

void MySkinShopPanelSwipeGetter::OnTouchStart(engine::Vector2 position) {
    isStartTouch = true;
    isSwipeStarted = false;
    deltaPosition = swipeValue = engine::Vector2::zero();
    swipePower = 0;
    touchTime = 0;
    oldTouchPosition = position;
    inputBuffer.fill(engine::Vector2::zero());
    currentBufIndex = 0;
}

void MySkinShopPanelSwipeGetter::OnTouching(engine::Vector2 position) {
    const engine::Vector2 delta = (position - oldTouchPosition) * screenSizeRate;
    oldTouchPosition = position;
    deltaPosition = delta;
    inputBuffer[static_cast<std::size_t>(currentBufIndex)] = delta;
    currentBufIndex = (currentBufIndex + 1) % bufferSize;
    touchTime += engine::Time::deltaTime();
    swipeValue += delta;
    // Measures the net distance from the start, so moves back and forth cancel out. The move that
    // crosses the threshold still returns here: at threshold 10 and rate 1, moves of 6 give 6,
    // then 12, and the third one starts the swipe.
    if (swipePower < swipePowerThreshold) {
        swipePower = swipeValue.magnitude();
        return;
    }
    if (!isSwipeStarted) {
        isSwipeStarted = true;
        if (OnSwipeStart) OnSwipeStart();
    }
    engine::Vector2 mean = engine::Vector2::zero();
    // Slots not yet filled count as zero, so the first reports are damped: three moves of 6
    // average 18 / 5 = 3.6.
    for (const auto& entry : inputBuffer) mean += entry;
    mean = mean * (1.0f / bufferSize);
    deltaPosition = mean;
    if (OnSwipe) OnSwipe(mean);
}

void MySkinShopPanelSwipeGetter::OnTouchEnd() {
    isStartTouch = false;
    deltaPosition = engine::Vector2::zero();
    if (!isSwipeStarted) return;
    isSwipeStarted = false;
    // Only the net horizontal travel counts for a flick; a long vertical swipe ends as a plain
    // swipe.
    if (std::abs(swipeValue.x) > flickPowerThreshold && touchTime < flickTouchTimeThreshold) {
        if (OnFlick) OnFlick(swipeValue.x >= 0 ? Direction::Right : Direction::Left);
    } else if (OnSwipeEnd) {
        OnSwipeEnd();
    }
}
