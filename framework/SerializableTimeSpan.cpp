/*
 * Holds a duration as a float amount plus a unit and does its arithmetic by way of TimeSpan.
 * ToTimeSpan is the hub: conversion, comparison, equality and hashing all go through it, so they
 * see the amount rounded to whole milliseconds and can throw what it throws. Parse works the other
 * way, splitting text into a leading number and a unit word, and tries the conversion once before
 * it hands the result out. The JSON functions store the raw unit and amount without converting
 * them.
 */
#include "framework/SerializableTimeSpan.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/SettingsJson.h"
#include "framework/FormatError.h"
#include "framework/IOUtility.h"
#include "framework/NumberFormat.h"

namespace VirovIvevez {
namespace {

constexpr double MillisecondsPerDay = 86'400'000;
constexpr double MillisecondsPerHour = 3'600'000;
constexpr double MillisecondsPerMinute = 60'000;
constexpr double MillisecondsPerSecond = 1'000;

// amount × scale milliseconds, rounded half away from zero to whole milliseconds.
TimeSpan Interval(double amount, double scale) {
    // Has to come first: NaN makes both range comparisons below false and would reach the integer
    // cast.
    if (std::isnan(amount))
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // The cast further down truncates towards zero, so the half is added away from zero: 2.5 ms
    // becomes 3.0 and gives 3, -2.5 becomes -3.0 and gives -3.
    const double millis = amount * scale + (amount >= 0 ? 0.5 : -0.5);
    constexpr auto maxMillis =
        static_cast<double>(std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond);
    constexpr auto minMillis =
        static_cast<double>(std::numeric_limits<std::int64_t>::min() / TicksPerMillisecond);
    // The limits are in milliseconds, so the check comes before both the cast and the
    // multiplication into ticks. An infinite amount is refused here too.
    if (millis > maxMillis || millis < minMillis)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<std::int64_t>(millis) * TicksPerMillisecond);
}

[[noreturn]] void ThrowFormatError() {
    throw FormatError("One of the identified items was in an invalid format.");
}

int Sign(TimeSpan a, TimeSpan b) { return a < b ? -1 : (a > b ? 1 : 0); }

// An optional leading minus, then digits with at most one point, with at least one digit.
bool IsPlainNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    int digits = 0;
    int points = 0;
    for (char c : text) {
        if (c == '.') {
            points += 1;
        } else if (c >= '0' && c <= '9') {
            digits += 1;
        } else {
            return false;
        }
    }
    // Accepts "5." and ".5"; refuses "-", "." and "1.2.3". A minus after the first character, as
    // in "1-2", has already returned false.
    return digits > 0 && points <= 1;
}

// text with every non-overlapping copy of part taken out, left to right. A linear matcher: a remote text of
// many thousand digits must not cost the square of its length.
std::string WithoutCopiesOf(std::string_view text, std::string_view part) {
    // Longest proper prefix of part[0..i] that is also its suffix.
    std::vector<std::size_t> border(part.size(), 0);
    // For "1212" the borders are 0, 0, 1, 2: after a mismatch the matcher resumes from the longest
    // prefix still possible and never rereads the text.
    for (std::size_t i = 1, k = 0; i < part.size(); ++i) {
        while (k > 0 && part[i] != part[k]) k = border[k - 1];
        if (part[i] == part[k]) ++k;
        border[i] = k;
    }
    std::string rest;
    rest.reserve(text.size());
    // Counts the characters of part matched so far and held back from rest. part must not be
    // empty, since part[matched] is read for every character. With text "112h" and part "12", the
    // second 1 releases the first, "12" is then dropped, and "1h" remains.
    std::size_t matched = 0;
    for (char c : text) {
        while (matched > 0 && c != part[matched]) {
            // The characters held back that can no longer start a copy go to the rest.
            const std::size_t keep = border[matched - 1];
            rest.append(part.substr(0, matched - keep));
            matched = keep;
        }
        if (c == part[matched]) {
            if (++matched == part.size()) matched = 0;  // a whole copy: dropped
        } else {
            rest += c;
        }
    }
    // The text can end inside a partial copy; those held characters belong to the rest.
    rest.append(part.substr(0, matched));
    return rest;
}

struct UnitWord {
    std::string_view word;
    TimeUnit unit;
};

