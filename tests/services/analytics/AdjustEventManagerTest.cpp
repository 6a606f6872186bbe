#include "services/analytics/AdjustEventManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/IOUtility.h"
#include "framework/RuntimeInitializer.h"
#include "monetisation/AdStartUp.h"
#include "monetisation/ads/AdManager.h"
#include "platform/attribution/Adjust.h"
#include "services/analytics/AdRevenue.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/user/LocalDateTime.h"
#include "tests/services/user/PlayerStoreFixture.h"

namespace {

using platform::attribution::Adjust;
using VirovIvevez::AdjustEvent;
using VirovIvevez::AdjustEventManager;
using VirovIvevez::AdjustPurchase;
using VirovIvevez::AdType;
using VirovIvevez::AnalyticsServices;
using VirovIvevez::LocalDateTime;

// The token of every row in the table the tests use.
std::string TokenOf(const std::string& id) { return "tok-" + id; }

// Rows stand in the order of DefaultIds, so row 0 is in_app_purchase and row 1
// daily_activation_001; a test below reads a row by that position.
std::vector<AdjustEvent> FullTable() {
    std::vector<AdjustEvent> table;
    for (const auto& id : AdjustEventManager::DefaultIds()) table.emplace_back(id, TokenOf(id));
    return table;
}

// The day belongs to the fixture and not to the run, so a restart carries on at the day last set
// instead of going back to the install day.
class AdjustEventManagerTest : public user_testing::PlayerStoreFixture {
protected:
    // Each run reads the local clock at noon of the day the test has come to.
    void SetUpRun() override {
        PlayerStoreFixture::SetUpRun();
        SetDay(day);
    }

