#include "engine/resources/SettingsJson.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace engine {
namespace {

struct Place {
    std::size_t line = 1, column = 1;
};

// The line and column of the byte at offset (0-based), both from 1.
Place PlaceOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    Place place;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

// The offset of the first bracket that opens a level deeper than MaxSettingsDepth, counting outside
// strings only. Exact for valid JSON; invalid JSON is refused by the parser anyway.
std::optional<std::size_t> FirstTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxSettingsDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

nlohmann::json ParseSettingsText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw SettingsParseError("empty, not JSON");
    }
    if (auto deep = FirstTooDeep(text)) {
        const Place place = PlaceOf(text, *deep);
        throw SettingsParseError(fmt::format("nested deeper than {} levels at line {}, column {}",
                                             MaxSettingsDepth, place.line, place.column));
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann's own message quotes the bytes it last read: the place only.
        if (error.byte > text.size()) throw SettingsParseError("not valid JSON: it ends too early");
        const Place place = PlaceOf(text, error.byte == 0 ? 0 : error.byte - 1);
        throw SettingsParseError(fmt::format("not valid JSON at line {}, column {} (byte {})", place.line,
                                             place.column, error.byte));
    }
}

}  // namespace engine
