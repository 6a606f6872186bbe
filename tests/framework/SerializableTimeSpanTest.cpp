/*
 * Pins down parsing, unit conversion, comparison, printing and JSON for a time span kept as a
 * float amount and a unit, and the number patterns of NumberFormat. Parsing is checked three ways:
 * tables of fixed texts, random texts compared with a plain reference parser, and very long texts
 * with written-out results. The remaining tests are mostly tables of input and expected output.
 */
#include "framework/SerializableTimeSpan.h"

#include <any>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/FormatError.h"
#include "framework/NumberFormat.h"

using namespace VirovIvevez;
using namespace std::chrono_literals;
using U = TimeUnit;

namespace {

TEST(SerializableTimeSpanParse, ReadsANumberAndAUnitWord) {
    struct Case {
        const char* text;
        TimeUnit unit;
        float value;
    } cases[] = {
        {"90 min", U::Minutes, 90},
        {"-2d", U::Days, -2},
        {"12h", U::Hours, 12},
        {"12 h", U::Hours, 12},
        {"12 Hours", U::Hours, 12},
        {"  45 SECS ", U::Seconds, 45},
        {"3 days.", U::Days, 3},   // a final point is dropped
        {"1.5w", U::Weeks, 1.5f},  // a point is the decimal point
        {".5 minute", U::Minutes, 0.5f},
        {"250ms", U::Milliseconds, 250},
        {"2 milliseconds", U::Milliseconds, 2},
        {"5 5m", U::Minutes, 5},               // every copy of the number goes from the rest
        {"10675199 days", U::Days, 10675199},  // the longest span there is, nearly
    };
    for (auto c : cases) {
        const auto span = SerializableTimeSpan::Parse(c.text);
        EXPECT_EQ(span.Unit(), c.unit) << c.text;
        // Exact comparison works because a float holds each expected amount exactly: 10675199 is
        // below 2^24 = 16777216, up to which every whole number fits.
        EXPECT_EQ(span.Value(), c.value) << c.text;
    }
}

// A zero amount is settled before the unit is read, so "0xyz" passes where "12 hrs" fails, and the
// unit written in "-0 days" gives way to seconds.
TEST(SerializableTimeSpanParse, ZeroIsZeroWhateverFollows) {
    for (const char* text : {"0xyz", "0", "-0 days", "0.0 hrs"}) {
        const auto span = SerializableTimeSpan::Parse(text);
        EXPECT_EQ(span.Unit(), U::Seconds) << text;
        EXPECT_EQ(span.Value(), 0) << text;
    }
}

TEST(SerializableTimeSpanParse, BadTextIsAFormatErrorAndTryParseGivesZero) {
    const char* texts[] = {
        "h12",
        "12 hrs",
        "",
        "   ",
        "12",
        "-",
        "1.2.3 s",
        "--1s",
        "1-s",
        "1e5s",
        "12 h h",
        // Amounts no span can hold: they would overflow wherever the span is used.
        "10675200 days",
        "99999999999w",
        "1000000000000000000000000000000000000000000s",
    };
    for (const char* text : texts) {
        EXPECT_THROW(SerializableTimeSpan::Parse(text), VirovIvevez::FormatError) << text;
        // Starts at 4 days so that a failed TryParse is seen to overwrite the result with 0
        // seconds, not just leave it alone.
        SerializableTimeSpan result(U::Days, 4);
        EXPECT_FALSE(SerializableTimeSpan::TryParse(text, result)) << text;
        EXPECT_EQ(result.Unit(), U::Seconds);
        EXPECT_EQ(result.Value(), 0);
    }
    SerializableTimeSpan result;
    EXPECT_TRUE(SerializableTimeSpan::TryParse("3d", result));
    EXPECT_EQ(result.Unit(), U::Days);
    EXPECT_EQ(result.Value(), 3);
}

// The rules read as plainly as they are written, for short texts only: the oracle the fuzzing compares with.
std::optional<SerializableTimeSpan> ReferenceParse(const std::string& input) {
    const auto first = input.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string::npos) return std::nullopt;
    const std::string text = input.substr(first, input.find_last_not_of(" \t\n\v\f\r") - first + 1);
    std::smatch match;
    // Static, so the patterns are compiled once and not for each of the thousands of fuzzed texts.
    static const std::regex leadingNumber("^[-.0-9]+");
    static const std::regex plainNumber(R"(-?[0-9]*\.?[0-9]*)");
    // Takes the longest leading run of digits, points and minus signs: "12 h" gives "12", while
    // "1-s" gives "1-", which the plain pattern then refuses.
    if (!std::regex_search(text, match, leadingNumber)) return std::nullopt;
    const std::string number = match.str();
    // The plain pattern has only optional parts and also matches "-" and ".", hence the separate
    // demand for a digit.
    if (!std::regex_match(number, plainNumber) || number.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    float value = 0;
    // Reads without regard to the locale. The end must be reached, and a number too large for a
    // float comes back as an error, not as infinity.
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    // Must come before the unit is looked at, or "0xyz" would be refused. Negative zero compares
    // equal to 0 and ends here too.
    if (value == 0) return SerializableTimeSpan::Zero;
    std::string rest = text;
    // The search goes on from where the text closed up, not from the start, so a copy formed
    // across the join stays. "12 1122h" loses its first 12, then the inner one, leaving " 12h",
    // which is no unit; starting over would remove that 12 as well and accept hours.
    for (auto at = rest.find(number); at != std::string::npos; at = rest.find(number, at))
        rest.erase(at, number.size());
    // Points go from anywhere in the rest, so "3 days." reads as days. The trim comes after this,
    // as removing a point can leave a space at the end.
    std::erase(rest, '.');
    const auto from = rest.find_first_not_of(" \t\n\v\f\r");
    rest =
        from == std::string::npos ? "" : rest.substr(from, rest.find_last_not_of(" \t\n\v\f\r") - from + 1);
    // tolower is undefined for negative values other than EOF, and the raw-byte fuzzing does
    // produce chars above 127, hence the cast through unsigned char.
    for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::pair<const char*, TimeUnit> words[] = {
        {"w", U::Weeks},
        {"week", U::Weeks},
        {"weeks", U::Weeks},
        {"d", U::Days},
        {"day", U::Days},
        {"days", U::Days},
        {"h", U::Hours},
        {"hour", U::Hours},
        {"hours", U::Hours},
        {"m", U::Minutes},
        {"min", U::Minutes},
        {"mins", U::Minutes},
        {"minute", U::Minutes},
        {"minutes", U::Minutes},
        {"s", U::Seconds},
        {"sec", U::Seconds},
        {"secs", U::Seconds},
        {"second", U::Seconds},
        {"seconds", U::Seconds},
        {"ms", U::Milliseconds},
        {"msec", U::Milliseconds},
        {"msecs", U::Milliseconds},
        {"msecond", U::Milliseconds},
        {"mseconds", U::Milliseconds},
        {"millisec", U::Milliseconds},
        {"millisecs", U::Milliseconds},
        {"millisecond", U::Milliseconds},
        {"milliseconds", U::Milliseconds},
    };
    for (const auto& [word, unit] : words) {
        if (rest != word) continue;
        const SerializableTimeSpan span(unit, value);
        // Uses the class's own ToTimeSpan to tell whether the amount fits, so the limit itself is
        // pinned by the fixed texts: 10675199 days passes and 10675200 days does not.
        try {
            span.ToTimeSpan();
        } catch (const std::exception&) {
            return std::nullopt;
        }
        return span;
    }
    return std::nullopt;
}

void ExpectSameAsReference(const std::string& text) {
    const auto expected = ReferenceParse(text);
    SerializableTimeSpan result(U::Days, 4);
    const bool parsed = SerializableTimeSpan::TryParse(text, result);
    // Leaves only this helper on a mismatch, so the caller's loop goes on with its next text. Past
    // this point both parsers agree, and expected is read only when it has a value.
    ASSERT_EQ(parsed, expected.has_value()) << '"' << text << '"';
    if (!expected) {
        EXPECT_EQ(result.Unit(), U::Seconds) << text;
        EXPECT_EQ(result.Value(), 0) << text;
        EXPECT_THROW(SerializableTimeSpan::Parse(text), VirovIvevez::FormatError) << text;
        return;
    }
    EXPECT_EQ(result.Unit(), expected->Unit()) << text;
    EXPECT_EQ(result.Value(), expected->Value()) << text;
}

// Deterministic: near-misses built from the pieces a span is made of, and raw bytes, against the oracle.
TEST(SerializableTimeSpanFuzz, AgreesWithTheRulesOnRandomAndNearMissTexts) {
    // The engine's sequence is the same everywhere, but the standard leaves the distribution's
    // mapping open, so another standard library may build other texts from this seed.
    std::mt19937 random(20261230);
    const char* pieces[] = {"0",     "1",   "2",           "5", "9", "12",  ".",   "-",   " ",
                            "\t",    "h",   "d",           "w", "m", "s",   "ms",  "min", "days",
                            "Hours", "SEC", "millisecond", "x", "e", "hrs", "1.5", "..",  "--"};
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = 1 + pick(6);
        for (int i = 0; i < length; ++i) text += pieces[pick(std::size(pieces))];
        ExpectSameAsReference(text);
    }
    for (int round = 0; round < 5000; ++round) {
        // Between 1 and 24 bytes of any value, zero bytes included; a std::string carries its
        // length, so a zero does not end the text.
        std::string text(1 + pick(24), '\0');
        for (char& c : text) c = static_cast<char>(pick(256));
        ExpectSameAsReference(text);
    }
    // Copies of the number overlapping their neighbours, where a careless removal differs.
    for (const char* text : {"12 1122h", "11 111h", "1 11 h", "10 1010 s", "5 5m", "121 12121 d"})
        ExpectSameAsReference(text);
}

