/*
 * Decodes the re-engagement list from JSON, checks its entries and works out when they fire.
 * Decoding stores only the raw texts and the badge; Validate() later parses the texts once into
 * spans, a type and a repeat count, and keeps its verdict. ScheduleFrom() and TriggerOf()
 * calculate from those parsed fields, so they mean something only after Validate(). Sums that
 * leave the calendar come back as empty optionals, not as wrapped times.
 */
#include "services/notification/ReengagementNotification.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/IOUtility.h"
#include "framework/SerializableTimeSpan.h"

namespace VirovIvevez {
namespace {

constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::int64_t MaxDays = 10'675'199;  // the longest span there is, in whole days

// The moment `span` after `moment`, when it stays inside the calendar.
std::optional<LocalDateTime> Add(LocalDateTime moment, std::int64_t span) {
    // The raw sum is checked for overflow before the calendar check, which could not recognise a
    // sum that had wrapped back into range.
    std::int64_t ticks = 0;
    if (__builtin_add_overflow(moment.Ticks(), span, &ticks)) return std::nullopt;
    if (ticks < 0 || ticks > LocalDateTime::MaxTicks) return std::nullopt;
    return LocalDateTime::FromTicks(ticks);
}

// Changes ASCII letters only, whatever the locale. ValidateRepeat() uses it so that "1DX3" reads
// like "1dx3".
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// A SerializableTimeSpan text as a span; empty when it does not parse.
std::optional<TimeSpan> ParseSpan(std::string_view text) {
    SerializableTimeSpan span;
    if (!SerializableTimeSpan::TryParse(text, span)) return std::nullopt;
    return span.ToTimeSpan();  // TryParse refuses every amount a span cannot hold
}

// Reads `field` as one of the member's JSON type; a member of another type is a fault of the whole entry.
template <typename T>
void Read(const nlohmann::json& json, const char* name, T& field) {
    // A missing or null member keeps the field's default, such as -1 for the badge. A string where
    // a number belongs makes get() throw, and the list's from_json catches that.
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    field = it->get<T>();
}

// A remote entry in a log line, cut short: the value may be any size.
std::string Excerpt(const nlohmann::json& json) {
    std::string text = json.dump();
    if (text.size() > 120) text = text.substr(0, 120) + "...";
    return text;
}

}  // namespace

// Splits the text into digit runs and the separators between them, then lets the separator pattern
// say what the runs mean. "1.02:03:04.5" gives the runs 1, 2, 3, 4, 5 and the pattern ".::."; the
// last dot marks a fraction, and the remaining ".::" reads as days, hours, minutes and seconds.
std::optional<TimeSpan> ParseStandardTimeSpan(std::string_view text) {
    text = IOUtility::Trim(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Runs of digits and the separators between them.
    struct Field {
        std::int64_t value = 0;
        int digits = 0;
    };
    std::vector<Field> fields;
    std::string separators;
    std::size_t at = 0;
    while (true) {
        Field field;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Ten digits always fit in 64 bits, so the value cannot overflow before the range
            // check below.
            if (++field.digits > 10) return std::nullopt;  // no field of a span is that long
            field.value = field.value * 10 + (text[at] - '0');
            ++at;
        }
        // Refuses empty text, a trailing separator as in "12:" and two separators in a row.
        if (field.digits == 0) return std::nullopt;
        fields.push_back(field);
        if (at == text.size()) break;
        if (text[at] != ':' && text[at] != '.') return std::nullopt;
        separators += text[at++];
        // The longest form has five fields, days to fraction, so scanning further is pointless.
        if (fields.size() > 5) return std::nullopt;
    }

    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    int fractionDigits = 0;
    // Fills the targets in field order. Each pattern below names one target more than it has
    // separators, which is exactly the number of fields left.
    auto take = [&](std::initializer_list<std::int64_t*> targets) {
        std::size_t i = 0;
        for (auto* target : targets) *target = fields[i++].value;
    };
    // A dot is a fraction only as the third separator or later; in "1.02:03" it comes first and
    // closes the days.
    const bool hasFraction = separators.size() >= 3 && separators.back() == '.';
    if (hasFraction) {
        fraction = fields.back().value;
        fractionDigits = fields.back().digits;
        if (fractionDigits > 7) return std::nullopt;
        fields.pop_back();
        separators.pop_back();
    }
    // A bare number is days: "7" is a week, not seven hours.
    if (separators.empty()) {
        take({&days});
    } else if (separators == ":") {
        take({&hours, &minutes});
    } else if (separators == "::") {
        take({&hours, &minutes, &seconds});
    } else if (separators == ".:") {
        take({&days, &hours, &minutes});
    } else if (separators == ".::" || separators == ":::") {
        take({&days, &hours, &minutes, &seconds});
    } else {
        return std::nullopt;
    }
    // A fraction follows seconds only.
    if (hasFraction && separators != "::" && separators != ".::" && separators != ":::") return std::nullopt;
    // No lower bounds are needed, as the sign was taken off before the digits were read. "24:00"
    // is refused, while "1.00:00" passes.
    if (days > MaxDays || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // Pads the fraction to seven digits, which makes it a count of ticks: ".5" becomes 5,000,000.
    for (int i = fractionDigits; i < 7; ++i) fraction *= 10;
    const std::int64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                               seconds * TicksPerSecond + fraction;
    // The sign covers the whole sum: "-1.12:00" is minus 36 hours.
    return TimeSpan(negative ? -ticks : ticks);
}

// Without a title the body moves up into its place, and Body() fills the gap with the default
// text.
std::string ReengagementNotification::Title() const { return title.empty() ? body.value_or("") : title; }

std::string ReengagementNotification::Body() const {
    return title.empty() ? std::string(DefaultBody) : body.value_or("");
}

std::optional<LocalDateTime> ReengagementNotification::ScheduleFrom(LocalDateTime now) const {
    switch (type) {
        case NotificationType::Delayed: return Add(now, delaySpan.count());
        case NotificationType::Timed: {
            const auto delayed = Add(now, delaySpan.count());
            if (!delayed) return std::nullopt;
            // The time of day counts from the start of the delayed date, so it can come sooner
            // than the full delay. At 21:00 on the 10th, a one-day delay with "18:00" gives 18:00
            // on the 11th, 21 hours ahead.
            auto at = Add(delayed->Date(), timeOfDay.count());
            // With no delay, "18:00" asked for at 21:00 has already passed today and moves to
            // tomorrow.
            if (at && *at < now) at = Add(*at, TicksPerDay);
            return at;
        }
        case NotificationType::Undefined: break;
    }
    return LocalDateTime::MinValue();
}

// A first fire time outside the calendar also comes back as MinValue here; TriggerOf() tells that
// case apart by returning empty.
LocalDateTime ReengagementNotification::Schedule() const {
    return ScheduleFrom(LocalDateTime::Now()).value_or(LocalDateTime::MinValue());
}

// Copies are spaced evenly from the first: with "1dx3", copy 2 fires two days after copy 0.
std::optional<LocalDateTime> ReengagementNotification::TriggerOf(int copy, LocalDateTime now) const {
    const auto first = ScheduleFrom(now);
    if (!first) return std::nullopt;
    std::int64_t offset = 0;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(copy), repeatInterval.count(), &offset))
        return std::nullopt;
    return Add(*first, offset);
}

