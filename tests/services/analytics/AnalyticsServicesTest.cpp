// The analytics services as the SDK stand-ins see them: the Firebase-style start and its waits, the user
// id and user properties, ad-revenue and purchase reports, and the release guards.
#include "services/analytics/AnalyticsServices.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <date/date.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/RuntimeInitializer.h"
#include "monetisation/AdStartUp.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/store/PurchaseManager.h"
#include "monetisation/store/StorePurchaseAdapter.h"
#include "platform/store/Store.h"
#include "services/analytics/AdRevenue.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using analytics_testing::AnalyticsTest;
using engine::LogLevel;
using platform::attribution::Adjust;
using platform::facebook::FacebookSettings;
using platform::facebook::FB;
using platform::firebase::Crashlytics;
using platform::firebase::FirebaseAnalytics;
using platform::firebase::FirebaseApp;
using VirovIvevez::AdjustPurchase;
using VirovIvevez::AdRevenue;
using VirovIvevez::AdType;
using VirovIvevez::AnalyticsManager;
using VirovIvevez::AnalyticsServices;

class ServicesTest : public AnalyticsTest {
protected:
    // Fetched anew on every use, so no test holds a reference across a Restart().
    static AnalyticsServices& Services() { return AnalyticsServices::Instance(); }

    // Starts the SDK with consent and waits, in real time, for its dependency check's worker.
    static bool StartFirebase() {
        // May be called when a start is already running or done: a repeated start adds no second
        // dependency check, so tests can use this helper just to wait.
        Services().InitFirebaseAnalytics(true);
        // The check runs on a worker in real time, so stepping game frames would not hurry it. The
        // steady clock bounds the wait, and a check that never ends gives false after 10 s instead
        // of a hung test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Services().IsFirebaseAnalyticsInited()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Ready here means only the SDK's flag. No frame has been stepped, so actions waiting for
        // the SDK have not run yet, and callers step the world once more before looking at their
        // effect.
        return true;
    }

    // Callers pass a whole message or a telling piece of it, such as "without an ad format".
    int ErrorsSaying(std::string_view text) const { return log.Count(LogLevel::Error, text); }
};

// Development builds never collect analytics but always collect crashes; without consent nothing is
// started, so a later start with consent still works.
TEST_F(ServicesTest, TheBuildAndTheConsentSetTheCollectionSwitches) {
    // The first two flags are the input, the rest what is expected right after the call. The last
    // row shows that the switches are independent of the start: a development build with consent
    // runs its check and collects crashes while analytics stays off.
    struct Case {
        bool development;
        bool active;
        bool analytics;
        bool crashes;
        int checks;
    } cases[] = {
        {false, false, false, false, 0},
        {false, true, true, true, 1},
        {true, false, false, true, 0},
        {true, true, false, true, 1},
    };
    for (const auto& c : cases) {
        Restart();
        // Has to come before the start, which picks the collection switches from the kind of
        // build.
        engine::Application::SetDevelopmentBuild(c.development);
        Services().InitFirebaseAnalytics(c.active);
        const std::string what = std::string(c.development ? "development" : "release") +
                                 (c.active ? " with consent" : " without consent");
        // Read without any wait, so the switches must be set inside the call itself and not when
        // the dependency check ends.
        EXPECT_EQ(FirebaseAnalytics::CollectionEnabled(), c.analytics) << what;
        EXPECT_EQ(Crashlytics::CollectionEnabled(), c.crashes) << what;
        EXPECT_EQ(FirebaseApp::DependencyChecks(), c.checks) << what;
        // Only rows with consent may use the helper: it starts the SDK with consent itself, and in
        // the other rows that would hide that nothing had been started.
        if (c.active) {
            EXPECT_TRUE(StartFirebase()) << what << ": becomes ready";
        }
    }
}

TEST_F(ServicesTest, StartsWhileACheckRunsStartNoSecondCheck) {
    // A slow check that ends in failure. The 100 ms keep it running while the next three calls
    // arrive, and the failing status shows below that readiness does not depend on success.
    FirebaseApp::SetDependencyCheck(platform::firebase::DependencyStatus::UnavailableOther,
                                    std::chrono::milliseconds(100));
    Services().InitFirebaseAnalytics(true);
    Services().InitFirebaseAnalytics(true);
    Services().InitFirebaseAnalytics(false);  // neither restarts nor switches collection off mid-start
    // Three calls, one check: the second and third found the first still running.
    EXPECT_EQ(FirebaseApp::DependencyChecks(), 1);
    EXPECT_TRUE(FirebaseAnalytics::CollectionEnabled());
    ASSERT_TRUE(StartFirebase()) << "a failed check still marks the SDK ready";
    // This covers a start after the SDK is ready, while the earlier calls covered starts during
    // the check. StartFirebase() made one more in between, and the count still stays at 1.
    Services().InitFirebaseAnalytics(true);
    EXPECT_EQ(FirebaseApp::DependencyChecks(), 1);
}

