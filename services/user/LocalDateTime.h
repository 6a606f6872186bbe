// LocalDateTime: a moment of the local wall clock counted as the framework's records count it, in 100 ns
// ticks from 0001-01-01 00:00:00, and its record text "yyyyMMddHHmmss". The int64 tick count spans years 1 to
// 9999 without overflow (std::chrono's nanosecond clocks do not reach back that far).
//
// Now() reads the clock that SetClock installed (the system's local time by default), so tests can play
// several days in a row.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/TimeSpan.h"

namespace VirovIvevez {

class LocalDateTime {
public:
    static constexpr std::string_view DateTimeFormat = "yyyyMMddHHmmss";
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr LocalDateTime() = default;
    static constexpr LocalDateTime FromTicks(std::int64_t ticks) { return LocalDateTime(ticks); }
    static constexpr LocalDateTime MinValue() { return LocalDateTime(0); }
    // Empty when a field is out of its calendar range.
    static std::optional<LocalDateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                                  int second = 0);

    // The installed clock's current local time.
    static LocalDateTime Now();
    // Replaces the clock until the end of the host (or the next call); an empty function restores the
    // system's local time.
    static void SetClock(std::function<LocalDateTime()> clock);

    std::int64_t Ticks() const { return ticks; }
    // Midnight of the same day.
    LocalDateTime Date() const { return LocalDateTime(ticks - ticks % TicksPerDay); }
    // Whole days from year 1.
    std::int64_t DayNumber() const { return ticks / TicksPerDay; }

    // "yyyyMMddHHmmss", fourteen digits.
    std::string Format() const;
    // Exactly fourteen digits naming a real calendar moment; anything else is empty.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    // Whole seconds since the Unix epoch (UTC) of this local wall-clock moment, with the local time zone's
    // offset at that moment.
    std::int64_t ToUnixSeconds() const;

    LocalDateTime operator+(TimeSpan span) const { return LocalDateTime(ticks + span.count()); }
    TimeSpan operator-(LocalDateTime other) const { return TimeSpan(ticks - other.ticks); }
    auto operator<=>(const LocalDateTime&) const = default;

private:
    explicit constexpr LocalDateTime(std::int64_t ticks) : ticks(ticks) {}
    std::int64_t ticks = 0;
};

}  // namespace VirovIvevez
