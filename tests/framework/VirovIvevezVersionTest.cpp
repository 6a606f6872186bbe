// Engine release strings come from outside (a remote value, a store listing): any text must compare without
// crashing or recursing, and the answers must stay an order.
#include "framework/VirovIvevezVersion.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using VirovIvevez::VirovIvevezVersion;

int Compare(const std::string& lhs, const std::string& rhs) {
    return VirovIvevezVersion::CompareEngineVersions(lhs, rhs);
}

std::size_t Parts(const std::string& text) { return std::count(text.begin(), text.end(), '.') + 1; }

// Deterministic: versions built from the pieces a release string is made of, and raw bytes.
TEST(VirovIvevezVersionFuzz, AnyTextComparesAsAnOrder) {
    std::mt19937 random(20261230);
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const char* pieces[] = {"0", "1",  "07", "10", "2022", "99999999999", ".", ".", "b",
                            "f", "rc", "a",  "B",  "-",    "_",           "",  "3", "x"};
    auto version = [&] {
        std::string text;
        for (int i = 0, length = 1 + pick(8); i < length; ++i) text += pieces[pick(std::size(pieces))];
        return text;
    };
    auto bytes = [&] {
        std::string text(pick(16), '\0');
        for (char& c : text) c = static_cast<char>(pick(256));
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string a = round % 4 == 3 ? bytes() : version();
        const std::string b = round % 4 == 3 ? bytes() : version();
        const int ab = Compare(a, b);
        ASSERT_TRUE(ab == -1 || ab == 0 || ab == 1) << a << " vs " << b;
        EXPECT_EQ(Compare(a, a), 0) << a;
        // With as many parts on both sides the comparison is symmetric; otherwise the longer lhs wins.
        if (Parts(a) == Parts(b)) {
            EXPECT_EQ(Compare(b, a), -ab) << a << " vs " << b;
        }
    }
}

TEST(VirovIvevezVersionFuzz, LongTextsCompareInOnePass) {
    const std::string digits(50000, '9');
    std::string releases;  // "1b1b1b...": one part of many runs
    for (int i = 0; i < 25000; ++i) releases += "1b";
    std::string parts;  // "1.1.1...": many parts
    for (int i = 0; i < 25000; ++i) parts += "1.";
    struct Case {
        std::string lhs, rhs;
        int result;
    } cases[] = {
        {digits, digits, 0},
        {digits, digits + "8", -1},  // a longer number is larger
        {"5.2." + digits + "b3", "5.2." + digits + "b2", 1},
        {releases, releases, 0},
        {releases + "2", releases + "1", 1},
        {releases, releases + "1", -1},
        {parts + "2", parts + "1", 1},
        {parts + "1", parts + "1.5", 0},  // rhs longer with every part of lhs equal
        {std::string(50000, '.'), std::string(50000, '.'), 0},
        {std::string(50000, 'z'), std::string(50000, 'y'), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Compare(c.lhs, c.rhs), c.result) << c.lhs.substr(0, 16);
}

}  // namespace
