#include "framework/VirovIvevezVersion.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "framework/IOUtility.h"

namespace VirovIvevez {
namespace {

std::vector<std::string> SplitLower(std::string_view text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.') {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return parts;
}

int Sign(int value) { return (value > 0) - (value < 0); }

int CompareText(const std::string& a, const std::string& b) { return Sign(a.compare(b)); }

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Both as integers: the invariant parse where both fit, digit strings of any length beyond that.
std::optional<int> CompareIntegers(const std::string& a, const std::string& b) {
    auto x = IOUtility::ParseInt(a);
    auto y = IOUtility::ParseInt(b);
    if (x && y) return (*x > *y) - (*x < *y);
    if (!AllDigits(a) || !AllDigits(b)) return std::nullopt;
    std::string_view p = a, q = b;
    p.remove_prefix(std::min(p.find_first_not_of('0'), p.size()));
    q.remove_prefix(std::min(q.find_first_not_of('0'), q.size()));
    if (p.size() != q.size()) return p.size() < q.size() ? -1 : 1;
    return Sign(p.compare(q));
}

int CompareGroup(const std::string& a, const std::string& b) {
    if (auto result = CompareIntegers(a, b)) return *result;
    return CompareText(a, b);  // an empty or non-numeric group: the text decides
}

}  // namespace

int VirovIvevezVersion::CompareEngineVersions(std::string_view lhs, std::string_view rhs) {
    // A number, then letters, then one optional digit: "10b3" is 10, "b", 3.
    static const std::regex release("([0-9].*?)([a-z].*?)([0-9]?)");
    std::vector<std::string> left = SplitLower(lhs);
    std::vector<std::string> right = SplitLower(rhs);
    for (size_t i = 0; i < left.size(); ++i) {
        if (i >= right.size()) return 1;
        const std::string& a = left[i];
        const std::string& b = right[i];
        if (a == b) continue;
        if (auto result = CompareIntegers(a, b)) return *result;  // "007" and "7" end it as equal
        std::smatch x, y;
        if (!std::regex_search(a, x, release) || !std::regex_search(b, y, release)) return CompareText(a, b);
        if (int result = CompareGroup(x.str(1), y.str(1))) return result;
        if (int result = CompareText(x.str(2), y.str(2))) return result;
        return CompareGroup(x.str(3), y.str(3));
    }
    return 0;
}

}  // namespace VirovIvevez