// Parse compares whole words after lowering their case, so entries must be lower case, and "m"
// cannot swallow "ms". Keep the size equal to the number of entries: a spare one would have an
// empty word and unit 0, making a number without a unit parse as weeks.
constexpr std::array<UnitWord, 28> UnitWords{{
    {"w", TimeUnit::Weeks},
    {"week", TimeUnit::Weeks},
    {"weeks", TimeUnit::Weeks},
    {"d", TimeUnit::Days},
    {"day", TimeUnit::Days},
    {"days", TimeUnit::Days},
    {"h", TimeUnit::Hours},
    {"hour", TimeUnit::Hours},
    {"hours", TimeUnit::Hours},
    {"m", TimeUnit::Minutes},
    {"min", TimeUnit::Minutes},
    {"mins", TimeUnit::Minutes},
    {"minute", TimeUnit::Minutes},
    {"minutes", TimeUnit::Minutes},
    {"s", TimeUnit::Seconds},
    {"sec", TimeUnit::Seconds},
    {"secs", TimeUnit::Seconds},
    {"second", TimeUnit::Seconds},
    {"seconds", TimeUnit::Seconds},
    {"ms", TimeUnit::Milliseconds},
    {"msec", TimeUnit::Milliseconds},
    {"msecs", TimeUnit::Milliseconds},
    {"msecond", TimeUnit::Milliseconds},
    {"mseconds", TimeUnit::Milliseconds},
    {"millisec", TimeUnit::Milliseconds},
    {"millisecs", TimeUnit::Milliseconds},
    {"millisecond", TimeUnit::Milliseconds},
    {"milliseconds", TimeUnit::Milliseconds},
}};

}  // namespace

// Gives null for a number outside the enum, which from_json can let in; callers must check.
const char* ToString(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Weeks: return "Weeks";
        case TimeUnit::Days: return "Days";
        case TimeUnit::Hours: return "Hours";
        case TimeUnit::Minutes: return "Minutes";
        case TimeUnit::Seconds: return "Seconds";
        case TimeUnit::Milliseconds: return "Milliseconds";
    }
    return nullptr;
}

std::string_view SerializableTimeSpan::LeadingNumber(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() &&
           (text[end] == '-' || text[end] == '.' || (text[end] >= '0' && text[end] <= '9')))
        ++end;
    return text.substr(0, end);
}

// A float holds about seven significant digits, so a long span loses its finer part on the way in.
SerializableTimeSpan::SerializableTimeSpan(TimeSpan span)
    : unit(TimeUnit::Seconds), value(static_cast<float>(TotalSeconds(span))) {}

TimeSpan SerializableTimeSpan::ToTimeSpan() const {
    switch (unit) {
        case TimeUnit::Weeks: {
            const float days = value * DaysInWeek;  // in float, as the amount is
            return Interval(days, MillisecondsPerDay);
        }
        case TimeUnit::Days: return Interval(value, MillisecondsPerDay);
        case TimeUnit::Hours: return Interval(value, MillisecondsPerHour);
        case TimeUnit::Minutes: return Interval(value, MillisecondsPerMinute);
        case TimeUnit::Seconds: return Interval(value, MillisecondsPerSecond);
        case TimeUnit::Milliseconds: return Interval(value, 1);
    }
    // Reached only by a unit outside the enum, which therefore counts as no time at all.
    return TimeSpan::zero();
}

float SerializableTimeSpan::ToTotalSeconds() const { return static_cast<float>(TotalSeconds(ToTimeSpan())); }

float SerializableTimeSpan::ToTimeUnit(TimeUnit target) const {
    const auto span = ToTimeSpan();
    switch (target) {
        case TimeUnit::Weeks: return static_cast<float>(TotalDays(span) / DaysInWeek);
        case TimeUnit::Days: return static_cast<float>(TotalDays(span));
        case TimeUnit::Hours: return static_cast<float>(TotalHours(span));
        case TimeUnit::Minutes: return static_cast<float>(TotalMinutes(span));
        case TimeUnit::Seconds: return static_cast<float>(TotalSeconds(span));
        case TimeUnit::Milliseconds: return static_cast<float>(TotalMilliseconds(span));
    }
    return 0;
}

void SerializableTimeSpan::ConvertTo(TimeUnit target) {
    // The amount must be computed while unit still holds the old unit. If the conversion throws,
    // neither field has changed.
    value = ToTimeUnit(target);
    unit = target;
}

