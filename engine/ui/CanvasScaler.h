// CanvasScaler: sizes its canvas so that the UI is laid out against a reference resolution and
// scaled to the screen, matching the width, the height, or a blend of the two.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1242, 2208};
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height; between blends in log space
    float scaleFactor = 1;         // ConstantPixelSize only

    // Pixels per canvas unit for a screen of this size.
    float ScaleFor(float screenWidth, float screenHeight) const;

private:
    // The last answer and what it was worked out from: every canvas asks each frame, and the
    // logarithms and power cost more than the rest of a canvas's check that nothing changed.
    struct Answer {
        Vector2 reference;
        float match, width, height, scale;
    };
    mutable std::optional<Answer> last;
};

}  // namespace engine