bool ReengagementNotification::Validate() {
    if (isValidated) return isValid;
    isValidated = true;
    // The order matters: ValidateRange() calculates with the spans, type and count that the
    // earlier steps set, and the chain stops at the first failure. Texts changed after this are
    // not parsed again.
    isValid = ValidateBody() && ValidateSchedule() && ValidateRepeat() && ValidateRange();
    return isValid;
}

bool ReengagementNotification::IsValid() {
    if (!Validate()) return false;
    const auto now = LocalDateTime::Now();
    const auto first = ScheduleFrom(now);
    // Unlike the stored verdict, this is checked against the clock on every call. An entry with
    // neither delay nor time falls due exactly now and is turned down.
    return first && *first > now;
}

bool ReengagementNotification::ValidateBody() {
    if (!body) return false;
    // The trimmed text is written back, so Title(), Body() and ToString() show it that way.
    body = std::string(IOUtility::Trim(*body));
    return !body->empty();
}

bool ReengagementNotification::ValidateSchedule() {
    // An empty delay is allowed and leaves the span at zero.
    if (!delay.empty()) {
        const auto parsed = ParseSpan(delay);
        if (!parsed || parsed->count() < 0) {
            engine::Log::Warning("Fail to parse delay for {}", delay);
            return false;
        }
        delaySpan = *parsed;
    }
    if (time.empty()) {
        type = NotificationType::Delayed;
        return true;
    }
    const auto parsed = ParseStandardTimeSpan(time);
    if (!parsed) {
        engine::Log::Warning("Fail to parse time for {}", time);
        type = NotificationType::Undefined;
        return false;
    }
    // A day part counts on top of the delayed date: "1.08:00" means 08:00 on the following day.
    timeOfDay = *parsed;
    type = NotificationType::Timed;
    return true;
}