void SerializableTimeSpan::ConvertToProperTimeUnit() {
    const auto span = ToTimeSpan();
    // Magnitudes are compared, so negative spans choose the same unit as positive ones. Apart from
    // the week, the bounds are exclusive: 36 hours become 1.5 days, while exactly 24 hours stay in
    // hours and exactly 3 hours become 180 minutes.
    if (std::fabs(TotalDays(span)) >= DaysInWeek) {
        ConvertTo(TimeUnit::Weeks);
    } else if (std::fabs(TotalDays(span)) > 1) {
        ConvertTo(TimeUnit::Days);
    } else if (std::fabs(TotalHours(span)) > 3) {
        ConvertTo(TimeUnit::Hours);
    } else if (std::fabs(TotalMinutes(span)) > 3) {
        ConvertTo(TimeUnit::Minutes);
    } else if (std::fabs(TotalSeconds(span)) > 0.1) {
        ConvertTo(TimeUnit::Seconds);
    } else {
        ConvertTo(TimeUnit::Milliseconds);
    }
}

int SerializableTimeSpan::CompareTo(const SerializableTimeSpan& other) const {
    return Sign(ToTimeSpan(), other.ToTimeSpan());
}

int SerializableTimeSpan::CompareTo(TimeSpan other) const { return Sign(ToTimeSpan(), other); }

int SerializableTimeSpan::CompareTo(const std::any& other) const {
    // The pointer form of any_cast yields null on another type or an empty any instead of
    // throwing, so the checks can fall through.
    if (const auto* span = std::any_cast<SerializableTimeSpan>(&other)) return CompareTo(*span);
    if (const auto* span = std::any_cast<TimeSpan>(&other)) return CompareTo(*span);
    return 1;
}

bool SerializableTimeSpan::Equals(const std::any& other) const {
    if (const auto* span = std::any_cast<SerializableTimeSpan>(&other))
        return ToTimeSpan() == span->ToTimeSpan();
    if (const auto* span = std::any_cast<TimeSpan>(&other)) return ToTimeSpan() == *span;
    return false;
}

int SerializableTimeSpan::GetHashCode() const {
    // Hashing the ticks rather than the fields keeps the hash in step with equality: 60 seconds
    // and 1 minute hash alike. The upper 32 bits are folded into the lower.
    const auto ticks = static_cast<std::uint64_t>(ToTimeSpan().count());
    return static_cast<int>(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
}

std::string SerializableTimeSpan::ToString() const {
    // Qualified because the member ToString hides the free function. A unit without a name is
    // written as its number.
    const char* name = VirovIvevez::ToString(unit);
    return NumberFormat::Format(value, "#,0") + (name ? name : std::to_string(static_cast<int>(unit)));
}

SerializableTimeSpan SerializableTimeSpan::Parse(std::string_view text) {
    const auto trimmed = IOUtility::Trim(text);
    // A view into trimmed, which must stay alive as long as it is used.
    const std::string_view numberText = LeadingNumber(trimmed);
    if (numberText.empty() || !IsPlainNumber(numberText)) ThrowFormatError();
    float number = 0;
    const auto [end, error] =
        std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    // Too many digits for a float is refused here, as it could only overflow later.
    if (error != std::errc() || end != numberText.data() + numberText.size() || !std::isfinite(number))
        ThrowFormatError();
    // Returns before the unit is looked at, so a bare "0" parses, and "0 days" comes back as Zero,
    // in seconds.
    if (number == 0) return Zero;

    // For "1.5 Days" this leaves " Days", which becomes "days" below. Dropping leftover points
    // lets "5 min." through.
    std::string rest = WithoutCopiesOf(trimmed, numberText);
    std::erase(rest, '.');
    std::string word(IOUtility::Trim(rest));
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const auto& entry : UnitWords) {
        if (entry.word != word) continue;
        const SerializableTimeSpan parsed(entry.unit, number);
        try {
            // Called only to see whether it throws; the result is not needed.
            parsed.ToTimeSpan();
        } catch (const std::overflow_error&) {
            ThrowFormatError();  // a span no TimeSpan can hold would fail wherever it is used
        }
        return parsed;
    }
    ThrowFormatError();
}

bool SerializableTimeSpan::TryParse(std::string_view text, SerializableTimeSpan& result) {
    try {
        result = Parse(text);
        return true;
    } catch (const std::exception&) {
        // Overwrites whatever the caller had in result, so an earlier value does not survive a
        // failure.
        result = Zero;
        return false;
    }
}

void to_json(nlohmann::json& json, const SerializableTimeSpan& span) {
    json = nlohmann::json{{"unit", static_cast<int>(span.unit)}, {"value", span.value}};
}

void from_json(const nlohmann::json& json, SerializableTimeSpan& span) {
    int unit = static_cast<int>(span.unit);
    engine::ReadField(json, "unit", unit);
    engine::ReadField(json, "value", span.value);
    // The number is not checked against the enum; ToTimeSpan and ToString each have a fallback for
    // an unknown unit.
    span.unit = static_cast<TimeUnit>(unit);
}

}  // namespace VirovIvevez
