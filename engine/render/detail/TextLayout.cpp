/*
 * Turns text into measured lines of runs, then helps place them. Layout takes spans of one size
 * each, gathers their characters into a pending run and closes the runs into a line at each line
 * break, adding up widths and heights on the way. AnchoredBox and LineOffset are plain arithmetic
 * on sizes the caller passes in.
 */
#include "engine/render/detail/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/detail/RichText.h"

namespace engine {

TextBlock TextLayout::Layout(std::string_view text, const TextStyle& style) {
    const float baseSize = static_cast<float>(std::max(style.fontSize, 1));
    const auto spans = style.richText ? ParseRichText(text, baseSize)
                                      : std::vector<RichTextSpan>{{std::string(text), baseSize}};
    TextBlock block;
    TextLine line;
    std::string pending;
    int size = static_cast<int>(baseSize);  // the size in force, for an empty line's height
    auto flushRun = [&] {
        if (pending.empty()) return;
        TextRun run;
        run.fontSize = size;
        run.x = line.width;
        run.width = Font::Measure(pending, run.fontSize).x;
        run.text = std::move(pending);
        pending.clear();
        line.width += run.width;
        line.runs.push_back(std::move(run));
    };
    auto flushLine = [&] {
        flushRun();
        line.height = Font::LineHeight(size);
        for (const auto& run : line.runs) line.height = std::max(line.height, Font::LineHeight(run.fontSize));
        block.size.x = std::max(block.size.x, line.width);
        block.lines.push_back(std::move(line));
        line = TextLine{};
    };
    for (const auto& span : spans) {
        // Must come before the size changes, since flushRun measures the pending text at the size
        // in force.
        flushRun();
        size = std::max(static_cast<int>(std::lround(span.fontSize)), 1);
        for (const char c : span.text) {
            if (c == '\n') {
                flushLine();
            } else {
                pending += c;
            }
        }
    }
    // Closes the last line even when it is empty: an empty text gives one line, "a\n" gives two.
    flushLine();
    // Spacing scales every line but the last: two lines of height 20 at spacing 1.5 give 30 + 20 =
    // 50.
    for (std::size_t i = 0; i < block.lines.size(); ++i)
        block.size.y += block.lines[i].height * (i + 1 < block.lines.size() ? style.lineSpacing : 1.0f);
    return block;
}

Rect TextLayout::AnchoredBox(Vector2 blockSize, TextAnchor anchor, Vector2 anchorPoint, float scale) {
    // Index 5 is row 1, column 2: the box ends at the point horizontally and is centred on it
    // vertically.
    const int index = static_cast<int>(anchor);
    const int row = index / 3, column = index % 3;
    const Vector2 size = blockSize * scale;
    const float left = anchorPoint.x - size.x * (column * 0.5f);
    const float top = anchorPoint.y + size.y * (row * 0.5f);
    return Rect{left, top - size.y, size.x, size.y};
}

float TextLayout::LineOffset(float lineWidth, float boxWidth, TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left: return 0;
        case TextAlignment::Center: return (boxWidth - lineWidth) * 0.5f;
        case TextAlignment::Right: return boxWidth - lineWidth;
    }
    return 0;
}

}  // namespace engine
