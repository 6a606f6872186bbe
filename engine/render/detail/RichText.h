// RichText: splits a string with <size=N>…</size> tags into spans of one size each.
// Tags may nest; an unclosed tag runs to the end; anything that is not a size tag stays as text.
// The one parser of the tag: world text (TextLayout) and the UI's Text both read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichTextSpan {
    std::string text;
    float fontSize = 0;

    friend bool operator==(const RichTextSpan&, const RichTextSpan&) = default;
};

std::vector<RichTextSpan> ParseRichText(std::string_view text, float baseFontSize);

}  // namespace engine
