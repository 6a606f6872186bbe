// SerializableTimeSpan: a duration as settings assets and remote values write it, a unit and a float
// amount ("3 days", "12h"). Converts to TimeSpan (rounded to whole milliseconds), compares by that
// duration, and parses from a number followed by a unit word.
#pragma once

#include <any>
#include <compare>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/TimeSpan.h"

namespace VirovIvevez {

enum class TimeUnit : int { Weeks = 0, Days = 1, Hours = 2, Minutes = 3, Seconds = 4, Milliseconds = 5 };

class SerializableTimeSpan {
public:
    static constexpr int DaysInYear = 365;
    static constexpr int DaysInWeek = 7;
    static const SerializableTimeSpan Zero;
    static const SerializableTimeSpan OneYear;
    // The leading run of minus signs, points and digits of text (empty when it starts with anything else).
    // A plain scan: a pattern matcher that recurses per character overflows the stack on long remote texts.
    static std::string_view LeadingNumber(std::string_view text);

    constexpr SerializableTimeSpan() = default;
    constexpr SerializableTimeSpan(TimeUnit unit, float value) : unit(unit), value(value) {}
    explicit SerializableTimeSpan(TimeSpan span);

    static SerializableTimeSpan CreateFromTotalWeeks(float amount) { return {TimeUnit::Weeks, amount}; }
    static SerializableTimeSpan CreateFromTotalDays(float amount) { return {TimeUnit::Days, amount}; }
    static SerializableTimeSpan CreateFromTotalHours(float amount) { return {TimeUnit::Hours, amount}; }
    static SerializableTimeSpan CreateFromTotalMinutes(float amount) { return {TimeUnit::Minutes, amount}; }
    static SerializableTimeSpan CreateFromTotalSeconds(float amount) { return {TimeUnit::Seconds, amount}; }
    static SerializableTimeSpan CreateFromTotalMilliseconds(float amount) {
        return {TimeUnit::Milliseconds, amount};
    }

    TimeUnit Unit() const { return unit; }
    float Value() const { return value; }

    // Throws std::overflow_error beyond TimeSpan's range and std::invalid_argument for NaN.
    TimeSpan ToTimeSpan() const;
    float ToTotalSeconds() const;
    float ToTimeUnit(TimeUnit target) const;
    void ConvertTo(TimeUnit target);
    void ConvertToSeconds() { ConvertTo(TimeUnit::Seconds); }
    // The most readable unit: weeks from 7 days, days above 1 day, hours above 3 hours, minutes above
    // 3 minutes, seconds above 0.1 s, else milliseconds.
    void ConvertToProperTimeUnit();

    int CompareTo(const SerializableTimeSpan& other) const;
    int CompareTo(TimeSpan other) const;
    // Another span or a TimeSpan compares by duration; anything else, or nothing, is smaller (1).
    int CompareTo(const std::any& other) const;
    bool Equals(const std::any& other) const;
    int GetHashCode() const;

    friend bool operator==(const SerializableTimeSpan& a, const SerializableTimeSpan& b) {
        return a.CompareTo(b) == 0;
    }
    friend std::strong_ordering operator<=>(const SerializableTimeSpan& a, const SerializableTimeSpan& b) {
        return a.ToTimeSpan() <=> b.ToTimeSpan();
    }

    // The whole amount with thousands grouped, then the unit's name: "1,500Milliseconds".
    std::string ToString() const;

    // Throws FormatError for every bad text, including an amount no TimeSpan can hold. Linear in the
    // length of the text, whatever it holds.
    static SerializableTimeSpan Parse(std::string_view text);
    // False, with result = Zero, for every text Parse refuses.
    static bool TryParse(std::string_view text, SerializableTimeSpan& result);

    friend void to_json(nlohmann::json& json, const SerializableTimeSpan& span);
    friend void from_json(const nlohmann::json& json, SerializableTimeSpan& span);

private:
    TimeUnit unit = TimeUnit::Seconds;  // serialised
    float value = 0;                    // serialised: the amount in unit
};

inline constexpr SerializableTimeSpan SerializableTimeSpan::Zero{TimeUnit::Seconds, 0};
inline constexpr SerializableTimeSpan SerializableTimeSpan::OneYear{TimeUnit::Days,
                                                                    SerializableTimeSpan::DaysInYear};

const char* ToString(TimeUnit unit);

}  // namespace VirovIvevez