// A time limit is game time: at half speed 30 s of game time are 60 s of frames.
TEST_F(ServicesTest, WaitsEndAtTheirGameTimeLimitOrWhenTheSdkIsReady) {
    // Collects the callbacks in the order they run, so a callback that ran twice or too early
    // would show up as an extra entry.
    std::vector<std::string> runs;
    engine::Time::SetTimeScale(0.5f);
    // This overload hands its callback a flag: true if the SDK became ready in time, false if the
    // limit ran out first.
    Services().DoAfterFirebaseInited(
        [&](bool ready) { runs.push_back(ready ? "timed ready" : "timed late"); }, 30);
    Services().DoAfterFirebaseInited([&] { runs.push_back("untimed"); });
    Services().DoAfterFirebaseInited(std::function<void()>());  // nothing to run: ignored
    // At 60 frames a second this is 59 s of frames, which at half speed is 29.5 s of game time,
    // just under the limit of 30.
    world.Step(60 * 59);
    EXPECT_TRUE(runs.empty());
    // Now 61 s of frames and 30.5 s of game time have passed, so the timed wait gives up with
    // false. Measured in unscaled time it would have ended during the first stretch.
    world.Step(60 * 2);
    EXPECT_EQ(runs, std::vector<std::string>{"timed late"});
    world.Step(60 * 60);
    EXPECT_EQ(runs.size(), 1u) << "an untimed wait lasts as long as it takes";
    ASSERT_TRUE(StartFirebase());
    // Waiting callbacks run in a frame and not on the check's worker, hence the step. The timed
    // one is not called a second time now that the SDK is ready.
    world.Step();
    EXPECT_EQ(runs, (std::vector<std::string>{"timed late", "untimed"}));
}

TEST_F(ServicesTest, TheUserIdReachesAnalyticsAndCrashReportsOnceTheSdkIsReady) {
    // The services remember the id at once, so UserId() answers before the SDK has started; only
    // the hand-over to analytics and crash reports waits.
    Services().SetUserId("player-7");
    EXPECT_EQ(Services().UserId(), "player-7");
    // A frame passes with the SDK not started, which shows that the id is held back by readiness
    // and not just until the next frame.
    world.Step();
    EXPECT_EQ(FirebaseAnalytics::UserId(), std::nullopt) << "waits for the SDK";
    ASSERT_TRUE(StartFirebase());
    world.Step();
    EXPECT_EQ(FirebaseAnalytics::UserId(), std::optional<std::string>("player-7"));
    EXPECT_EQ(Crashlytics::UserId(), std::optional<std::string>("player-7"));

    // An empty id is refused with an error, and both SDK copies keep the last good one instead of
    // being cleared.
    Services().SetUserId("");
    world.Step();
    EXPECT_EQ(ErrorsSaying("AnalyticsServices.SetFirebaseAnalyticsUserId: User ID is null."), 1);
    EXPECT_EQ(FirebaseAnalytics::UserId(), std::optional<std::string>("player-7")) << "nothing set";
    EXPECT_EQ(Crashlytics::UserId(), std::optional<std::string>("player-7"));
}