    // The local clock at noon of that many days after the install day.
    void SetDay(int toDay) {
        day = toDay;
        const auto noon = LocalDateTime::FromCivil(2026, 3, 1, 12)->Ticks() + day * VirovIvevez::TicksPerDay;
        // The lambda keeps its own copy of the noon value because the clock goes on using it after
        // this function has returned. Noon stays well clear of midnight, where a small shift would
        // change the day.
        LocalDateTime::SetClock([noon] { return LocalDateTime::FromTicks(noon); });
    }
    int day = 0;  // since the install day
    // The manager as the settings asset would make it: the table first, then the sent marks of the log.
    static AdjustEventManager& Manager(std::vector<AdjustEvent> table = FullTable()) {
        auto& manager = AdjustEventManager::Instance();
        manager.SetAdjustEvents(std::move(table));
        manager.LoadData();
        return manager;
    }
    static void StartAdjust() { AnalyticsServices::Instance().InitAdjust(true); }
    static void Resume() { VirovIvevez::ApplicationStatusDetector::Instance()->OnResume.Invoke({}); }
    // The tokens the attribution SDK was sent since the last call.
    static std::vector<std::string> TakeTokens() {
        // The tokens are copied out before the reset empties the record. Each call thus reports
        // just what was sent since the one before, and the SDK still takes events afterwards.
        std::vector<std::string> tokens;
        for (const auto& event : Adjust::Events()) tokens.push_back(event.token);
        Adjust::Reset();
        return tokens;
    }
    static std::string StoredLog() {
        // The fallback text lets a test tell a log that was never stored from one stored with no
        // ids.
        return VirovIvevez::IOUtility::Prefs::LoadEncryptedString(AdjustEventManager::AdjustEventLogDataKey,
                                                                  "<none>");
    }
    // Compares the whole message at any log level, so a longer message containing the text does
    // not match.
    bool Logged(const std::string& text) const {
        for (const auto& entry : log.Entries())
            if (entry.message == text) return true;
        return false;
    }
};

TEST(AdjustEventIds, CreateIdPadsToThreeDigitsAndDefaultTableHasTwentyTwoRows) {
    EXPECT_EQ(AdjustEventManager::CreateId("stage_clear", 5), "stage_clear_005");
    EXPECT_EQ(AdjustEventManager::CreateId("interstitial_impression", 70), "interstitial_impression_070");
    // Three digits are a minimum width: 1000 is kept whole, not cut.
    EXPECT_EQ(AdjustEventManager::CreateId("stage_clear", 1000), "stage_clear_1000");
    const auto ids = AdjustEventManager::DefaultIds();
    // One purchase row, seven daily rows (1 to 7), eight impression rows (8 to 15) and six stage
    // clear rows (16 to 21) make 22.
    ASSERT_EQ(ids.size(), 22u);
    EXPECT_EQ(ids[0], "in_app_purchase");
    EXPECT_EQ(ids[1], "daily_activation_001");
    EXPECT_EQ(ids[7], "daily_activation_007");
    EXPECT_EQ(ids[8], "interstitial_impression_001");
    EXPECT_EQ(ids[15], "interstitial_impression_070");
    EXPECT_EQ(ids[16], "stage_clear_001");
    EXPECT_EQ(ids[21], "stage_clear_100");
}

TEST_F(AdjustEventManagerTest, MilestoneThresholds) {
    // The enum is unscoped so that a kind can be streamed as a number into the trace message
    // below.
    enum Kind { Day, Interstitial, Rewarded, Clears };
    struct Case {
        Kind kind;
        int n;
        const char* sends;  // nullptr: nothing
    } cases[] = {
        {Day, 0, nullptr},
        {Day, 1, "daily_activation_001"},
        {Day, 3, "daily_activation_003"},
        {Day, 7, "daily_activation_007"},
        {Day, 8, nullptr},
        {Interstitial, 1, "interstitial_impression_001"},
        {Interstitial, 2, nullptr},
        {Interstitial, 30, "interstitial_impression_030"},
        {Interstitial, 31, nullptr},
        {Interstitial, 70, "interstitial_impression_070"},
        {Rewarded, 30, nullptr},
        {Clears, 1, "stage_clear_001"},
        {Clears, 5, "stage_clear_005"},
        {Clears, 100, "stage_clear_100"},
        {Clears, 101, nullptr},
    };
    // This first access has to come while the clock still stands at day 0, because it fixes the
    // install day. SetDay(n) then means n days after installing.
    VirovIvevez::UserDataManager::Instance();  // installed on day 0
    auto& manager = Manager();
    StartAdjust();
    // Starting the SDK runs the daily check by itself, so the record is emptied before the first
    // row is judged.
    TakeTokens();
    // The rows share one manager and build on each other. A count has to hit a milestone exactly:
    // going from day 1 straight to day 3 sends daily_activation_003 alone, and jumping from 2
    // impressions to 30 does not make up for those passed over.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.n);
        switch (c.kind) {
            case Day:
                SetDay(c.n);
                manager.CheckDailyActivationEvent();
                break;
            case Interstitial: manager.OnAdImpression(AdType::Interstitial, c.n); break;
            case Rewarded: manager.OnAdImpression(AdType::Rewarded, c.n); break;
            case Clears: manager.CheckStageClearEvent(c.n); break;
        }
        const auto expected =
            c.sends ? std::vector<std::string>{TokenOf(c.sends)} : std::vector<std::string>{};
        EXPECT_EQ(TakeTokens(), expected);
        // The same count is reported again and must now send nothing. Rewarded needs no branch, as
        // its one row sends nothing to begin with.
        if (c.sends) {  // and only once
            if (c.kind == Day) manager.CheckDailyActivationEvent();
            if (c.kind == Interstitial) manager.OnAdImpression(AdType::Interstitial, c.n);
            if (c.kind == Clears) manager.CheckStageClearEvent(c.n);
            EXPECT_TRUE(TakeTokens().empty());
        }
    }
}

