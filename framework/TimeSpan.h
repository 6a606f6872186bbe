// TimeSpan: a duration in ticks of 100 ns, the unit the framework's records and intervals count in.
#pragma once

#include <chrono>
#include <cstdint>

namespace VirovIvevez {

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// One tick is 100 ns, so 10'000 of them make a millisecond; the two constants below follow from
// that.
inline constexpr std::int64_t TicksPerMillisecond = 10'000;
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerDay = 864'000'000'000;

// Both operands become double before the division, so fractions survive: 1'296'000'000'000 ticks
// give 1.5.
inline double TotalDays(TimeSpan span) {
    return static_cast<double>(span.count()) / static_cast<double>(TicksPerDay);
}
// The divisor is 3'600 seconds of 10'000'000 ticks. The result is the whole span in hours, not a
// clock field.
inline double TotalHours(TimeSpan span) { return static_cast<double>(span.count()) / 36'000'000'000.0; }
inline double TotalMinutes(TimeSpan span) { return static_cast<double>(span.count()) / 600'000'000.0; }
inline double TotalSeconds(TimeSpan span) {
    return static_cast<double>(span.count()) / static_cast<double>(TicksPerSecond);
}
inline double TotalMilliseconds(TimeSpan span) {
    return static_cast<double>(span.count()) / static_cast<double>(TicksPerMillisecond);
}

}  // namespace VirovIvevez
