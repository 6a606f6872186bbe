// TextMeasurer: how wide and tall a string is at a pixel size. The renderer supplies one backed by
// the real font; without it an approximation keeps layout and tests working.
#pragma once

#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of a single line of text, pixels.
    virtual float Width(std::string_view text, float fontSize) const = 0;
    // Height of one line at the size, pixels.
    virtual float LineHeight(float fontSize) const = 0;
};

// 0.55 × size per character (UTF-8 code points), lines 1.2 × size high.
class ApproximateTextMeasurer final : public TextMeasurer {
public:
    float Width(std::string_view text, float fontSize) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

}  // namespace engine
