/*
 * Checks the saved player record from the outside: the login-day, game, score, extension-value and
 * coin counts, the exact text written to the store, and what comes back from it at the next start.
 * Every fixture test works on a fresh store with a settable clock and a fixed time zone. A start
 * tears down the running managers and loads them again from the store, so a value read after a
 * second start must have been saved. Analytics reports and warnings are read from the captured
 * log, which tests drain or clear first when they compare exact events or counts. The expected
 * stored text comes from a separate cipher oracle.
 */
#include "services/user/UserDataManager.h"

#include <stdlib.h>
#include <time.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "services/analytics/AnalyticsServices.h"
#include "tests/services/user/UserFixture.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using user_testing::At;
using VirovIvevez::AnalyticsServices;
using VirovIvevez::BestIs;
using VirovIvevez::ConversionValueType;
using VirovIvevez::ConversionValueTypeConverter;
using VirovIvevez::ExtensionValue;
using VirovIvevez::LocalDateTime;
using VirovIvevez::UserDataManager;

// Local time is fixed for these tests to a zone without summer time, nine hours ahead of UTC.
class FixedZone {
public:
    // Keeps the caller's zone so the destructor can put it back; the setting is process-wide and
    // would otherwise leak into tests that run later.
    FixedZone() {
        if (const char* old = getenv("TZ")) previous = old;
        // In a POSIX zone string the offset is what must be added to local time to reach UTC, so
        // minus nine means nine hours ahead. With no summer-time part, the offset is the same on
        // every date used here.
        setenv("TZ", "JST-9", 1);
        // The C library reads the variable into its own zone state here; changing the environment
        // alone need not affect later conversions.
        tzset();
    }
    ~FixedZone() {
        if (previous.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", previous.c_str(), 1);
        }
        tzset();
    }

private:
    // Empty stands for "there was nothing to restore", in which case the destructor removes the
    // variable.
    std::string previous;
};

class UserDataManagerTest : public user_testing::UserTest {
protected:
    // A start of the application: the manager comes up afresh from the saved record, then logs in.
    bool Start() {
        // The old manager ends with its run, so references taken from it, such as a coin, must not
        // be used after this call. Fetch them again through Manager().
        Restart();
        return UserDataManager::Instance().Login();
    }
    // Resolves the instance at each call instead of holding a reference, so it stays valid across
    // restarts. It does not log in: a test that needs a counted login calls Start().
    UserDataManager& Manager() { return UserDataManager::Instance(); }
    // Built after the base fixture and before the test body, so the zone is in force for
    // everything a body does, and it is restored before the base members are destroyed.
    FixedZone zone;
};

// The text form is fourteen digits, year to second, padded with zeros. Equal widths matter because
// the record stores dates in this form and other tests compare them as plain strings.
TEST(LocalDateTimeText, FormatsAndParsesBackToYearOne) {
    EXPECT_EQ(LocalDateTime::MinValue().Format(), "00010101000000");
    EXPECT_EQ(At(2024, 2, 29, 23, 59, 58).Format(), "20240229235958");
    EXPECT_EQ(LocalDateTime::Parse("20240229235958"), At(2024, 2, 29, 23, 59, 58));
    // .NET's tick count of 2000-01-01: 630822816000000000.
    EXPECT_EQ(At(2000, 1, 1, 0).Ticks(), 630822816000000000);
    EXPECT_EQ(LocalDateTime::Parse("99991231235959")->Format(), "99991231235959");
    // One text for each way to fail: empty, one digit short, one too long, 29 February in a common
    // year, month 13, hour 24, year 0, separators within the right length, and a letter as the
    // last character.
    for (const char* bad : {"", "2024022923595", "202402292359580", "20230229000000", "20241301000000",
                            "20240101240000", "00000101000000", "2024-2-29 0000", "2024022923595x"}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
    }
}