// Texts of many thousand characters: each is read in one pass, never recursing per character.
TEST(SerializableTimeSpanFuzz, LongTextsAreReadWithoutRecursion) {
    struct Case {
        std::string text;
        std::optional<SerializableTimeSpan> expected;
    } cases[] = {
        {std::string(40000, '1'), std::nullopt},  // a number no float holds
        {std::string(1000000, '7') + "h", std::nullopt},
        {std::string(100000, '0') + "1 h", SerializableTimeSpan(U::Hours, 1)},  // leading zeros
        {std::string(100000, '0'), SerializableTimeSpan::Zero},
        {"3" + std::string(100000, ' ') + "days", SerializableTimeSpan(U::Days, 3)},
        {"2" + std::string(50000, '.') + "h", std::nullopt},  // many points: no number
        {std::string(60000, '-') + "1h", std::nullopt},
        {"1 " + std::string(100000, 'h'), std::nullopt},
        {"12 " + std::string(100000, '1') + "h", std::nullopt},  // every copy of 12 removed, ones stay
        {"11 " + std::string(100000, '1') + " h", SerializableTimeSpan(U::Hours, 11)},  // all copies go
        {std::string(100000, 'x'), std::nullopt},
    };
    // Results are written out instead of taken from ReferenceParse, as std::regex can recurse per
    // character and run out of stack on such lengths. With number 11, the 100000 ones are an even
    // count and vanish in pairs, leaving "h"; an odd count would leave a 1 behind and fail.
    for (const auto& c : cases) {
        SerializableTimeSpan result;
        ASSERT_EQ(SerializableTimeSpan::TryParse(c.text, result), c.expected.has_value())
            << c.text.substr(0, 20);
        if (c.expected) {
            EXPECT_EQ(result.Unit(), c.expected->Unit());
            EXPECT_EQ(result.Value(), c.expected->Value());
        }
    }
}

