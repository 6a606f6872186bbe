// Text: a string drawn in its rectangle at a font size, aligned by an anchor index 0-8, wrapped or
// overflowing, with <size=N> rich-text tags. Layout uses the event system's TextMeasurer, so the
// same boxes come out of tests (approximate measurer) and the game (the renderer's font).
#pragma once

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class SceneObject;
class TextMeasurer;

struct TextSettings {
    float fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    float lineSpacing = 1;
    // Sizes (the base one and the tags') are in units of this many pixels: the canvas scale.
    float pixelsPerUnit = 1;
};

// Lays the text out in `rect` (any units, y up); fills lines, bounds, rect, fontSize and alignment.
UiText LayoutText(std::string_view text, const TextSettings& settings, const Rect& rect,
                  const TextMeasurer& measurer);

class Text : public Graphic, public ILayoutElement, public ILayoutFields {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);
    // The anchor index 0 (upper left) … 8 (lower right); other values are refused with a log line.
    int alignment() const { return static_cast<int>(alignment_); }
    void SetAlignment(int anchorIndex);
    TextAnchor anchor() const { return alignment_; }
    void SetAnchor(TextAnchor value);

    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // Shrinks (or grows) the size within the limits until the text fits its rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Canvas units: the width of the longest line unwrapped, the height of the lines wrapped at
    // the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    LayoutFields layoutFields() const override;

    // The layout in the element's own rectangle (local units, relative to the pivot).
    UiText LayoutLocal() const;
    void Populate(UiDrawList& list, const UiDrawContext& context) const override;

private:
    TextSettings Settings(float size) const;
    // The size that best fit picks for its own rectangle, or fontSize without best fit.
    float FittedSize(const Rect& localRect) const;

    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

// Adds a text as screens show a label: centred in its rectangle and not catching touches.
Text& AddLabelText(SceneObject& object, const std::string& content, int fontSize, Color color,
                   TextAnchor anchor = TextAnchor::MiddleCenter);

}  // namespace engine