// A new login depends on the calendar date, not on elapsed hours: 23:59:59 followed by 00:00:00 is
// a new day after one second. The next date extends the run of days, while a skipped date resets
// it to 1 and still adds to the total.
TEST_F(UserDataManagerTest, LoginCountsCalendarDaysWithTheInjectedClock) {
    struct Day {
        LocalDateTime at;
        bool newLogin;
        int total;
        int continuous;
        const char* what;
    } days[] = {
        {At(2026, 3, 14, 9, 30, 5), true, 1, 1, "first start"},
        {At(2026, 3, 14, 23, 59, 59), false, 1, 1, "same day, later"},
        {At(2026, 3, 15, 0, 0, 0), true, 2, 2, "next day, just after midnight"},
        {At(2026, 3, 16, 22, 0, 0), true, 3, 3, "the day after"},
        {At(2026, 3, 18, 8, 0, 0), true, 4, 1, "a day skipped"},
        {At(2026, 3, 17, 8, 0, 0), false, 4, 1, "clock set back a day"},
        {At(2026, 3, 18, 7, 0, 0), true, 5, 2, "the next day after the set-back one"},
    };
    // The rows build on each other, since each start reads the record the previous row saved.
    // Reordering or removing a row changes the expected numbers after it.
    for (const auto& day : days) {
        now = day.at;
        EXPECT_EQ(Start(), day.newLogin) << day.what;
        EXPECT_EQ(Manager().GetTotalLoginDays(), day.total) << day.what;
        EXPECT_EQ(Manager().GetContinuousLoginDays(), day.continuous) << day.what;
        // The last login is overwritten even when the clock went back. That is why the final row
        // counts: the 17th was stored, so the 18th at 07:00 is the next date, giving total 5 and a
        // run of 2 although the 18th had been counted before.
        EXPECT_EQ(Manager().Data().lastLongDateString, day.at.Format()) << day.what;
        EXPECT_EQ(Manager().Data().firstLongDateString, "20260314093005") << day.what;
    }
}

TEST_F(UserDataManagerTest, FirstStartStampsTheFirstLoginAndInstallOnce) {
    // No Start() comes before this, so the stamps checked here come from bringing the manager up
    // and not from Login().
    EXPECT_FALSE(Manager().IsFirstLogin()) << "Init stamped it";
    EXPECT_EQ(Manager().Data().firstLongDateString, "20260314093005");
    EXPECT_EQ(Manager().Data().FirstInstallVersion, engine::Application::version());
    // 09:30:05 at UTC+9 is 00:30:05 UTC.
    EXPECT_EQ(Manager().Data().FirstInstallTime, "1773448205");
    EXPECT_EQ(AnalyticsServices::Instance().FirstInstallVersionProperty(), engine::Application::version());
    EXPECT_EQ(AnalyticsServices::Instance().FirstInstallTimeProperty(), "1773448205");

    now = At(2026, 4, 1);
    Start();
    EXPECT_EQ(Manager().Data().firstLongDateString, "20260314093005");
    EXPECT_EQ(Manager().Data().FirstInstallTime, "1773448205");
    EXPECT_EQ(AnalyticsServices::Instance().FirstInstallTimeProperty(), "1773448205")
        << "passed at every start";
    // From 14 March 09:30:05 to 1 April 12:00:00 is 18 days, 2 hours, 29 minutes and 55 seconds,
    // written as 2.5 hours less 5 seconds. The tolerance absorbs floating-point rounding.
    EXPECT_NEAR(VirovIvevez::TotalDays(Manager().GetTimeSpanFromInstall()), 18.0 + 2.5 / 24 - 5.0 / 86400,
                1e-9);
}

