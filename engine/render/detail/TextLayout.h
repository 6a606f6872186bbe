// Text layout shared by world text (TextMesh) and screen text (the UI): lines split at '\n', runs of
// one font size from the <size=N>...</size> rich-text tag, and the box placed by a 0-8 anchor.
// Sizes are in font pixels; callers scale them to world units or screen pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextRun {
    std::string text;
    int fontSize = 0;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;  // the largest run's line height
};

struct TextBlock {
    std::vector<TextLine> lines;
    Vector2 size;  // width of the widest line, sum of the line heights (times the spacing)
};

struct TextStyle {
    int fontSize = 13;
    bool richText = true;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
};

class TextLayout {
public:
    // Splits and measures; with richText, <size=N> and </size> pick the size of what they enclose
    // (nested tags stack; a tag that does not parse is kept as text).
    static TextBlock Layout(std::string_view text, const TextStyle& style);
    // The block's box (y up) when the anchor point of the box is at anchorPoint, sizes scaled by scale.
    static Rect AnchoredBox(Vector2 blockSize, TextAnchor anchor, Vector2 anchorPoint, float scale = 1);
    // Left edge of a line inside a box of the given width (same scale).
    static float LineOffset(float lineWidth, float boxWidth, TextAlignment alignment);
};

}  // namespace engine