// The first open is this run's start in real time: a run slowed to a tenth for its first minute started
// a minute ago, not six seconds ago, and here that is the hour before.
TEST_F(ServicesTest, UserPropertiesGoOutOnceTheSdkIsReady) {
    using namespace std::chrono;
    const auto now = date::sys_days{date::year{2026} / 3 / 14} + hours{10} + seconds{30};
    // The clock is frozen, so stepping frames does not move it; the elapsed time has to come from
    // the run's own count.
    AnalyticsServices::SetUtcClockForTests([now] { return now; });
    engine::Time::SetTimeScale(0.1f);
    // These are 61 s of frames. Counting back from 10:00:30 gives 09:59:29, hence the hour 09 in
    // the expected "2026031409". In scaled time only 6.1 s would have passed, giving 10:00:23.9
    // and the hour 10.
    world.Step(60 * 61);

    Services().SetFirebaseUserPropertyAdNetwork("Organic");
    Services().SetFirebaseUserPropertyFirstInstallVersion("1.2.0");
    Services().SetFirebaseUserPropertyFirstInstallTime("1773448205");
    Services().SetFirebaseFirstOpenProperty();
    Services().SetFirebaseUserProperty("ad_network", "NetB");  // a later value replaces the earlier
    world.Step();
    // A frame has passed, yet all the properties are still held back for the SDK.
    EXPECT_TRUE(FirebaseAnalytics::UserProperties().empty());
    ASSERT_TRUE(StartFirebase());
    world.Step();
    // Compared as a whole map, so an unexpected extra property fails too. The install time goes
    // out as the text it came in, while the first open time is written as year, month, day and
    // hour.
    const std::map<std::string, std::string> expected{{"ad_network", "NetB"},
                                                      {"first_install_version", "1.2.0"},
                                                      {"first_install_time", "1773448205"},
                                                      {"custom_first_open_time", "2026031409"}};
    EXPECT_EQ(FirebaseAnalytics::UserProperties(), expected);
    // AdNetworkProperty() remembers what the dedicated setter was given. The generic setter
    // changed the property sent to Firebase to "NetB" but leaves this value alone.
    EXPECT_EQ(Services().AdNetworkProperty(), "Organic");

    // The attribution service's answer reaches the property through the milestone manager.
    Services().InitAdjust(true);
    // The SDK is ready by now, so the new network replaces "NetB" after a single frame.
    Adjust::ChangeAttributionForTests({"NetC"});
    world.Step();
    EXPECT_EQ(FirebaseAnalytics::UserProperties().at("ad_network"), "NetC");
}

// The format is set apart from the constructor, so withFormat = false gives a report that is
// complete except for it. The other values are fixed and reappear in the expected Firebase event.
AdRevenue Revenue(double amount, bool withFormat = true) {
    AdRevenue revenue(amount, "USD", "NetA", AdType::Rewarded, "unit-1", "place-1", "exact");
    if (withFormat) revenue.SetAdFormat("REWARDED");
    return revenue;
}

// What one revenue report reaches: the attribution SDK, the paid-revenue event (seen in the log adapter's
// line) and the Firebase copy.
TEST_F(ServicesTest, AdRevenueReachesEachServiceByItsOwnRule) {
    // For firebaseMediation, no value means the copy is switched off, while an empty string means
    // it is on but has no mediation name to send; only the second is an error. sent covers the
    // attribution SDK and the paid-revenue event together, impression the Firebase copy, and a
    // null error means no error at all.
    struct Case {
        const char* what;
        double amount;
        std::optional<std::string> firebaseMediation;
        bool withFormat;
        bool sent;
        bool impression;
        const char* error;
    } cases[] = {
        {"no revenue", 0, "AppLovin", true, false, false, nullptr},
        {"negative revenue", -1, "AppLovin", true, false, false, nullptr},
        {"revenue that is no number", std::nan(""), "AppLovin", true, false, false, nullptr},
        {"infinite revenue", HUGE_VAL, "AppLovin", true, false, false, nullptr},
        {"Firebase copy off", 0.02, std::nullopt, true, true, false, nullptr},
        {"Firebase copy on", 0.02, "AppLovin", true, true, true, nullptr},
        {"no mediation name", 0.02, "", true, true, false,
         "AnalyticsServeces: Invalid ad mediation for Firebase."},
        {"no ad format", 0.02, "AppLovin", false, true, false, "without an ad format"},
    };
    for (const auto& c : cases) {
        Restart();
        log.Clear();
        // Copied into the function below, so the source that the services call later does not
        // depend on the case table.
        const auto mediation = c.firebaseMediation;
        AnalyticsServices::SetAdRevenueFirebaseSource([mediation] { return mediation; });
        Services().InitAdjust(true);
        // Nothing in this test starts Firebase, so an impression recorded by this call cannot have
        // come from a wait for the SDK.
        Services().SendAdRevenueEvent(Revenue(c.amount, c.withFormat));

        // The attribution SDK and the paid event share one expectation: a refused Firebase copy
        // must not hold back either of them.
        EXPECT_EQ(Adjust::AdRevenues().size(), c.sent ? 1u : 0u) << c.what;
        EXPECT_EQ(log.Count("AnalyticsEvent:ad_revenue_paid"), c.sent ? 1 : 0) << c.what;
        const auto events = FirebaseAnalytics::Events();
        EXPECT_EQ(events.size(), c.impression ? 1u : 0u) << c.what << ": the copy goes out without waiting";
        // EXPECT does not stop the test, so the emptiness check keeps events[0] valid when the
        // count above has already failed.
        if (c.impression && !events.empty()) {
            using P = platform::firebase::Parameter;
            // The amount travels as a number and the rest as text. The placement "place-1" and the
            // ad type have no parameter of their own in this event.
            const platform::firebase::LoggedEvent expected{
                "ad_impression",
                {P{"ad_platform", std::string("AppLovin")}, P{"ad_source", std::string("NetA")},
                 P{"ad_unit_name", std::string("unit-1")}, P{"ad_format", std::string("REWARDED")},
                 P{"value", 0.02}, P{"currency", std::string("USD")}, P{"precision", std::string("exact")}}};
            EXPECT_EQ(events[0], expected) << c.what;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0) << c.what;
        // Only NaN and infinity are worth a warning. Zero and negative amounts are dropped
        // silently, so the first two rows expect neither a warning nor an error.
        EXPECT_EQ(log.Count(LogLevel::Warning, "is not a number"), std::isfinite(c.amount) ? 0 : 1) << c.what;
        if (c.error) {
            EXPECT_EQ(ErrorsSaying(c.error), 1) << c.what;
        }
    }
}