// The totals trace to the calls: 2 cleared games, 1 uncleared game and 1 more from RegisterScore
// give 4 games with 2 cleared. Earning 40 coins and spending 15 leaves 25, while the accumulation
// stays at 40.
TEST_F(UserDataManagerTest, RecordIsStoredAsCompactJsonInMemberOrder) {
    Start();
    Manager().IncrementGamePlayCount(true, 2);
    Manager().IncrementGamePlayCount(false, 1);
    Manager().IncrementContinueCount(1);
    Manager().IncrementInterstitialCount();
    Manager().IncrementRewardCount();
    // Returns the count before the increment, hence 0 here and 1 in the stored record. The play,
    // interstitial and reward counters return the new count instead.
    EXPECT_EQ(Manager().IncrementTotalSessions(), 0);
    Manager().RegisterParameter("Rings", 7, BestIs::Highest);
    Manager().RegisterScore(15, 0);
    auto& gem = Manager().GetVirtualCoin("gem");
    Manager().EarnVirtualCoin(gem, 40);
    Manager().SpendVirtualCoin(gem, 15);

    const std::string expected =
        R"({"TotalGames":4,"TotalClearedGames":2,"TotalLoginDays":1,"ContinuousLoginDays":1,)"
        R"("firstLongDateString":"20260314093005","lastLongDateString":"20260314093005","TotalSessions":1,)"
        R"("BestScore":15,"TotalScore":15,"TotalContinues":1,"TotalInterstitials":1,"TotalRewards":1,)"
        R"("FirstInstallVersion":")" +
        engine::Application::version() +
        R"(","FirstInstallTime":"1773448205","ExtensionValueKeys":["Rings"],)"
        R"("ExtensionValues":[{"Best":7,"Total":7}],"VirtualCoins":[{"key":"gem","accumulation":40,"current":25}]})";
    // Compares enciphered text, which works because equal plain text gives equal cipher text. A
    // renamed or moved member, or added white space, fails here.
    EXPECT_EQ(Stored("UserData"), oracle.Encrypt(expected));

    // Read back at the next start, the count of games of this run begins again.
    Start();
    EXPECT_EQ(Stored("UserData"), oracle.Encrypt(expected)) << "a same-day login changes no text";
    EXPECT_EQ(Manager().GetTotalGames(), 4);
    EXPECT_EQ(Manager().GetCurrentGames(), 0);
    EXPECT_EQ(Manager().GetBestValue("Rings"), 7);
    EXPECT_EQ(Manager().GetVirtualCoin("gem").Current(), 25);
    EXPECT_EQ(Manager().GetVirtualCoin("gem").Accumulation(), 40);
}

TEST_F(UserDataManagerTest, FreshRecordHasTheMinimumDatesAndEmptyLists) {
    VirovIvevez::UserData fresh;
    // The ordered JSON type keeps members in the order they are written; the default type would
    // sort them by name and hide a change of order.
    EXPECT_EQ(nlohmann::ordered_json(fresh).dump(),
              R"({"TotalGames":0,"TotalClearedGames":0,"TotalLoginDays":0,"ContinuousLoginDays":0,)"
              R"("firstLongDateString":"00010101000000","lastLongDateString":"00010101000000",)"
              R"("TotalSessions":0,"BestScore":0,"TotalScore":0,"TotalContinues":0,"TotalInterstitials":0,)"
              R"("TotalRewards":0,"FirstInstallVersion":"","FirstInstallTime":"","ExtensionValueKeys":[],)"
              R"("ExtensionValues":[],"VirtualCoins":[]})");
}

TEST_F(UserDataManagerTest, PlayCountsFollowTheArgumentRules) {
    Start();
    EXPECT_EQ(Manager().IncrementGamePlayCount(true, 1), 1);
    EXPECT_EQ(Manager().IncrementGamePlayCount(false, 3), 4);
    // The cleared flag is set, yet the cleared total below stays at 1: a zero delta leaves both
    // counters alone.
    EXPECT_EQ(Manager().IncrementGamePlayCount(true, 0), 4) << "a delta of 0 counts nothing";
    EXPECT_EQ(Manager().GetTotalClearedGames(), 1);
    EXPECT_EQ(Manager().GetCurrentGames(), 4);

    // Taken before the rejected calls so the later comparison shows that a negative delta neither
    // changes a counter nor writes to the store.
    const std::string before = Stored("UserData");
    try {
        Manager().IncrementGamePlayCount(false, -1);
        ADD_FAILURE() << "a negative delta must throw";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Must greater than 0");
    }
    EXPECT_THROW(Manager().IncrementContinueCount(-2), std::invalid_argument);
    EXPECT_EQ(Manager().GetTotalGames(), 4);
    EXPECT_EQ(Manager().GetTotalContinues(), 0);
    EXPECT_EQ(Stored("UserData"), before);

    Manager().IncrementContinueCount(2);
    EXPECT_EQ(Manager().GetTotalContinues(), 2);
    EXPECT_EQ(Manager().IncrementInterstitialCount(), 1);
    EXPECT_EQ(Manager().IncrementRewardCount(), 1);
    EXPECT_EQ(Manager().IncrementRewardCount(), 2);
}