bool ReengagementNotification::ValidateRepeat() {
    if (repeat.empty()) {
        repeatCount = 1;
        return true;
    }
    const std::string lower = Lower(repeat);
    const auto split = lower.find(RepeatSplitter);
    // Without a splitter, find() gives npos and substr() then takes the whole text as the
    // interval.
    const auto interval = ParseSpan(std::string_view(lower).substr(0, split));
    // A zero interval is refused too, as it would put all the copies at the same moment.
    if (!interval || interval->count() <= 0) {
        engine::Log::Warning("Fail to parse repeat interval for {}", repeat);
        return false;
    }
    repeatInterval = *interval;
    if (split == std::string::npos) {
        repeatCount = MaxRepeatCount;
        engine::Log::Warning("Repeat Count {0}(MaxRepeatCount) is not recomended", MaxRepeatCount);
        return true;
    }
    // Only the piece after the first splitter counts, as a split would take it.
    std::string_view countText = std::string_view(lower).substr(split + 1);
    // "1dx3x5" therefore counts as three copies.
    countText = countText.substr(0, countText.find(RepeatSplitter));
    // Text that is no number becomes 0 and is refused just below.
    const int count = IOUtility::ParseInt(countText).value_or(0);
    if (count <= 0) {
        engine::Log::Warning("The repeat count[{0}] is invalid", count);
        return false;
    }
    if (count > MaxRepeatCount) {
        engine::Log::Warning("The repeat count[{0}] is above MaxRepeatCount; {1} copies are scheduled", count,
                             MaxRepeatCount);
    }
    repeatCount = std::min(count, MaxRepeatCount);
    return true;
}

// Spans that parse but reach past the calendar from today would wrap the fire times: refused here, once,
// rather than scheduled at a nonsense moment.
bool ReengagementNotification::ValidateRange() {
    const auto now = LocalDateTime::Now();
    if (!ScheduleFrom(now)) {
        engine::Log::Warning("The delay of {} is out of range: the notification is dropped", ToString());
        return false;
    }
    // The interval is never negative here, so the last copy is the furthest; if it fits the
    // calendar, the earlier ones do too.
    if (!TriggerOf(repeatCount - 1, now)) {
        engine::Log::Warning("The repeat of {} is out of range: the notification is dropped", ToString());
        return false;
    }
    return true;
}

// Shows the texts as written, not the parsed spans. The repeat is left out when it comes to a
// single copy, even if "1dx1" was given.
std::string ReengagementNotification::ToString() const {
    const std::string shownBody = body.value_or("");
    switch (type) {
        case NotificationType::Timed:
            if (repeatCount == 1)
                return fmt::format("[Reengagement: Timed({0}+{1}) - {2}]", delay, time, shownBody);
            return fmt::format("[Reengagement: Timed({0}+{1} {2}) - {3}]", delay, time, repeat, shownBody);
        case NotificationType::Delayed:
            if (repeatCount == 1) return fmt::format("[Reengagement: Delayed({0}) - {1}]", delay, shownBody);
            return fmt::format("[Reengagement: Delayed({0} {1}) - {2}]", delay, repeat, shownBody);
        case NotificationType::Undefined: break;
    }
    return "[Reengagement: Undefined]";
}

// Expects a fresh object, because the stored verdict is not reset here. A missing or null body
// stays empty, and ValidateBody() refuses it later.
void from_json(const nlohmann::json& json, ReengagementNotification& notification) {
    Read(json, "title", notification.title);
    if (json.contains("body") && !json.at("body").is_null())
        notification.body = json.at("body").get<std::string>();
    Read(json, "badge", notification.badge);
    Read(json, "delay", notification.delay);
    Read(json, "time", notification.time);
    Read(json, "repeat", notification.repeat);
}

std::vector<ReengagementNotification> ReengagementRemoteConfig::GetValidNotifications() {
    std::vector<ReengagementNotification> valid;
    if (!notifications) return valid;
    // Taken by reference so that the parsed fields stay with the entry; the copy pushed below
    // carries them along.
    for (auto& entry : *notifications) {
        if (entry && entry->IsValid()) valid.push_back(*entry);
    }
    // Later calls look only at these survivors, so an entry dropped because its time had passed
    // does not return.
    notifications.emplace(valid.begin(), valid.end());
    return valid;
}

std::string ReengagementRemoteConfig::ToString() const {
    std::string text = "ReengagementNotifications: ";
    if (!notifications) return text;
    for (const auto& entry : *notifications) {
        if (entry) text += fmt::format("\n  {0}", entry->ToString());
    }
    return text;
}

void from_json(const nlohmann::json& json, ReengagementRemoteConfig& config) {
    config.notifications.reset();
    // A value that is not an object takes the end iterator and leaves the list absent, while an
    // empty array gives a list that is present but empty.
    const auto it = json.is_object() ? json.find("notifications") : json.end();
    if (it == json.end() || !it->is_array()) return;
    config.notifications.emplace();
    for (const auto& entry : *it) {
        std::optional<ReengagementNotification> notification;
        if (entry.is_object()) {
            try {
                notification = entry.get<ReengagementNotification>();
            } catch (const std::exception& error) {
                // One bad entry costs that entry, not the list.
                engine::Log::Warning("ReengagementRemoteConfig: a notification is dropped: {} ({})",
                                     error.what(), Excerpt(entry));
            }
        } else if (!entry.is_null()) {
            engine::Log::Warning("ReengagementRemoteConfig: a notification is dropped: not an object ({})",
                                 Excerpt(entry));
        }
        // Null and dropped entries are pushed as empty optionals, so positions still match the
        // JSON array until GetValidNotifications() compacts the list.
        config.notifications->push_back(std::move(notification));
    }
}

}  // namespace VirovIvevez
