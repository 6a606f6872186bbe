// SafeAreaBounds: shrinks its own rectangle into the part of the screen that notches and rounded
// corners leave free, and again after every turn of a device that may rotate.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace VirovIvevez {

class SafeAreaBounds : public engine::Behaviour {
public:
    // Clamps the anchors into the safe area, starting each time from the anchors the container had
    // before the first adjustment (a turn must not shrink an already shrunk rectangle).
    void ApplySafeArea();

    void Start() override;
    void OnDestroy() override;

private:
    engine::RectTransform* Container();

    engine::Ref<engine::RectTransform> _container;
    std::optional<engine::Vector2> anchorMin;
    std::optional<engine::Vector2> anchorMax;
    int orientationListener = 0;
};

// Marks a rectangle that shows where the safe area lies while laying out; no behaviour of its own.
class SafeAreaViewer : public engine::Behaviour {};

}  // namespace VirovIvevez