// Each addition here would pass the int range, for example INT_MAX - 1 plus 5. The counters hold
// at the maximum instead of wrapping to a negative number, and the cleared count follows the same
// rule.
TEST_F(UserDataManagerTest, CountersStopAtTheIntMaximum) {
    Start();
    Manager().IncrementGamePlayCount(true, INT_MAX - 1);
    EXPECT_EQ(Manager().IncrementGamePlayCount(true, 5), INT_MAX);
    EXPECT_EQ(Manager().GetTotalClearedGames(), INT_MAX);
    Manager().IncrementContinueCount(INT_MAX);
    Manager().IncrementContinueCount(INT_MAX);
    EXPECT_EQ(Manager().GetTotalContinues(), INT_MAX);
    Manager().RegisterParameter("Rings", INT_MAX, BestIs::Highest);
    Manager().RegisterParameter("Rings", 10, BestIs::Highest);
    EXPECT_EQ(Manager().GetTotalValue("Rings"), INT_MAX);
    auto& gem = Manager().GetVirtualCoin("gem");
    // Three times INT_MAX is 6442450941, beyond 32 bits, so this also shows that coins are not
    // capped as the int counters are.
    for (int i = 0; i < 3; ++i) Manager().EarnVirtualCoin(gem, INT_MAX);
    EXPECT_EQ(gem.Current(), 3LL * INT_MAX) << "coin amounts are 64-bit";

    Start();
    EXPECT_EQ(Manager().GetTotalGames(), INT_MAX) << "the held value is what was saved";
}

TEST_F(UserDataManagerTest, ExtensionValuesKeepBestAndTotalAndReportThem) {
    Start();
    // Drops what the start itself logged, so the exact list below begins with the first
    // registration.
    TakeEvents();
    EXPECT_TRUE(Manager().RegisterParameter("Time", 30, BestIs::Least)) << "the first registration is a best";
    EXPECT_TRUE(Manager().RegisterParameter("Time", 20, BestIs::Least));
    EXPECT_FALSE(Manager().RegisterParameter("Time", 25, BestIs::Least));
    EXPECT_FALSE(Manager().RegisterParameter("Time", 20, BestIs::Least)) << "a tie is not better";
    EXPECT_TRUE(Manager().RegisterParameter("Rings", 4, BestIs::Highest));
    EXPECT_EQ(Manager().GetBestValue("Time"), 20);
    // 30 + 20 + 25 + 20: registrations that are not a best still add to the total. They also post
    // their plain event, while the "_best" event comes only with a new best.
    EXPECT_EQ(Manager().GetTotalValue("Time"), 95);
    EXPECT_EQ(Manager().GetTotalValue("Absent"), 0);
    EXPECT_EQ(Manager().ExtensionValueKeys(), (std::vector<std::string>{"Time", "Rings"}));
    EXPECT_EQ(Manager().BestExtensionValue(), (std::vector<int>{20, 4}));
    EXPECT_EQ(Manager().TotalExtensionValue(), (std::vector<int>{95, 4}));
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"post_ext_time, value=30", "post_ext_time_best, value=30",
                                        "post_ext_time, value=20", "post_ext_time_best, value=20",
                                        "post_ext_time, value=25", "post_ext_time, value=20",
                                        "post_ext_rings, value=4", "post_ext_rings_best, value=4"}));

    // AddValue replaces in place and is written by the next save only.
    Manager().AddValue("Time", ExtensionValue{1, 2});
    EXPECT_EQ(Manager().ExtensionValueKeys(), (std::vector<std::string>{"Time", "Rings"}));
    EXPECT_EQ(Manager().GetBestValue("Time"), 1);
    // Nothing saved after AddValue, so this start discards the replacement and brings back the
    // best of 20.
    Start();
    EXPECT_EQ(Manager().GetBestValue("Time"), 20);
}

