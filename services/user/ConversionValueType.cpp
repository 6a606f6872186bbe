/*
 * Converts between conversion value types and their text through one table, so both directions
 * know the same names. Parsing tries the names first, then a number, and writes the result only on
 * a match.
 */
#include "services/user/ConversionValueType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "framework/IOUtility.h"

namespace VirovIvevez {
namespace {

constexpr std::array<std::pair<std::string_view, ConversionValueType>, 4> Names{{
    {"None", ConversionValueType::None},
    {"Sessions", ConversionValueType::Sessions},
    {"AdImpressions", ConversionValueType::AdImpressions},
    {"Revenue", ConversionValueType::Revenue},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads b for the full length of a. tolower is
    // undefined for negative values, so each char goes through unsigned char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view ToString(ConversionValueType type) {
    for (const auto& [name, value] : Names) {
        if (value == type) return name;
    }
    return "?";
}

bool ConversionValueTypeConverter::Convert(std::string_view s, ConversionValueType& e) {
    const std::string_view text = IOUtility::Trim(s);
    for (const auto& [name, value] : Names) {
        if (EqualsIgnoringCase(text, name)) {
            e = value;
            return true;
        }
    }
    // The number must belong to a row of the table: "2" gives Revenue and "-1" gives None, while
    // "7" matches no row and falls through to the warning.
    if (auto number = IOUtility::ParseInt(text)) {
        for (const auto& [name, value] : Names) {
            if (static_cast<int>(value) == *number) {
                e = value;
                return true;
            }
        }
    }
    engine::Log::Warning("Cannot convert: \"{}\" to ConversionValueType.", s);
    return false;
}

}  // namespace VirovIvevez