TEST_F(AdjustEventManagerTest, AMilestoneWaitsForTheSdkOnceAndGoesOutOnceAcrossRestarts) {
    VirovIvevez::UserDataManager::Instance();
    SetDay(1);
    auto& manager = Manager();
    manager.CheckDailyActivationEvent();
    Resume();
    Resume();
    EXPECT_EQ(manager.PendingSends(), 1u) << "one wait per id, however often the player comes back";
    EXPECT_TRUE(Adjust::Events().empty());
    // An id enters the log when it is sent, not when it starts waiting. A run that ends before the
    // SDK starts therefore leaves the milestone unsent for a later run.
    EXPECT_EQ(StoredLog(), "<none>");

    StartAdjust();
    // The check and the two resumes above come out as a single event, although starting the SDK
    // runs the daily check as well.
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{TokenOf("daily_activation_001")});
    EXPECT_EQ(manager.PendingSends(), 0u);
    manager.CheckStageClearEvent(1);
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{TokenOf("stage_clear_001")});
    Resume();
    EXPECT_TRUE(TakeTokens().empty());
    // The clock moves first, then the resume makes the manager look at the day again; the test
    // does not call the check itself.
    SetDay(2);
    Resume();
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{TokenOf("daily_activation_002")}) << "resumes are heard";

    // The log as stored: the ids in the order sent, compact JSON, under the enciphered key.
    const std::string text =
        R"({"SentEventIds":["daily_activation_001","stage_clear_001","daily_activation_002"]})";
    EXPECT_EQ(StoredLog(), text);
    const auto cipher = framework_test::CipherSettingsFile();
    // The oracle enciphers with the pass phrase and salt of the settings file, apart from the code
    // under test. Both the key name and the value are compared as cipher text, which works because
    // equal text enciphers to equal text here.
    framework_test::CipherOracle prefs{cipher.at("preferencePassPhrase").get<std::string>(),
                                       cipher.at("preferenceSalt").get<std::string>()};
    EXPECT_EQ(engine::Preferences::GetString(prefs.Encrypt("AdjustEventLog"), "<missing>"),
              prefs.Encrypt(text));

    // The next run on the same data sends neither again.
    Restart();
    // This run's table is built anew without sent marks, so what keeps the two events back is the
    // log that LoadData reads.
    auto& again = Manager();
    StartAdjust();
    // The clock is still on day 2, whose activation the last run has already sent.
    again.CheckDailyActivationEvent();
    again.CheckStageClearEvent(1);
    EXPECT_TRUE(TakeTokens().empty());
    EXPECT_TRUE(again.AdjustEvents()[1].IsSent());

    // After the log is reset, the next run sends them again: today's activation as it starts.
    again.ResetData();
    EXPECT_EQ(StoredLog(), "<none>");
    Restart();
    auto& fresh = Manager();
    StartAdjust();
    fresh.CheckStageClearEvent(1);
    // The activation comes first because starting the SDK sends it, before the stage clear is
    // checked. Day 1 does not come back although its mark is gone too, since the clock stands on
    // day 2.
    EXPECT_EQ(TakeTokens(),
              (std::vector<std::string>{TokenOf("daily_activation_002"), TokenOf("stage_clear_001")}));
}

TEST_F(AdjustEventManagerTest, ARowWithoutATokenIsNotMarkedSentAndGoesOutOnceItHasOne) {
    auto& manager = Manager({AdjustEvent("stage_clear_005")});
    StartAdjust();
    manager.CheckStageClearEvent(5);
    EXPECT_TRUE(Logged("Un-registered Event: stage_clear_005"));
    // The event still reaches the SDK, with an empty token. It just leaves no mark on the row and
    // no entry in the log, and that is what lets the next run send it properly.
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{""});
    EXPECT_FALSE(manager.AdjustEvents()[0].IsSent());
    EXPECT_EQ(StoredLog(), "<none>");

    Restart();
    // The same id now has a token. With nothing logged by the last run, the milestone counts as
    // new.
    auto& next = Manager({AdjustEvent("stage_clear_005", "tok")});
    StartAdjust();
    next.CheckStageClearEvent(5);
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{"tok"});
    EXPECT_EQ(StoredLog(), R"({"SentEventIds":["stage_clear_005"]})");
}

