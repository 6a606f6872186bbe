/*
 * Splits text into lines of runs, one run for each stretch of a single font size, and measures
 * them in font pixels. Layout walks the text once and keeps a stack of sizes that the rich text
 * tags push and pop. AnchoredBox and LineOffset then place the finished block, and each line
 * inside it, without looking at the text again.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>

#include "engine/render/Font.h"

namespace engine {
namespace {

// "<size=N>" at text[position]: the size and the tag's length, or a length of 0.
std::pair<int, std::size_t> OpeningSizeTag(std::string_view text, std::size_t position) {
    constexpr std::string_view prefix = "<size=";
    if (text.substr(position, prefix.size()) != prefix) return {0, 0};
    const std::size_t close = text.find('>', position);
    if (close == std::string_view::npos) return {0, 0};
    const auto digits = text.substr(position + prefix.size(), close - position - prefix.size());
    int size = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // The digits must fill the tag up to '>': "12px", an empty value, an overflowing one or 0
    // makes it no tag, and Layout keeps it as plain text.
    if (error != std::errc() || end != digits.data() + digits.size() || size <= 0) return {0, 0};
    // The length counts both brackets: "<size=20>" at 0 closes at 8, giving 9.
    return {size, close - position + 1};
}

}  // namespace

TextBlock TextLayout::Layout(std::string_view text, const TextStyle& style) {
    TextBlock block;
    std::vector<int> sizes{std::max(style.fontSize, 1)};
    TextLine line;
    std::string pending;
    // The run takes the size on top of the stack, so it must be flushed before a tag pushes or
    // pops, or the text before the tag would get the new size.
    auto flushRun = [&] {
        if (pending.empty()) return;
        TextRun run;
        run.fontSize = sizes.back();
        run.x = line.width;
        run.width = Font::Measure(pending, run.fontSize).x;
        run.text = std::move(pending);
        pending.clear();
        line.width += run.width;
        line.runs.push_back(std::move(run));
    };
    auto flushLine = [&] {
        flushRun();
        // An empty line still takes the height of the size in force.
        line.height = Font::LineHeight(sizes.back());
        for (const auto& run : line.runs) line.height = std::max(line.height, Font::LineHeight(run.fontSize));
        block.size.x = std::max(block.size.x, line.width);
        block.lines.push_back(std::move(line));
        line = TextLine{};
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            // A newline at the end of the text therefore still adds an empty last line, and empty
            // text gives one line.
            flushLine();
            ++i;
            continue;
        }
        if (style.richText && text[i] == '<') {
            if (auto [size, length] = OpeningSizeTag(text, i); length > 0) {
                flushRun();
                sizes.push_back(size);
                i += length;
                continue;
            }
            // The base size stays on the stack, so sizes.back() is valid throughout; an unmatched
            // closing tag is kept as text.
            if (text.substr(i, 7) == "</size>" && sizes.size() > 1) {
                flushRun();
                sizes.pop_back();
                i += 7;
                continue;
            }
        }
        pending += text[i++];
    }
    flushLine();
    // Spacing stretches every line but the last: two lines of height 10 at 1.5 give 15 + 10 = 25.
    for (std::size_t i = 0; i < block.lines.size(); ++i)
        block.size.y += block.lines[i].height * (i + 1 < block.lines.size() ? style.lineSpacing : 1.0f);
    return block;
}

Rect TextLayout::AnchoredBox(Vector2 blockSize, TextAnchor anchor, Vector2 anchorPoint, float scale) {
    const int index = static_cast<int>(anchor);
    const int row = index / 3, column = index % 3;
    const Vector2 size = blockSize * scale;
    // World y points up, so lower rows raise the top edge. A 4 x 2 box anchored MiddleCenter (row
    // 1, column 1) at the origin has left -2, top 1 and bottom -1.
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
