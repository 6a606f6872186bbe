// ReengagementNotification: one notification of the re-engagement list as the remote value "reengagement"
// (or the settings asset's default JSON) writes it, and ReengagementRemoteConfig, the list. A notification
// fires a delay after the suspension, or at a time of day after that delay, possibly repeated; its fire
// times are worked out from the local clock whenever they are asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/TimeSpan.h"
#include "services/remoteconfig/RemoteConfigJson.h"
#include "services/user/LocalDateTime.h"

namespace VirovIvevez {

enum class NotificationType : int { Undefined = -1, Delayed = 0, Timed = 1 };

class ReengagementNotification {
public:
    static constexpr char RepeatSplitter = 'x';
    // A repeat without a count schedules this many copies, and a larger count is cut down to it: every
    // copy is a pending notification on the device.
    static constexpr int MaxRepeatCount = 100;
    static constexpr std::string_view DefaultBody = "Tap to play!";

    // JSON members, in order.
    std::string title;
    std::optional<std::string> body;  // required
    int badge = -1;
    std::string delay;   // a SerializableTimeSpan text
    std::string time;    // a time of day, "hh:mm[:ss]" (optionally "d." before it)
    std::string repeat;  // interval 'x' count: "1dx3"

    // title, or the body when there is no title.
    std::string Title() const;
    // The body under a title, else "Tap to play!".
    std::string Body() const;
    int Badge() const { return badge; }
    NotificationType Type() const { return type; }
    TimeSpan RepeatInterval() const { return repeatInterval; }
    int RepeatCount() const { return repeatCount; }

    // The first fire time from the local clock now: MinValue for an undefined notification.
    LocalDateTime Schedule() const;
    // The fire time of copy `copy` (0 is the first) counted from now; empty when it falls outside the
    // calendar (years 1 to 9999).
    std::optional<LocalDateTime> TriggerOf(int copy, LocalDateTime now) const;

    // Parses and checks the texts the first time; later calls answer the same. Each fault is one warning.
    bool Validate();
    // Validates, and the first fire time lies after now.
    bool IsValid();

    std::string ToString() const;

    friend void from_json(const nlohmann::json& json, ReengagementNotification& notification);

private:
    bool ValidateBody();
    bool ValidateSchedule();
    bool ValidateRepeat();
    bool ValidateRange();
    std::optional<LocalDateTime> ScheduleFrom(LocalDateTime now) const;

    TimeSpan delaySpan{};
    TimeSpan timeOfDay{};
    TimeSpan repeatInterval{};
    int repeatCount = 1;
    NotificationType type = NotificationType::Undefined;
    bool isValid = false;
    bool isValidated = false;
};

class ReengagementRemoteConfig : public RemoteConfigJson {
public:
    // Absent when the record has no array; an entry is absent where the array holds null (or an entry that
    // is not a notification at all).
    std::optional<std::vector<std::optional<ReengagementNotification>>> notifications;

    // The entries that are there and valid now, in order; the record keeps only those from then on.
    std::vector<ReengagementNotification> GetValidNotifications();

    std::string ToString() const;

    friend void from_json(const nlohmann::json& json, ReengagementRemoteConfig& config);
};

// The class library's standard time-span text: [-]d, or [-][d.]hh:mm[:ss[.fffffff]] (and d:hh:mm:ss[.f]),
// with white space around. Hours 0-23, minutes and seconds 0-59. Empty for anything else.
std::optional<TimeSpan> ParseStandardTimeSpan(std::string_view text);

}  // namespace VirovIvevez