// Each call counts one game and adds its score even without a new best: 15 + 60 + 60 = 135 over 3
// games. The 5 events are three "post_score" and two "post_best_score".
TEST_F(UserDataManagerTest, RegisterScoreCountsAGameAndNamesItsScoreGroup) {
    Start();
    TakeEvents();
    EXPECT_TRUE(Manager().RegisterScore(15, -3));
    EXPECT_TRUE(Manager().RegisterScore(60, 2));
    EXPECT_FALSE(Manager().RegisterScore(60, 0)) << "equal to the best";
    EXPECT_EQ(Manager().GetTotalGames(), 3);
    EXPECT_EQ(Manager().GetTotalScore(), 135);
    EXPECT_EQ(Manager().GetBestScore(), 60);
    // Only the 2 from the second call; the -3 is treated as 0 and takes nothing off the total.
    EXPECT_EQ(Manager().GetTotalContinues(), 2);
    const auto events = TakeEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_TRUE(events[0].starts_with("post_score,")) << events[0];
    EXPECT_NE(events[0].find("score_group=11~20"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("continue_count=0"), std::string::npos) << "a negative count reports 0";
    EXPECT_EQ(events[1], "post_best_score, score=15");
    EXPECT_NE(events[2].find("score_group=51~"), std::string::npos) << events[2];
    EXPECT_EQ(events[3], "post_best_score, score=60");
}

TEST_F(UserDataManagerTest, VirtualCoinsEarnSpendAndReportTheirEvents) {
    Start();
    TakeEvents();
    auto& gem = Manager().GetVirtualCoin("gem");
    EXPECT_EQ(&Manager().GetVirtualCoin("gem"), &gem);
    auto& star = Manager().GetVirtualCoin("star");
    // Callers hold coin references while others are created, so adding a coin must not move
    // existing ones.
    EXPECT_EQ(&Manager().GetVirtualCoin("gem"), &gem) << "a later coin leaves the first in place";
    int changes = 0;
    gem.OnChanged.AddListener([&] { ++changes; });

    Manager().EarnVirtualCoin(gem, 0);
    Manager().EarnVirtualCoin(gem, -5);
    EXPECT_EQ(gem.Current(), 0);
    EXPECT_TRUE(TakeEvents().empty());
    Manager().EarnVirtualCoin(gem, 10);
    EXPECT_FALSE(Manager().SpendVirtualCoin(gem, 11));
    EXPECT_FALSE(Manager().SpendVirtualCoin(gem, 0));
    EXPECT_TRUE(Manager().SpendVirtualCoin(gem, 4));
    EXPECT_EQ(gem.Current(), 6);
    EXPECT_EQ(gem.Accumulation(), 10);
    EXPECT_EQ(star.Current(), 0);
    // One for the earning of 10 and one for the spending of 4. Refused amounts, zero, negative or
    // more than is held, do not notify listeners.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"virtualcoin_get, virtualcoin_id=gem, quantity=10",
                                        "virtualcoin_consume, virtualcoin_id=gem, quantity=-4"}));

    // Omission is set separately for gets and consumes, so only the earning goes unreported below.
    InGameItemLogger::Instance().LogOmmitTypeForGet().insert("virtualcoin");
    Manager().EarnVirtualCoin(gem, 3);
    Manager().SpendVirtualCoin(gem, 1);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"virtualcoin_consume, virtualcoin_id=gem, quantity=-1"}));
}

// Consumed quantities are logged as negative numbers, coins without a name get the id "default",
// and a quantity of 0 logs nothing. Omitting "ticket" for consumes silences the later consume but
// not the later get.
TEST_F(UserDataManagerTest, ItemLoggerForwardsToItsEvents) {
    auto& logger = InGameItemLogger::Instance();
    TakeEvents();
    logger.GetSkin("Hero/Cat");
    logger.GetVirtualCoin(5);
    logger.ConsumeVirtualCoin(2);
    logger.ConsumeItem("ticket", "gold", 3);
    logger.GetItem("ticket", "gold", 0);
    logger.LogOmmitTypeForConsume().insert("ticket");
    logger.ConsumeItem("ticket", "gold", 1);
    logger.GetItem("ticket", "gold", 1);
    EXPECT_EQ(
        TakeEvents(),
        (std::vector<std::string>{
            "skin_get, skin_id=Hero/Cat, quantity=1", "virtualcoin_get, virtualcoin_id=default, quantity=5",
            "virtualcoin_consume, virtualcoin_id=default, quantity=-2",
            "ticket_consume, ticket_id=gold, quantity=-3", "ticket_get, ticket_id=gold, quantity=1"}));
}

