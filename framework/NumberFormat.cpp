/*
 * Turns a number into text in three steps. ParsePattern splits the pattern into literal text and
 * digit counts, ToDigits turns the magnitude into a rounded decimal digit string, and Render joins
 * the two, adding sign, padding and separators. Rounding works on decimal characters instead of
 * binary values, so halves go away from zero as a reader of the decimal text expects. The public
 * overloads differ in how many significant digits they keep.
 */
#include "framework/NumberFormat.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace VirovIvevez {
namespace {

struct Pattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool grouping = false;
};

// The first of these characters ends the prefix, so literal text before the digits can hold none
// of them.
bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == ',' || c == '.'; }

Pattern ParsePattern(std::string_view text) {
    Pattern pattern;
    std::size_t begin = 0;
    while (begin < text.size() && !IsPlaceholder(text[begin])) ++begin;
    std::size_t end = begin;
    while (end < text.size() && IsPlaceholder(text[end])) ++end;
    pattern.prefix = std::string(text.substr(0, begin));
    pattern.suffix = std::string(text.substr(end));
    const auto body = text.substr(begin, end - begin);
    const auto point = body.find('.');
    const auto integer = body.substr(0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);
    assert(fraction.find('.') == std::string_view::npos && "a number format takes one decimal point");
    assert((integer.empty() || integer.back() != ',') &&
           "a ',' must stand between digit placeholders (no scaling)");
    // Placeholders count from the first '0' on, '#' included: "#,0" requires one integer digit,
    // "0#" two.
    const auto firstZero = integer.find('0');
    if (firstZero != std::string_view::npos) {
        for (char c : integer.substr(firstZero)) pattern.minIntegerDigits += c == '0' || c == '#';
    }
    pattern.grouping = integer.find(',') != std::string_view::npos;
    int lastZero = -1;
    for (int i = 0; i < static_cast<int>(fraction.size()); ++i) {
        if (fraction[i] == '0') lastZero = i;
        if (fraction[i] == '0' || fraction[i] == '#') pattern.maxFractionDigits += 1;
    }
    // A '#' before the last '0' is as fixed as a '0': "0.#0" shows two decimals at least, "0.0#"
    // one.
    for (int i = 0; i <= lastZero; ++i) pattern.minFractionDigits += fraction[i] == '0' || fraction[i] == '#';
    return pattern;
}

// The magnitude as decimal digits with the point after `pointPosition` of them (may be <= 0 or
// beyond the digits), cut to `significantDigits` and then rounded half up at `fractionDigits`.
struct Digits {
    std::string digits;  // no leading zeros, may be empty (zero)
    int pointPosition = 0;
};

Digits ToDigits(double magnitude, int significantDigits, int fractionDigits) {
    Digits result;
    if (magnitude == 0) return result;
    // d.ddddde±x: exactly significantDigits digits, correctly rounded from the binary value.
    const auto scientific = fmt::format("{:.{}e}", magnitude, significantDigits - 1);
    const auto e = scientific.find('e');
    for (char c : scientific.substr(0, e)) {
        if (c != '.') result.digits.push_back(c);
    }
    // An exponent of 3 puts four digits before the point, so 1234.5 gets pointPosition 4.
    result.pointPosition = std::atoi(scientific.c_str() + e + 1) + 1;
    // Round the digit string half away from zero (the sign is kept apart) at the wanted decimals.
    const int keep = result.pointPosition + fractionDigits;
    // The first dropped decimal is a leading zero, so the value rounds to zero: 0.004 at one
    // decimal gives keep -1.
    if (keep < 0) {
        result.digits.clear();
        return result;
    }
    if (keep < static_cast<int>(result.digits.size())) {
        const bool up = result.digits[keep] >= '5';
        result.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
            if (i >= 0) {
                result.digits[i] += 1;
            } else {
                // Every kept digit was 9, or none was kept: 9.996 at two decimals becomes "1000"
                // with the point after two digits, and 0.06 at one decimal becomes 0.1.
                result.digits.insert(result.digits.begin(), '1');
                result.pointPosition += 1;
            }
        }
    }
    while (!result.digits.empty() && result.digits.back() == '0' &&
           static_cast<int>(result.digits.size()) > result.pointPosition)
        result.digits.pop_back();
    if (result.digits.find_first_not_of('0') == std::string::npos) result.digits.clear();
    return result;
}

std::string Render(double value, int significantDigits, std::string_view patternText) {
    const auto pattern = ParsePattern(patternText);
    if (std::isnan(value)) return pattern.prefix + "NaN" + pattern.suffix;
    if (std::isinf(value)) return pattern.prefix + (value < 0 ? "-∞" : "∞") + pattern.suffix;
    const auto number = ToDigits(std::fabs(value), significantDigits, pattern.maxFractionDigits);

    std::string integer;
    // Zeros stand in for integer digits beyond the significant ones, as in 1e20.
    for (int i = 0; i < number.pointPosition; ++i)
        integer.push_back(i < static_cast<int>(number.digits.size()) ? number.digits[i] : '0');
    if (number.digits.empty()) integer.clear();
    while (static_cast<int>(integer.size()) < pattern.minIntegerDigits) integer.insert(integer.begin(), '0');
    if (pattern.grouping) {
        // Runs after zero padding, so padded zeros are grouped too. Going from the right keeps the
        // remaining positions valid: 1234567 gets commas at 4, then 1.
        for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(integer.begin() + i, ',');
    }

    std::string fraction;
    for (int i = 0; i < pattern.maxFractionDigits; ++i) {
        // Negative for zeros right after the point: 0.05 has pointPosition -1, so its 5 lands in
        // the second decimal.
        const int index = number.pointPosition + i;
        fraction.push_back(index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[index]
                                                                                        : '0');
    }
    while (static_cast<int>(fraction.size()) > pattern.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    std::string text = pattern.prefix;
    // A value that rounds to zero shows no sign.
    if (value < 0 && !number.digits.empty()) text.push_back('-');
    text += integer;
    if (!fraction.empty()) text += "." + fraction;
    text += pattern.suffix;
    return text;
}

}  // namespace

std::string NumberFormat::Format(float value, std::string_view pattern) { return Render(value, 7, pattern); }

// Fifteen digits hide binary error before rounding: 2.675 is stored slightly low, yet "0.00" gives
// 2.68.
std::string NumberFormat::Format(double value, std::string_view pattern) {
    return Render(value, 15, pattern);
}

}  // namespace VirovIvevez