// Rounding happens in milliseconds: 0.0004 s is 0.4 ms and becomes zero, 0.0006 s is 0.6 ms and
// becomes 1 ms. A unit outside the enum gives a zero span, not an exception.
TEST(SerializableTimeSpanConvert, ToTimeSpanRoundsToWholeMilliseconds) {
    struct Case {
        SerializableTimeSpan span;
        TimeSpan expected;
    } cases[] = {
        {{U::Seconds, 0.0004f}, TimeSpan::zero()},
        {{U::Seconds, 0.0006f}, 1ms},
        {{U::Seconds, -0.0006f}, -1ms},
        {{U::Milliseconds, 2.5f}, 3ms},  // half away from zero
        {{U::Milliseconds, -2.5f}, -3ms},
        {{U::Weeks, 1.5f}, 252h},
        {{U::Days, 1}, 24h},
        {{U::Minutes, 90}, 90min},
        {{static_cast<TimeUnit>(9), 5}, TimeSpan::zero()},
    };
    for (auto c : cases) EXPECT_EQ(c.span.ToTimeSpan(), c.expected) << c.span.ToString();
    // Callers can tell the two failures apart: an amount too large, infinity included, is an
    // overflow, while NaN is an invalid argument.
    EXPECT_THROW(SerializableTimeSpan(U::Days, 1e30f).ToTimeSpan(), std::overflow_error);
    EXPECT_THROW(SerializableTimeSpan(U::Days, std::numeric_limits<float>::infinity()).ToTimeSpan(),
                 std::overflow_error);
    EXPECT_THROW(SerializableTimeSpan(U::Days, std::numeric_limits<float>::quiet_NaN()).ToTimeSpan(),
                 std::invalid_argument);
    EXPECT_EQ(SerializableTimeSpan(U::Hours, 1.5f).ToTotalSeconds(), 5400);
    EXPECT_EQ(SerializableTimeSpan(U::Days, 14).ToTimeUnit(U::Weeks), 2);
}

