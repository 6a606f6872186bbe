/*
 * Fits a rectangle's anchors into the screen's safe area at Start, and again on each orientation
 * event if the device may rotate. ApplySafeArea works from the anchors saved on its first run, and
 * OnDestroy undoes the subscription made in Start.
 */
#include "framework/SafeAreaBounds.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApplicationStatusDetector.h"

namespace VirovIvevez {

engine::RectTransform* SafeAreaBounds::Container() {
    if (!_container) _container = gameObject().GetComponent<engine::RectTransform>();
    return _container.Get();
}

void SafeAreaBounds::Start() {
    ApplySafeArea();
    if (!ApplicationStatusDetector::IsOrientationRotatable()) return;
    if (auto* detector = ApplicationStatusDetector::Instance()) {
        orientationListener = detector->OnChangeOrientation.AddListener(
            [self = engine::Ref<SafeAreaBounds>(this)](engine::DeviceOrientation) {
                if (auto* bounds = self.Get()) bounds->ApplySafeArea();
            });
    }
}

void SafeAreaBounds::OnDestroy() {
    // An id of 0 means no subscription. Without the IsInstantiated check, Instance() could create
    // a new detector during teardown just to remove a listener from it.
    if (orientationListener == 0 || !ApplicationStatusDetector::IsInstantiated()) return;
    ApplicationStatusDetector::Instance()->OnChangeOrientation.RemoveListener(orientationListener);
    orientationListener = 0;
}

void SafeAreaBounds::ApplySafeArea() {
    auto* container = Container();
    if (!container) return;
    if (!anchorMin || !anchorMax) {
        anchorMin = container->anchorMin();
        anchorMax = container->anchorMax();
    } else {
        // Restored before the size check below, so an early return leaves the original anchors in
        // place.
        container->SetAnchors(*anchorMin, *anchorMax);
    }

    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A minimised window has no area to be safe in: keep the first anchors until it comes back.
    if (width <= 0 || height <= 0) return;
    const engine::Rect safe = engine::Screen::safeArea();
    // Turns pixels into fractions of the screen: a safe area from 102 to 2304 on a height of 2436
    // gives about 0.042 to 0.946.
    const float lowX = safe.xMin() / width, highX = safe.xMax() / width;
    const float lowY = safe.yMin() / height, highY = safe.yMax() / height;
    const auto clampInto = [&](engine::Vector2 anchor) {
        // std::clamp is undefined when its upper bound is below its lower one, hence the std::max.
        return engine::Vector2{std::clamp(anchor.x, lowX, std::max(lowX, highX)),
                               std::clamp(anchor.y, lowY, std::max(lowY, highY))};
    };
    container->SetAnchors(clampInto(*anchorMin), clampInto(*anchorMax));
}

}  // namespace VirovIvevez
