/*
 * Scans the string once, left to right, gathering plain characters in a buffer and keeping the
 * open sizes on a stack whose top applies to that buffer. A recognised tag first empties the
 * buffer into a span, then changes the stack. Whatever fails to parse as a tag goes into the
 * buffer one character at a time.
 */
#include "engine/render/detail/RichText.h"

#include <charconv>

namespace engine {
namespace {

// "<size=40>" gives 40; nullopt-like -1 when the tag at `at` is not an opening size tag.
float OpeningSize(std::string_view text, std::size_t at, std::size_t& tagEnd) {
    constexpr std::string_view prefix = "<size=";
    if (text.substr(at, prefix.size()) != prefix) return -1;
    const auto close = text.find('>', at);
    if (close == std::string_view::npos) return -1;
    auto number = text.substr(at + prefix.size(), close - at - prefix.size());
    if (!number.empty() && number.front() == '"' && number.back() == '"' && number.size() >= 2)
        number = number.substr(1, number.size() - 2);
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The parse must reach the end of the number, so "40px" is rejected because it stops at the p.
    if (error != std::errc() || end != number.data() + number.size() || value < 0) return -1;
    tagEnd = close + 1;
    return value;
}

}  // namespace

std::vector<RichTextSpan> ParseRichText(std::string_view text, float baseFontSize) {
    std::vector<RichTextSpan> spans;
    std::vector<float> sizes{baseFontSize};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // With base 13, "a<size=20></size>b" flushes a and b both at 13, so they join as one span
        // "ab".
        if (!spans.empty() && spans.back().fontSize == sizes.back()) {
            spans.back().text += current;
        } else {
            spans.push_back({current, sizes.back()});
        }
        current.clear();
    };
    constexpr std::string_view closing = "</size>";
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t tagEnd = 0;
            if (const float size = OpeningSize(text, i, tagEnd); size >= 0) {
                flush();
                sizes.push_back(size);
                i = tagEnd;
                continue;
            }
            // The base size is never popped, so sizes.back() stays valid and a stray closing tag
            // remains text.
            if (sizes.size() > 1 && text.substr(i, closing.size()) == closing) {
                flush();
                sizes.pop_back();
                i += closing.size();
                continue;
            }
        }
        current += text[i++];
    }
    flush();
    return spans;
}

}  // namespace engine