// The rows sit on the borders: exactly 3 hours goes down to 180 minutes and exactly 3 minutes to
// 180 seconds, while 36 hours goes up to 1.5 days. The sign plays no part in the choice, so -10
// days becomes weeks.
TEST(SerializableTimeSpanConvert, ProperTimeUnitTable) {
    struct Case {
        SerializableTimeSpan from;
        TimeUnit unit;
        float value;
    } cases[] = {
        {{U::Hours, 36}, U::Days, 1.5f},
        {{U::Seconds, 90}, U::Seconds, 90},  // 1.5 minutes is not above 3
        {{U::Seconds, 0.05f}, U::Milliseconds, 50},
        {{U::Days, -10}, U::Weeks, -10.0f / 7},
        {{U::Days, 7}, U::Weeks, 1},   // 7 days is a week...
        {{U::Days, 1}, U::Hours, 24},  // ...but 1 day is not above 1
        {{U::Hours, 3}, U::Minutes, 180},
        {{U::Minutes, 3}, U::Seconds, 180},
        {{U::Milliseconds, 100}, U::Milliseconds, 100},
    };
    for (auto c : cases) {
        // Conversion changes the span in place, so it works on a copy and the messages can still
        // show the original.
        auto span = c.from;
        span.ConvertToProperTimeUnit();
        EXPECT_EQ(span.Unit(), c.unit) << c.from.ToString();
        EXPECT_FLOAT_EQ(span.Value(), c.value) << c.from.ToString();
    }
    SerializableTimeSpan minutes(U::Minutes, 2);
    minutes.ConvertToSeconds();
    EXPECT_EQ(minutes.Unit(), U::Seconds);
    EXPECT_EQ(minutes.Value(), 120);
    // A plain duration comes in as seconds: 90 s stays 90 and is not turned into 1.5 minutes.
    EXPECT_EQ(SerializableTimeSpan(TimeSpan(90s)).Unit(), U::Seconds);
    EXPECT_EQ(SerializableTimeSpan(TimeSpan(90s)).Value(), 90);
}

TEST(SerializableTimeSpanCompare, ByDurationWhateverTheUnit) {
    const SerializableTimeSpan week(U::Weeks, 1);
    const SerializableTimeSpan sevenDays(U::Days, 7);
    EXPECT_EQ(week.CompareTo(sevenDays), 0);
    EXPECT_TRUE(week == sevenDays);
    // Equal spans must hash alike, or a hashed container would treat one week and 7 days as
    // different keys.
    EXPECT_EQ(week.GetHashCode(), sevenDays.GetHashCode());
    EXPECT_TRUE(SerializableTimeSpan(U::Hours, 24).Equals(std::any(SerializableTimeSpan(U::Days, 1))));
    EXPECT_TRUE(SerializableTimeSpan(U::Hours, 24).Equals(std::any(TimeSpan(24h))));
    EXPECT_EQ(SerializableTimeSpan(U::Hours, 1).CompareTo(SerializableTimeSpan(U::Minutes, 61)), -1);
    EXPECT_EQ(SerializableTimeSpan(U::Hours, 1).CompareTo(TimeSpan(59min)), 1);
    EXPECT_TRUE(SerializableTimeSpan(U::Seconds, 1) < SerializableTimeSpan(U::Milliseconds, 1001));
    // Nothing, or something that is no span, is smaller and never equal.
    EXPECT_EQ(week.CompareTo(std::any()), 1);
    // Text is not parsed for a comparison, so even "1w" counts as no span.
    EXPECT_EQ(week.CompareTo(std::any(std::string("1w"))), 1);
    EXPECT_FALSE(week.Equals(std::any()));
    EXPECT_FALSE(week.Equals(std::any(7)));
}

