// One re-engagement notification: what its texts say, when it fires, and which texts are refused.
#include "services/notification/ReengagementNotification.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/user/LocalDateTime.h"
#include "support/World.h"

namespace {

using VirovIvevez::LocalDateTime;
using VirovIvevez::NotificationType;
using VirovIvevez::ReengagementNotification;
using VirovIvevez::ReengagementRemoteConfig;
using VirovIvevez::TimeSpan;
using namespace std::chrono_literals;

// Dereferences the result of FromCivil without checking it, so callers must pass a date and time
// that exist. There are no seconds here; a test that needs them adds a TimeSpan.
LocalDateTime At(int year, int month, int day, int hour, int minute = 0) {
    return *LocalDateTime::FromCivil(year, month, day, hour, minute);
}

class ReengagementNotificationTest : public ::testing::Test {
protected:
    ReengagementNotificationTest() {
        // The lambda reads `now` at each call instead of copying it, so a test moves the clock
        // just by assigning to `now`.
        LocalDateTime::SetClock([this] { return now; });
    }

    // Goes through the library's get<>(), so the type's own JSON conversion is what the tests
    // exercise. Text that is not JSON at all would throw here, before any validation.
    static ReengagementNotification Parse(const std::string& json) {
        return nlohmann::json::parse(json).get<ReengagementNotification>();
    }

