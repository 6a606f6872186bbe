/*
 * Turns local wall-clock moments into ticks and back, using the calendar arithmetic of date.h for
 * the days and plain division for the time of day. FromCivil is the checked way in from calendar
 * fields, used by both Parse and the system clock reading. Format and ToUnixSeconds go the other
 * way, splitting the ticks into a day number and a rest within the day. Now asks the installed
 * clock first and falls back to the system.
 */
#include "services/user/LocalDateTime.h"

#include <time.h>

#include <chrono>

#include <date/date.h>
#include <fmt/format.h>

#include "engine/core/HostState.h"

namespace VirovIvevez {
namespace {

// 0001-01-01 as a day count of the civil calendar that date.h counts from 1970-01-01.
constexpr date::days FirstDay = date::sys_days(date::year{1} / date::January / 1).time_since_epoch();
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
// An hour is 36,000,000,000 ticks, beyond 32 bits, so these constants also pull the products in
// FromCivil up to 64 bits.
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;

// Holds the clock in a function-local static, built at first use, so SetClock can be called during
// static initialisation too. An empty function means the system's time.
std::function<LocalDateTime()>& InstalledClock() {
    static std::function<LocalDateTime()> clock;
    // A clock set for a run is that host's: the next host reads the system's local time again.
    static const engine::ResetWithHost resetWithHost{[] { clock = nullptr; }};
    return clock;
}

LocalDateTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    // floor, unlike a plain duration_cast, rounds down before 1970 as well, so the fraction taken
    // below is never negative.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const time_t whole = static_cast<time_t>(seconds.count());
    tm local{};
    localtime_r(&whole, &local);
    // Sub-second part in ticks, from microseconds: system_clock's own unit differs between libraries.
    const auto fraction = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch - seconds).count();
    // tm counts years from 1900 and months from 0. A leap second, reported as 60, is folded into
    // 59 because FromCivil refuses it and the moment would drop to MinValue.
    auto moment =
        LocalDateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
    // One microsecond is 10 ticks: a fraction of 250,000 microseconds adds 2,500,000 ticks, a
    // quarter of a second.
    return LocalDateTime::FromTicks(moment.value_or(LocalDateTime::MinValue()).Ticks() + fraction * 10);
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                                      int second) {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // ok() knows the length of each month and the leap years, so 29 February passes for 2024 and
    // fails for 2023. It has to come before sys_days, whose result means nothing for a day that
    // does not exist.
    if (month < 1 || day < 1 || !ymd.ok()) return std::nullopt;
    // Both counts start at 1970, so their difference counts from year 1: 0001-01-01 gives 0 and
    // 0001-01-02 gives 1.
    const std::int64_t days = (date::sys_days(ymd).time_since_epoch() - FirstDay).count();
    return LocalDateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                         second * TicksPerSecond);
}

LocalDateTime LocalDateTime::Now() {
    const auto& clock = InstalledClock();
    return clock ? clock() : SystemNow();
}

void LocalDateTime::SetClock(std::function<LocalDateTime()> clock) { InstalledClock() = std::move(clock); }

std::string LocalDateTime::Format() const {
    const std::int64_t days = DayNumber();
    const std::int64_t inDay = ticks - days * TicksPerDay;
    const date::year_month_day ymd{date::sys_days(FirstDay + date::days(days))};
    // Each remainder strips the larger unit before the division: 08:30:05 leaves 30 minutes and 5
    // seconds after the hours, and then 5 seconds after the minutes. Anything below a second is
    // cut off, so Parse gives back the whole second.
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       inDay / TicksPerHour, inDay % TicksPerHour / TicksPerMinute,
                       inDay % TicksPerMinute / TicksPerSecond);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    if (text.size() != DateTimeFormat.size()) return std::nullopt;
    // Checking the digits up front rules out signs and spaces, and lets number subtract '0'
    // without a test of its own.
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    auto number = [text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    // "20240229083005" is cut into 2024, 2, 29, 8, 30 and 5. FromCivil then refuses impossible
    // fields, such as month 13.
    return FromCivil(number(0, 4), number(4, 2), number(6, 2), number(8, 2), number(10, 2), number(12, 2));
}

std::int64_t LocalDateTime::ToUnixSeconds() const {
    const std::int64_t days = DayNumber();
    const std::int64_t inDay = ticks - days * TicksPerDay;
    const date::year_month_day ymd{date::sys_days(FirstDay + date::days(days))};
    tm local{};
    local.tm_year = static_cast<int>(ymd.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    local.tm_hour = static_cast<int>(inDay / TicksPerHour);
    local.tm_min = static_cast<int>(inDay % TicksPerHour / TicksPerMinute);
    local.tm_sec = static_cast<int>(inDay % TicksPerMinute / TicksPerSecond);
    local.tm_isdst = -1;  // the zone's rule at that date decides
    // mktime reads the fields as local time and applies the zone's offset. In the hour that
    // repeats when clocks go back, the fields fit two moments and the C library picks one.
    return static_cast<std::int64_t>(mktime(&local));
}

}  // namespace VirovIvevez