TEST_F(AdjustEventManagerTest, AMilestoneMissingFromTheTableIsSkippedQuietly) {
    auto& manager = Manager({});
    StartAdjust();
    manager.CheckStageClearEvent(5);
    EXPECT_TRUE(Adjust::Events().empty());
    // An id without a row must not be queued either, or the wait would have nothing to send.
    EXPECT_EQ(manager.PendingSends(), 0u);
    EXPECT_FALSE(Logged("NotFound any events of this ID: stage_clear_005"));
}

TEST_F(AdjustEventManagerTest, StartingTwiceStartsTheSdkAndListensOnce) {
    Manager();
    StartAdjust();
    StartAdjust();
    EXPECT_EQ(Adjust::Starts(), 1);
    // One resume must give one onResume call. If the second start had added a second listener, the
    // count would be two.
    Resume();
    int resumes = 0;
    for (const auto& call : Adjust::Calls()) resumes += call.name == "onResume";
    EXPECT_EQ(resumes, 1);
}

TEST_F(AdjustEventManagerTest, MeasurementConsentIsThePlayersAnswer) {
    Manager();
    StartAdjust();
    // The optional tells a consent never passed on from one refused. Here the SDK has been told an
    // explicit no.
    EXPECT_EQ(Adjust::MeasurementConsent(), std::optional<bool>(false))
        << "not granted until the player says so";
    // The answer is read through a function at activation, so activating again passes on the new
    // one.
    AdjustEventManager::SetMeasurementConsentSource([] { return true; });
    AdjustEventManager::Instance().ActivateAdjust();
    EXPECT_EQ(Adjust::MeasurementConsent(), std::optional<bool>(true));
}

TEST_F(AdjustEventManagerTest, AdRevenueGoesToTheSdkOnlyWhenItRunsAndIsPositive) {
    auto& services = AnalyticsServices::Instance();
    const VirovIvevez::AdRevenue revenue(0.0125, "USD", "NetA", AdType::Interstitial, "unit-1", "place-1",
                                         "exact");
    // Revenue reported before the SDK starts is dropped, not held back as milestones are: the
    // final list has no entry for it.
    services.SendAdRevenueEvent(revenue);
    EXPECT_TRUE(Adjust::AdRevenues().empty());
    StartAdjust();
    services.SendAdRevenueEvent(revenue);
    services.SendAdRevenueEvent({0, "USD", "NetA", AdType::Interstitial, "unit-1", "place-1", "exact"});
    // Of the three sends one arrives, as the first came too early and the last is worth 0. The
    // record names its source first and carries neither the ad type nor the last text.
    const std::vector<platform::attribution::AdRevenue> expected{
        {"applovin_max_sdk", 0.0125, "USD", "NetA", "unit-1", "place-1"}};
    EXPECT_EQ(Adjust::AdRevenues(), expected);
}

TEST_F(AdjustEventManagerTest, PurchasesAreReportedEachTimeExceptSubscriptions) {
    auto& manager = Manager();
    StartAdjust();
    // The same product is bought twice under different transaction ids and both are reported,
    // since purchases have no once-only mark.
    manager.SendPurchaseEvent({"coins_100", AdjustPurchase::Type::Consumable, 1.99, "EUR"}, "tx-1");
    manager.SendPurchaseEvent({"coins_100", AdjustPurchase::Type::Consumable, 1.99, "EUR"}, "tx-2");
    manager.SendPurchaseEvent({"vip", AdjustPurchase::Type::Subscription, 4.99, "EUR"}, "tx-3");
    const auto events = Adjust::Events();
    ASSERT_EQ(events.size(), 2u);
    const platform::attribution::Parameters parameters{{"product_id", "coins_100"},
                                                       {"product_type", "Consumable"}};
    // Every product goes out under the one in_app_purchase token; the product id travels in the
    // parameters, which callbacks and partners get alike.
    EXPECT_EQ(events[1].token, TokenOf("in_app_purchase"));
    EXPECT_EQ(events[1].revenue, std::optional<double>(1.99));
    EXPECT_EQ(events[1].currency, "EUR");
    EXPECT_EQ(events[1].callbackParameters, parameters);
    EXPECT_EQ(events[1].partnerParameters, parameters);
    EXPECT_EQ(events[1].transactionId, "tx-2");
    EXPECT_EQ(StoredLog(), "<none>") << "purchases are not milestones";
}