    // Declared before `world` because members are destroyed in reverse order: the clock lambda
    // reads this field, so it must still exist while `world` ends.
    LocalDateTime now = At(2026, 12, 30, 21);
    engine::LogCapture log;
    engine::testing::World world;  // its end takes the clock back
};

TEST_F(ReengagementNotificationTest, ValidationOfEachText) {
    // Type and count are expected for refused texts too, and they show how far reading got. A bad
    // delay or time leaves Undefined, while a bad repeat keeps Delayed. "2 hours x 5 x 9" counts
    // 5, so what follows the first count is ignored; a repeat without a count gets the maximum of
    // 100.
    struct Case {
        const char* json;
        bool valid;
        NotificationType type;
        int count;
        const char* warning;  // the one line logged, or nullptr
    } cases[] = {
        {R"({"body": "b", "delay": "1d"})", true, NotificationType::Delayed, 1, nullptr},
        {R"({"body": "  b  ", "delay": "30 min", "repeat": "1dX3"})", true, NotificationType::Delayed, 3,
         nullptr},
        {R"({"body": "b", "delay": "1d", "repeat": "2 hours x 5 x 9"})", true, NotificationType::Delayed, 5,
         nullptr},
        {R"({"body": "b", "time": "19:00"})", true, NotificationType::Timed, 1, nullptr},
        {R"({"body": "b", "delay": "1d", "repeat": "1d"})", true, NotificationType::Delayed, 100,
         "Repeat Count 100(MaxRepeatCount) is not recomended"},
        {R"({"body": "b", "delay": "1d", "repeat": "1d x 250"})", true, NotificationType::Delayed, 100,
         "The repeat count[250] is above MaxRepeatCount; 100 copies are scheduled"},
        {R"({"delay": "1d"})", false, NotificationType::Undefined, 1, nullptr},
        {R"({"body": "   ", "delay": "1d"})", false, NotificationType::Undefined, 1, nullptr},
        {R"({"body": "b", "delay": "3 dayz"})", false, NotificationType::Undefined, 1,
         "Fail to parse delay for 3 dayz"},
        {R"({"body": "b", "delay": "-1d"})", false, NotificationType::Undefined, 1,
         "Fail to parse delay for -1d"},
        {R"({"body": "b", "time": "25:00"})", false, NotificationType::Undefined, 1,
         "Fail to parse time for 25:00"},
        {R"({"body": "b", "delay": "1d", "repeat": "0d x 3"})", false, NotificationType::Delayed, 1,
         "Fail to parse repeat interval for 0d x 3"},
        {R"({"body": "b", "delay": "1d", "repeat": "1d x three"})", false, NotificationType::Delayed, 1,
         "The repeat count[0] is invalid"},
        {R"({"body": "b", "delay": "1d", "repeat": "1d x -2"})", false, NotificationType::Delayed, 1,
         "The repeat count[-2] is invalid"},
        {R"({"body": "b"})", false, NotificationType::Delayed, 1, nullptr},  // fires at once: never
        // Spans that parse but reach past the calendar: refused rather than wrapped.
        {R"({"body": "b", "delay": "10675199 days"})", false, NotificationType::Delayed, 1,
         "The delay of [Reengagement: Delayed(10675199 days) - b] is out of range: the notification is "
         "dropped"},
        {R"({"body": "b", "delay": "1d", "repeat": "1000000 days x 100"})", false, NotificationType::Delayed,
         100,
         "The repeat of [Reengagement: Delayed(1d 1000000 days x 100) - b] is out of range: the notification "
         "is "
         "dropped"},
        {R"({"body": "b", "delay": "10675199 days", "time": "12:00"})", false, NotificationType::Timed, 1,
         "The delay of [Reengagement: Timed(10675199 days+12:00) - b] is out of range: the notification is "
         "dropped"},
    };
    for (const auto& c : cases) {
        // One capture serves the whole loop, so without this the exact line counts below would
        // include the lines of earlier cases.
        log.Clear();
        auto notification = Parse(c.json);
        EXPECT_EQ(notification.IsValid(), c.valid) << c.json;
        EXPECT_EQ(notification.IsValid(), c.valid) << c.json;  // cached: no second warning
        EXPECT_EQ(notification.Type(), c.type) << c.json;
        EXPECT_EQ(notification.RepeatCount(), c.count) << c.json;
        if (c.warning) {
            // ASSERT, not EXPECT, because the next line indexes the first entry. Demanding exactly
            // one line also catches a warning repeated by the second IsValid call.
            ASSERT_EQ(log.Entries().size(), 1u) << c.json;
            EXPECT_EQ(log.Entries()[0].message, c.warning) << c.json;
        } else {
            EXPECT_EQ(log.Entries().size(), 0u) << c.json;
        }
    }
}

TEST_F(ReengagementNotificationTest, FireTimesFollowTheLocalClock) {
    // The clock stands at 30 December 21:00, so the first firing is one day on, 31 December 21:00.
    // Each repeat adds another day to that, which carries the results over the year's end.
    auto daily = Parse(R"({"body": "b", "delay": "1 day", "repeat": "1 day x 3"})");
    ASSERT_TRUE(daily.IsValid());
    EXPECT_EQ(daily.Schedule(), At(2026, 12, 31, 21));
    // The index counts repeats after the first firing: now + 1 day delay + 1 x 1 day gives 1
    // January, and index 2 gives 2 January.
    EXPECT_EQ(daily.TriggerOf(1, now), At(2027, 1, 1, 21));
    EXPECT_EQ(daily.TriggerOf(2, now), At(2027, 1, 2, 21));
    EXPECT_EQ(daily.RepeatInterval(), TimeSpan(24h));

    auto timed = Parse(R"({"body": "b", "time": "19:00"})");
    // Moves the clock past 19:00 before the first Schedule call. The same object is asked again at
    // 18:00 below and must answer differently, so Schedule has to follow the clock and not keep
    // its first answer.
    now = At(2026, 12, 30, 20);
    ASSERT_TRUE(timed.IsValid());
    EXPECT_EQ(timed.Schedule(), At(2026, 12, 31, 19));  // already past today: tomorrow
    now = At(2026, 12, 30, 18);
    EXPECT_EQ(timed.Schedule(), At(2026, 12, 30, 19));

    // A delay first, then the time of day on the day it leads to.
    auto later = Parse(R"({"body": "b", "delay": "2d", "time": "08:30:15.5"})");
    ASSERT_TRUE(later.IsValid());
    // The clock is still at 30 December 18:00. Two days lead to 1 January, where 08:30:15.5
    // replaces the 18:00. At takes no seconds, so the 15.5 s are added as 155,000,000 ticks of 100
    // ns.
    EXPECT_EQ(later.Schedule(), At(2027, 1, 1, 8, 30) + TimeSpan(155'000'000));
}

TEST_F(ReengagementNotificationTest, TitleBodyAndTextForms) {
    // A text without a title shows its body as the title and a stock line as the body. ToString
    // still prints the body from the JSON, and spells delay, time and repeat as they were written;
    // a time without a delay keeps the leading plus sign.
    struct Case {
        const char* json;
        const char* title;
        const char* body;
        const char* text;
    } cases[] = {
        {R"({"body": "Come back", "delay": "1d"})", "Come back", "Tap to play!",
         "[Reengagement: Delayed(1d) - Come back]"},
        {R"({"title": "T", "body": "B", "delay": "1d", "repeat": "1dx2"})", "T", "B",
         "[Reengagement: Delayed(1d 1dx2) - B]"},
        {R"({"body": "B", "delay": "1d", "time": "19:00"})", "B", "Tap to play!",
         "[Reengagement: Timed(1d+19:00) - B]"},
        {R"({"body": "B", "time": "19:00", "repeat": "1w x 4"})", "B", "Tap to play!",
         "[Reengagement: Timed(+19:00 1w x 4) - B]"},
        {R"({"body": "B", "time": "7pm"})", "B", "Tap to play!", "[Reengagement: Undefined]"},
    };
    for (const auto& c : cases) {
        auto notification = Parse(c.json);
        // The result is not checked, since "7pm" is refused: its title and body must still read as
        // usual, and only its text form shrinks to Undefined.
        notification.Validate();
        EXPECT_EQ(notification.Title(), c.title) << c.json;
        EXPECT_EQ(notification.Body(), c.body) << c.json;
        EXPECT_EQ(notification.ToString(), c.text) << c.json;
    }
    // A missing badge reads as -1, which keeps it apart from a badge of 0.
    EXPECT_EQ(Parse(R"({"body": "b"})").Badge(), -1);
    EXPECT_EQ(Parse(R"({"body": "b", "badge": 4})").Badge(), 4);
}

TEST(ReengagementRemoteConfig, KeepsTheValidEntriesAndDropsBadOnes) {
    // This test has no fixture, so it sets its own clock. The lambda captures nothing and always
    // gives the same moment.
    LocalDateTime::SetClock([] { return At(2026, 12, 30, 21); });
    engine::testing::World world;  // its end takes the clock back
    engine::LogCapture log;
    // Six entries, two of which survive. The null goes without a warning, the numeric body and the
    // bare string give one each, and the last entry converts but has no body, so it is left out as
    // invalid without adding to the count.
    auto config = nlohmann::json::parse(R"({"notifications": [
        {"body": "one", "delay": "1d"}, null, {"body": 5, "delay": "1d"}, "text", {"body": "two", "delay": "2d"},
        {"delay": "1d"}]})")
                      .get<ReengagementRemoteConfig>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "a notification is dropped"),
              2);  // the number and the text
    const auto valid = config.GetValidNotifications();
    ASSERT_EQ(valid.size(), 2u);
    EXPECT_EQ(valid[1].Title(), "two");
    EXPECT_EQ(config.ToString(),
              "ReengagementNotifications: \n  [Reengagement: Delayed(1d) - one]\n  [Reengagement: "
              "Delayed(2d) - two]");
    // No list, a list of the wrong type, and a document that is not an object: each must leave
    // `notifications` unset without throwing, and GetValidNotifications must cope with that.
    for (const char* json : {R"({})", R"({"notifications": 3})", R"([1, 2])"}) {
        auto empty = nlohmann::json::parse(json).get<ReengagementRemoteConfig>();
        EXPECT_FALSE(empty.notifications) << json;
        EXPECT_TRUE(empty.GetValidNotifications().empty()) << json;
    }
}