// The ad start-up hands over the ad manager's switch and its mediation's name: off as shipped; on with no
// live mediation, only the Firebase copy is refused.
TEST_F(ServicesTest, TheAdStartUpTellsWhetherAndHowRevenueGoesToFirebase) {
    VirovIvevez::RegisterAdStartUpSteps();
    auto& ads = VirovIvevez::AdManager::Instance();  // it and what the start-up set go with the host
    // The second half only means something if the switch starts out off, so the test stops here if
    // it does not.
    ASSERT_FALSE(ads.SendAdRevenueToFirebase());
    Services().SendAdRevenueEvent(Revenue(0.02));
    // The paid event goes out although InitAdjust() was never called in this test; it does not
    // depend on the attribution SDK running.
    EXPECT_EQ(log.Count("AnalyticsEvent:ad_revenue_paid"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Changes the manager that is already in use. The next report sees the new value, so the
    // switch is read at each report and not once at start-up.
    from_json(nlohmann::json{{"sendAdRevenueToFirebase", true}}, ads);
    Services().SendAdRevenueEvent(Revenue(0.02));
    // The log is not cleared in between, so this is the total of both reports.
    EXPECT_EQ(log.Count("AnalyticsEvent:ad_revenue_paid"), 2);
    EXPECT_EQ(ErrorsSaying("AnalyticsServeces: Invalid ad mediation for Firebase."), 1);
    EXPECT_TRUE(FirebaseAnalytics::Events().empty());
}

TEST_F(ServicesTest, APurchaseReachesTheAttributionSdkWithItsTransactionId) {
    const AdjustPurchase gem{"store.gem", AdjustPurchase::Type::Consumable, 1.99, "USD"};
    const std::string receipt = R"({"Store":"StandinStore","TransactionID":"tx-9","Payload":"p"})";
    // Goes in through the manager, so the test covers the way from AnalyticsManager to the
    // services as well as the services themselves.
    AnalyticsManager::Instance().SendPurchaseEvent(gem, receipt);
    EXPECT_TRUE(Adjust::Events().empty()) << "nothing before the SDK runs";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    Services().InitAdjust(true);
    AnalyticsManager::Instance().SendPurchaseEvent(gem, receipt);
    // Valid JSON with no transaction id at all. That is accepted, unlike an id of the wrong type,
    // which makes the receipt unreadable in the next test.
    AnalyticsManager::Instance().SendPurchaseEvent(gem, R"({"Store":"StandinStore"})");
    const auto events = Adjust::Events();
    // Two and not three: the report made before InitAdjust() was dropped, not kept for later.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].transactionId, "tx-9");
    EXPECT_EQ(events[0].revenue, std::optional<double>(1.99));
    EXPECT_EQ(events[1].transactionId, "") << "a receipt without one is still reported";
}

TEST_F(ServicesTest, AnUnreadableReceiptDropsTheReportWithTwoWarnings) {
    Services().InitAdjust(true);
    // One receipt for each way of being unreadable: empty, no JSON, JSON that is not an object, an
    // id that is not a string, and an object whose closing brace is missing.
    const std::string receipts[] = {"", "not json", "[1, 2]", R"({"TransactionID": 5})",
                                    R"({"TransactionID": "tx-1")"};
    for (const auto& receipt : receipts) {
        log.Clear();
        Services().SendPurchaseEvent({"store.gem", AdjustPurchase::Type::Consumable, 1.99, "USD"}, receipt);
        const auto entries = log.Entries();
        // Each bad receipt costs exactly two warnings. The line below checks the one that names
        // the product, which tells a maintainer which payment went unreported.
        ASSERT_EQ(log.Count(LogLevel::Warning), 2) << receipt;
        EXPECT_EQ(log.Count(LogLevel::Warning, "Fail to log payment:store.gem @ Adjust"), 1) << receipt;
        // This can only fail for the second receipt, whose whole text is "not json".
        EXPECT_EQ(log.Count(LogLevel::Warning, "not json"), 0) << "the receipt's text stays out of the log";
    }
    EXPECT_TRUE(Adjust::Events().empty());
}

// A purchase made through the store's dialog is reported by the store adapter on its own.
TEST_F(ServicesTest, TheStoresPurchaseFlowReportsAGrantedPurchase) {
    platform::store::StoreSettings settings;
    // Short delays keep the number of stepped frames low; the store's start and its purchase both
    // run in game time.
    settings.initSeconds = 0.1f;
    settings.purchaseSeconds = 0.1f;
    platform::store::PackageProduct gem;
    // The game's id "gem" and the store's id "store.gem" differ on purpose: the purchase below is
    // made with the first, and the report must carry the second.
    gem.definition = {"gem", "store.gem", platform::store::ProductType::Consumable};
    gem.metadata = {"Gem", "", "$1.99", 1.99, "USD"};
    settings.products = {gem};
    platform::store::Store::SetSettings(settings);
    Services().InitAdjust(true);

    auto& purchases = VirovIvevez::PurchaseManager::Instance();
    // The cast is unchecked, so the test relies on the manager being set up with a
    // StorePurchaseAdapter.
    auto* store = static_cast<VirovIvevez::StorePurchaseAdapter*>(purchases.Adapter());
    // The purchase must wait for this, because the store takes its configured time to start.
    ASSERT_TRUE(world.StepUntil([store] { return store->IsInitialized(); }));
    int granted = 0;
    purchases.Purchase(
        "gem", [&](VirovIvevez::ProductPtr) { ++granted; },
        [](VirovIvevez::ProductPtr, VirovIvevez::PurchaseManager::Error error) {
            // A refused purchase is reported here with its reason; without this the test would
            // only show a wait that ran out.
            ADD_FAILURE() << VirovIvevez::ToString(error);
        });
    // The dialog has to be on screen before the tap, since the button's position is dereferenced
    // without a check.
    ASSERT_TRUE(world.StepUntil([] { return platform::store::Store::IsDialogOnScreen(); }));
    world.Tap(*platform::store::Store::BuyButtonScreenPosition());
    ASSERT_TRUE(world.StepUntil([&] { return granted == 1; }));
    const auto events = Adjust::Events();
    ASSERT_EQ(events.size(), 1u);
    // The id is made up by the store, so the test can only ask that one arrived.
    EXPECT_FALSE(events[0].transactionId.empty());
    EXPECT_EQ(
        events[0].callbackParameters,
        (platform::attribution::Parameters{{"product_id", "store.gem"}, {"product_type", "Consumable"}}));
}

// The first problem found is the one reported, and stops the SDK's start; consent is passed on only to a
// start that goes ahead.
TEST_F(ServicesTest, FacebookSettingsAreCheckedBeforeTheSdkStarts) {
    // The rows also fix the order of the checks: two ids of which one is "0" are reported as not
    // single, not as zero. A null error marks settings that are valid.
    struct Case {
        std::vector<std::string> appIds;
        const char* error;
    } cases[] = {
        {{"7301458826094153", "0"}, "FacebookSettings.AppIds must be single."},
        {{}, "FacebookSettings.AppId must NOT be empty."},
        {{""}, "FacebookSettings.AppId must NOT be empty."},
        {{"0"}, "FacebookSettings.AppId must NOT be 0."},
        {{std::string(AnalyticsServices::DemoFacebookAppId)},
         "FacebookSettings.AppId must not to be Demo's ID in Release Build."},
        {{"7301458826094153"}, nullptr},
    };
    for (const auto& c : cases) {
        Restart();
        log.Clear();
        std::vector<bool> consents;
        AnalyticsServices::SetFacebookConsentSetter([&](bool granted) { consents.push_back(granted); });
        FacebookSettings::SetAppIdsForTests(c.appIds);
        const std::string what = c.error ? c.error : "valid";
        EXPECT_EQ(Services().IsValidFacebookSettings(), c.error == nullptr) << what;
        // IsValidFacebookSettings() logs its error too. Clearing the log here leaves only the
        // errors of the two starts below to be counted.
        log.Clear();
        // Unlike the Firebase start, a call without consent still starts this SDK; it only passes
        // the refusal on.
        Services().InitFacebookAnalytics(false);
        Services().InitFacebookAnalytics(true);
        // Two errors for bad settings because each call checks them again; a failed start is not
        // remembered.
        EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 2 : 0) << what;
        if (c.error) {
            EXPECT_EQ(ErrorsSaying(c.error), 2) << what;
        }
        EXPECT_EQ(Services().IsFacebookAnalyticsInited(), c.error == nullptr) << what;
        EXPECT_EQ(FB::Activations(), c.error ? 0 : 1) << what << ": started once";
        // With valid settings the second call activates nothing more but still passes its consent
        // on, so a player's later change of mind gets through.
        EXPECT_EQ(consents, c.error ? std::vector<bool>{} : (std::vector<bool>{false, true})) << what;
    }
}

// Sets no ids of its own, so it reads those the settings hold by default.
TEST_F(ServicesTest, TheShippedFacebookSettingsAreValid) {
    EXPECT_EQ(FacebookSettings::AppIds().size(), 1u);
    EXPECT_TRUE(Services().IsValidFacebookSettings());
}

TEST(AnalyticsServicesBundleIds, DemoAndChinaBuildsAreToldByTheIdentifier) {
    const std::string demo(AnalyticsServices::DemoBundleId);
    // A demo identifier is the demo id itself or the demo id followed by a dot, so demo + "x" is
    // another game. A China identifier ends in ".china" with its dot, so "gamechina" does not
    // count. The two answers are independent, and demo + ".china" is both.
    struct Case {
        std::string identifier;
        bool demo;
        bool china;
    } cases[] = {
        {demo, true, false},
        {demo + ".china", true, true},
        {demo + ".x", true, false},
        {demo + "x", false, false},
        {demo + ".", true, false},
        {demo.substr(0, demo.size() - 1), false, false},
        {"com.springline.game", false, false},
        {"com.springline.game.china", false, true},
        {"com.springline.gamechina", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsServices::IsDemoBundleId(c.identifier), c.demo) << c.identifier;
        EXPECT_EQ(AnalyticsServices::IsChinaBundleId(c.identifier), c.china) << c.identifier;
    }
    // Without an argument the function looks at the running application's identifier.
    EXPECT_FALSE(AnalyticsServices::IsDemoBundleId()) << "the game's own identifier";
}

TEST_F(ServicesTest, TheReleaseGuardRefusesAMissingOrDemoAttributionToken) {
    // Only a release build refuses a token, and only an empty one or the demo's. "gameapptoken"
    // passes because it is neither; its form is not examined.
    struct Case {
        bool development;
        std::string token;
        bool valid;
    } cases[] = {
        {false, "", false},
        {false, std::string(AnalyticsServices::DemoAdjustAppToken), false},
        {false, "gameapptoken", true},
        {true, "", true},
        {true, std::string(AnalyticsServices::DemoAdjustAppToken), true},
    };
    for (const auto& c : cases) {
        log.Clear();
        engine::Application::SetDevelopmentBuild(c.development);
        Services().adjustAppToken = c.token;
        EXPECT_EQ(Services().IsValid(), c.valid) << c.token;
        // The error comes exactly with a refusal, so a development build accepts the same tokens
        // without a word in the log.
        EXPECT_EQ(ErrorsSaying("AnalyticsServices.AdjustAppToken must not to be empty or same as Demo's in a "
                               "Release Build."),
                  c.valid ? 0 : 1)
            << c.token;
    }
    Services().SetDemoSettings();
    EXPECT_EQ(Services().adjustAppToken, AnalyticsServices::DemoAdjustAppToken);
    // Clearing leaves an empty token, which a release build would then refuse until a real one is
    // set.
    Services().ClearSettings();
    EXPECT_EQ(Services().adjustAppToken, "");
}

TEST_F(ServicesTest, TheConversionValueIsNeverUpdatedFromHere) {
    // Callers get false and must not take the call as having stored the value. The arguments are a
    // value-initialised type and an arbitrary number.
    EXPECT_FALSE(Services().UpdateConversionValue(VirovIvevez::ConversionValueType{}, 3));
}

}  // namespace