// The amount is rounded before it is printed, so 1.5 hours shows as 2 and -0.4 seconds as 0
// without a minus. For a unit outside the enum its number stands in for the name: amount 1 and
// unit 9 print as "19".
TEST(SerializableTimeSpanFormat, WholeAmountWithGroupsThenUnitName) {
    struct Case {
        SerializableTimeSpan span;
        const char* text;
    } cases[] = {
        {{U::Minutes, 90}, "90Minutes"},
        {{U::Milliseconds, 1500}, "1,500Milliseconds"},
        {{U::Hours, 1.5f}, "2Hours"},
        {{U::Hours, 2.5f}, "3Hours"},  // half away from zero, not to even
        {{U::Hours, -2.5f}, "-3Hours"},
        {{U::Seconds, 1234567}, "1,234,567Seconds"},
        {{U::Seconds, 0.4f}, "0Seconds"},
        {{U::Seconds, -0.4f}, "0Seconds"},
        {SerializableTimeSpan::OneYear, "365Days"},
        {{static_cast<TimeUnit>(9), 1}, "19"},
    };
    for (auto c : cases) EXPECT_EQ(c.span.ToString(), c.text);
}

TEST(SerializableTimeSpanJson, ReadsUnitAndValueKeepingDefaultsForMissingFields) {
    auto span = nlohmann::json::parse(R"({"unit": 1, "value": 3})").get<SerializableTimeSpan>();
    EXPECT_EQ(span.Unit(), U::Days);
    EXPECT_EQ(span.Value(), 3);
    // Each get builds a new span, so the missing unit falls back to seconds and not to the days
    // read just before.
    span = nlohmann::json::parse(R"({"value": 30})").get<SerializableTimeSpan>();
    EXPECT_EQ(span.Unit(), U::Seconds);
    // The unit is written as its enum number, and the float amount keeps its decimal point even
    // when whole.
    EXPECT_EQ(nlohmann::json(SerializableTimeSpan(U::Hours, 12)).dump(), R"({"unit":2,"value":12.0})");
}

// Rounding can carry into a new group, as 999.5 becomes 1,000. A 0 in the pattern forces a digit,
// so 2.5 with "000" gives 003, while # shows none for zero and yields an empty text.
TEST(NumberFormat, CustomPatternsRoundHalfAwayFromZero) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234.5, "#,0", "1,235"},
        {999.5, "#,0", "1,000"},
        {0.5, "#,0", "1"},
        {-0.5, "#,0", "-1"},
        {-1234567.891, "#,0.0", "-1,234,567.9"},
        {3.14159, "0.00", "3.14"},
        {2.5, "000", "003"},
        {0.125, "0.##", "0.13"},
        {1.0, "0.##", "1"},
        {0.06, "0.0", "0.1"},
        {0.0006, "0.000", "0.001"},
        {0.0, "#", ""},
        {7, "#,0 pt", "7 pt"},
        {12, "x0", "x12"},
    };
    for (auto c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    // A float carries 7 significant digits into the pattern.
    EXPECT_EQ(NumberFormat::Format(123456789.0f, "#,0"), "123,456,800");
    // A double holds all nine digits. As a float the same number is stored as 123456792, and seven
    // digits of that give the 123,456,800 above.
    EXPECT_EQ(NumberFormat::Format(123456789.0, "#,0"), "123,456,789");
}

}  // namespace