TEST(ParseStandardTimeSpan, ReadsTheClassLibraryForm) {
    struct Case {
        const char* text;
        // An empty optional means refused, which differs from a zero span such as "0:0". A lone
        // number counts days, so "12" is 12 x 24 = 288 h, and "1.02:00" is 24 + 2 = 26 h. Hours
        // stop at 23 and minutes and seconds at 59. A fraction needs seconds before it and has at
        // most seven digits, the last worth one tick.
        std::optional<TimeSpan> expected;
    } cases[] = {
        {"19:00", 19h},
        {" 07:05 ", 7h + 5min},
        {"19:00:30", 19h + 30s},
        {"19:00:30.25", 19h + 30s + 250ms},
        {"1.02:00", 26h},
        {"1.02:00:05.0000001", 26h + 5s + TimeSpan(1)},
        {"1:02:00:05", 26h + 5s},
        {"3", 72h},
        {"-01:30", -(1h + 30min)},
        {"0:0", 0h},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"12:00:60", std::nullopt},
        {"12", 288h},
        {"1.5", std::nullopt},
        {"12:", std::nullopt},
        {":30", std::nullopt},
        {"1.02:00.5", std::nullopt},  // a fraction after minutes
        {"12:00:00.12345678", std::nullopt},
        {"7pm", std::nullopt},
        {"", std::nullopt},
        {"10675200", std::nullopt},
        {"99999999999:00", std::nullopt},
        {"1:2:3:4:5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VirovIvevez::ParseStandardTimeSpan(c.text), c.expected) << c.text;
}

}  // namespace
