// ConversionValueType: what conversion value the ad manager reports, chosen by remote configuration.
#pragma once

#include <string_view>

namespace VirovIvevez {

enum class ConversionValueType : int {
    None = -1,
    Sessions = 0,
    AdImpressions = 1,
    Revenue = 2,
};

std::string_view ToString(ConversionValueType type);

class ConversionValueTypeConverter {
public:
    // A name in any letter case or a number, white space around allowed; only the four defined values are
    // taken. Anything else logs a warning and leaves e as it is.
    static bool Convert(std::string_view s, ConversionValueType& e);
};

}  // namespace VirovIvevez
