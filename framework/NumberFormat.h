// NumberFormat: custom numeric format patterns as the framework's texts write them ("#,0", "000",
// "0.##", "#,0.00 pt"), rounding half away from zero.
//
// A pattern has optional literal text before and after one run of digit placeholders: '0' (a digit,
// always shown), '#' (a digit, shown when significant), ',' between integer placeholders (group the
// integer part by thousands) and one '.' (the decimal point). The point is always ".", and the group
// separator ",", whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace VirovIvevez {

class NumberFormat {
public:
    // A float is first taken to 7 significant digits, a double to 15, before the pattern rounds it.
    static std::string Format(float value, std::string_view pattern);
    static std::string Format(double value, std::string_view pattern);
};

}  // namespace VirovIvevez
