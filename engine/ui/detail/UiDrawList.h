// UiDrawList: what the screen-space UI wants drawn this frame, in order, as plain commands.
// Positions are screen pixels from the bottom-left; colours already carry the canvas-group alpha.
// The renderer consumes it after the world; the UI itself never touches pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Origins as the image settings number them: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
struct UiQuad {
    Rect rect;                  // screen pixels
    float rotationDegrees = 0;  // about the rect's centre, counter-clockwise
    Color color = Color::white();
    std::string sprite;  // sprite by name or shape description; empty: a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;
};

// One stretch of text at one size, already placed: its box is where its glyphs go.
struct UiTextRun {
    std::string text;
    float fontSize = 0;  // pixels
    Rect box;            // screen pixels
};

struct UiTextLine {
    Rect box;  // screen pixels
    std::vector<UiTextRun> runs;
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct UiText {
    Rect rect;    // the element's rectangle, screen pixels
    Rect bounds;  // the box the laid-out lines cover
    std::vector<UiTextLine> lines;
    float fontSize = 0;  // pixels, the element's base size
    Color color = Color::white();
    int alignment = 0;  // 0 upper left … 8 lower right
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

struct UiDrawCommand {
    enum class Kind { Quad, Text, PushClip, PopClip };
    Kind kind = Kind::Quad;
    UiQuad quad;  // Kind::Quad
    UiText text;  // Kind::Text
    Rect clip;    // Kind::PushClip: already intersected with the enclosing clips
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;

    void Clear() { commands.clear(); }
    bool Empty() const { return commands.empty(); }
};

}  // namespace engine