TEST_F(AdjustEventManagerTest, ValidationReportsEachProblemAndEmptyTokensAreNotShared) {
    // Rows are counted from 1 in the messages, and a row without an id is named by its position
    // alone. In the last case token t1 is shared by rows 2 and 4 and both are reported, while the
    // repeated id a is reported once.
    struct Case {
        const char* what;
        std::vector<AdjustEvent> table;
        bool valid;
        std::vector<std::string> errors;
    } cases[] = {
        {"complete", {{"a", "t1"}, {"b", "t2"}}, true, {}},
        {"two rows without tokens",
         {{"a", ""}, {"b", ""}},
         false,
         {"AdjustEventManager: 1 番目のイベント (a) の Token が空です。",
          "AdjustEventManager: 2 番目のイベント (b) の Token が空です。"}},
        {"an empty id, a repeated id and a shared token",
         {{"", "t0"}, {"a", "t1"}, {"a", "t2"}, {"b", "t1"}},
         false,
         {"AdjustEventManager: 1 番目のイベントの ID が空です。",
          "AdjustEventManager: イベント (a) が重複しています。",
          "AdjustEventManager: イベント (a) の Token が重複しています。",
          "AdjustEventManager: イベント (b) の Token が重複しています。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate manager per case keeps the shared one, with its table and log, out of the
        // check.
        AdjustEventManager manager;
        manager.SetAdjustEvents(c.table);
        // Clearing after the table is set leaves just what the validation itself logs.
        log.Clear();
        EXPECT_EQ(manager.ValidateAdjustEvents(), c.valid);
        std::vector<std::string> errors;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(AdjustEventManagerTest, ADamagedLogCountsAsEmpty) {
    // The text is enciphered correctly, so it deciphers without trouble and fails later, when it
    // is read as a record. The next send then replaces it with a good log.
    VirovIvevez::IOUtility::Prefs::SaveEncryptedString("AdjustEventLog", "[not a record");
    auto& manager = Manager();
    StartAdjust();
    manager.CheckStageClearEvent(1);
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{TokenOf("stage_clear_001")});
    EXPECT_EQ(StoredLog(), R"({"SentEventIds":["stage_clear_001"]})");
}

TEST_F(AdjustEventManagerTest, AStageClearReachesTheMilestones) {
    Manager();
    StartAdjust();
    // The test goes through the stage scores and never calls the milestone check, so it fails if
    // the link between the two is lost.
    VirovIvevez::StageScoreManager::Default().Success(1, 500, 0);
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{TokenOf("stage_clear_001")});
}

// The ad manager sits above the milestones; the ad start-up hands them its impressions.
TEST_F(AdjustEventManagerTest, TheAdManagersImpressionsReachTheMilestonesThroughTheAdStartUp) {
    // This registration supplies the link between the two managers. The test raises the ad
    // manager's event and does not call OnAdImpression itself.
    VirovIvevez::RegisterAdStartUpSteps();
    Manager();
    StartAdjust();
    TakeTokens();
    auto& ads = VirovIvevez::AdManager::Instance();
    // The arguments are the ad type and the count so far; a first interstitial is a milestone.
    ads.AdImpressionEvent.Invoke(ads, {AdType::Interstitial, 1});
    EXPECT_EQ(TakeTokens(), std::vector<std::string>{TokenOf("interstitial_impression_001")});
    ads.AdImpressionEvent.Invoke(ads, {AdType::Rewarded, 3});
    EXPECT_TRUE(TakeTokens().empty()) << "rewarded videos are not interstitial milestones";
}

}  // namespace