// The cases fail at successive stages of reading: decoding, deciphering, parsing, the outer shape
// and a member's type. Each must end the same way, with one warning, the old entry kept and a new
// record begun.
TEST_F(UserDataManagerTest, DamagedRecordIsKeptAsideAndAFreshOneStarts) {
    struct Case {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not Base64", "%%% not base64 %%%"},
        {"another cipher", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"not JSON", oracle.Encrypt("{\"TotalGames\":3,")},
        {"not an object", oracle.Encrypt("[1,2]")},
        {"a member of the wrong type", oracle.Encrypt(R"({"TotalGames":"many"})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the "UserData.damaged" name taken by the previous case; otherwise this case's text
        // would be kept under a numbered name.
        Preferences::DeleteAll();
        Preferences::SetString(oracle.Encrypt("UserData"), c.stored);
        log.Clear();
        EXPECT_TRUE(Start()) << "a fresh record: its first login is a new day";
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"UserData.damaged\""), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(Manager().GetTotalLoginDays(), 1);
        // The entry is kept exactly as it was stored, not deciphered or repaired, so nothing of
        // the player's data is lost.
        EXPECT_EQ(Stored("UserData.damaged"), c.stored);
    }

    // A second damaged record does not replace the first one kept.
    Preferences::SetString(oracle.Encrypt("UserData"), "second damage");
    Start();
    // The loop's last case is still held under the first name, so the new damage goes to the name
    // ending in 2.
    EXPECT_EQ(Stored("UserData.damaged"), cases[4].stored);
    EXPECT_EQ(Stored("UserData.damaged2"), "second damage");
    EXPECT_EQ(Manager().GetTotalLoginDays(), 1);
}

// Keys and values pair by position: a with 1, b with 2, a again with 3, and c with nothing. The
// repeat and the unpaired key are dropped, leaving a and b, and the rest of the record, such as
// the 2 games, is still used.
TEST_F(UserDataManagerTest, UnevenOrRepeatedExtensionListsReadTolerantly) {
    Preferences::SetString(
        oracle.Encrypt("UserData"),
        oracle.Encrypt(
            R"({"TotalGames":2,"ExtensionValueKeys":["a","b","a","c"],)"
            R"("ExtensionValues":[{"Best":1,"Total":1},{"Best":2,"Total":2},{"Best":3,"Total":3}],)"
            R"("lastLongDateString":"not a date"})"));
    log.Clear();
    EXPECT_TRUE(Start()) << "an unreadable last login counts a new day";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Manager().GetTotalGames(), 2);
    EXPECT_EQ(Manager().ExtensionValueKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Manager().GetBestValue("a"), 1) << "the first of a repeated name wins";
    EXPECT_EQ(Manager().GetContinuousLoginDays(), 1);
}

// Names match in any letter case and with spaces around them, and numbers are taken only if they
// belong to a defined value: "1" and "-1" pass, "7" does not.
TEST_F(UserDataManagerTest, ConversionValueModeTakesOnlyDefinedValues) {
    struct Case {
        const char* remote;
        bool accepted;
        ConversionValueType expected;
    } cases[] = {
        {"adimpressions", true, ConversionValueType::AdImpressions},
        {"ADIMPRESSIONS", true, ConversionValueType::AdImpressions},
        {"1", true, ConversionValueType::AdImpressions},
        {" Revenue ", true, ConversionValueType::Revenue},
        {"-1", true, ConversionValueType::None},
        {"7", false, ConversionValueType::Sessions},
        {"Clicks", false, ConversionValueType::Sessions},
        {"", false, ConversionValueType::Sessions},
    };
    EXPECT_EQ(Manager().GetConversionValueType(), ConversionValueType::None) << "the asset's mode";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        // Starts each case from a mode that no accepted row expects, so a refused text is seen to
        // leave the mode as it was.
        Manager().conversionValueType = ConversionValueType::Sessions;
        log.Clear();
        Manager().ApplyRemoteConversionValueType(c.remote);
        EXPECT_EQ(Manager().GetConversionValueType(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot convert: \"" + std::string(c.remote) + "\" to "),
                  c.accepted ? 0 : 1);
        EXPECT_EQ(log.Count(LogLevel::Error,
                            "Set \"conversion_value_type\" in Firebase RemoteConfig. The system "
                            "uses \"Sessions\" temporarily."),
                  c.accepted ? 0 : 1);
    }
    ConversionValueType kept = ConversionValueType::Revenue;
    // On failure the output argument must stay untouched, so callers can pass in the value they
    // want to keep.
    EXPECT_FALSE(ConversionValueTypeConverter::Convert("3", kept));
    EXPECT_EQ(kept, ConversionValueType::Revenue);
}

}  // namespace
