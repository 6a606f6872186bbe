#include "framework/VirovIvevezVersion.h"

#include <algorithm>
#include <cctype>
#include <optional>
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

// A part that is not one integer, as runs of digits and runs of other characters: "10rc3" is 10, "rc",
// 3, and "1-b3" is 1, "-b", 3.
std::vector<std::string_view> Runs(std::string_view part) {
    std::vector<std::string_view> runs;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= part.size(); ++i) {
        if (i == part.size() || isDigit(part[i]) != isDigit(part[begin])) {
            runs.push_back(part.substr(begin, i - begin));
            begin = i;
        }
    }
    return runs;
}

// Run by run: numbers by value (of any length), other runs as text. A run that is missing sorts first,
// as a version with fewer parts does: "10" before "10b3", "10b" before "10b1". A number sorts before text.
int CompareRuns(std::string_view a, std::string_view b) {
    const auto left = Runs(a);
    const auto right = Runs(b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (i >= left.size()) return -1;
        if (i >= right.size()) return 1;
        const bool leftNumber = AllDigits(left[i]);
        const bool rightNumber = AllDigits(right[i]);
        if (leftNumber != rightNumber) return leftNumber ? -1 : 1;
        const int result = leftNumber ? *CompareIntegers(std::string(left[i]), std::string(right[i]))
                                      : Sign(left[i].compare(right[i]));
        if (result) return result;
    }
    return 0;
}

}  // namespace

int VirovIvevezVersion::CompareEngineVersions(std::string_view lhs, std::string_view rhs) {
    std::vector<std::string> left = SplitLower(lhs);
    std::vector<std::string> right = SplitLower(rhs);
    for (size_t i = 0; i < left.size(); ++i) {
        if (i >= right.size()) return 1;
        const std::string& a = left[i];
        const std::string& b = right[i];
        if (a == b) continue;
        // Either comparison ends it, equal or not: "007" and "7" give 0, as do "10b03" and "10b3".
        if (auto result = CompareIntegers(a, b)) return *result;
        return CompareRuns(a, b);
    }
    return 0;
}

}  // namespace VirovIvevez
