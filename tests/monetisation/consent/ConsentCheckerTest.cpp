// The ad networks' consent checkers: when they want the busy indicator, what they store (plain integers
// in the preference store) and report for each answer of their network, and the plug-in bridge's messages.
#include "monetisation/consent/ConsentChecker.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "monetisation/consent/AdmobConsentObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/consent/AdmobConsentPlugin.h"
#include "support/TempFolder.h"
#include "support/TestAds.h"
#include "support/World.h"

namespace {

using VirovIvevez::AdmobConsentChecker;
using VirovIvevez::AdmobConsentObject;
using VirovIvevez::ApplovinConsentChecker;
using VirovIvevez::ConsentChecker;
using VirovIvevez::IronsourceConsentChecker;
using VirovIvevez::MopubConsentChecker;
using VirovIvevez::Ternary;
using Status = ConsentChecker::Status;
using engine::Preferences;
using platform::consent::AdmobConsentPlugin;

// Absent entries read as this.
constexpr int Absent = -99;
// Asks HasKey first because GetInt alone cannot tell a missing entry from a stored number. A
// missing key reads as -99, which no test expects as a stored value: the checkers store 1 or -1.
int Stored(std::string_view key) { return Preferences::HasKey(key) ? Preferences::GetInt(key) : Absent; }

class CheckerTest : public ::testing::Test {
protected:
    // The world is a member, so it already exists when this body runs. Android is the starting
    // platform; the iOS test overrides it in its own body. Open's result is false on success,
    // hence EXPECT_FALSE.
    CheckerTest() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        EXPECT_FALSE(Preferences::Open(folder / "preferences.db"));
    }
    // Ends the world while the folder holding the preference file still exists. Keep the folder
    // declared before the world, so that the members' own destruction order agrees.
    ~CheckerTest() override { world.reset(); }

    engine::testing::TempFolder folder;
    // std::in_place builds the world together with the fixture; the optional is there so that the
    // destructor can end it early.
    std::optional<engine::testing::World> world{std::in_place};
};

// A checker with the sensitivity and consent the test gives it.
struct FixedChecker : ConsentChecker {
    // Neither field has a default, so a test must set both before it calls anything on the
    // checker.
    Ternary sensitivity;
    Status consent;
    Ternary GetSensitivity() const override { return sensitivity; }
    Status GetConsent() const override { return consent; }
};

// Sensitivity is looked at first. Undefined wants the indicator even with Consented or
// Insensitive, and False never wants it, even with Denied. With True the consent decides: Unknown
// and Denied want it, Consented and Insensitive do not.
TEST(ConsentCheckerIndicator, WantedWhileTheNetworkHasNotDecidedOrAsksAndHasNoConsent) {
    struct Case {
        Ternary sensitivity;
        Status consent;
        bool indicator;
    } cases[] = {
        {Ternary::Undefined, Status::Consented, true}, {Ternary::Undefined, Status::Insensitive, true},
        {Ternary::True, Status::Unknown, true},        {Ternary::True, Status::Denied, true},
        {Ternary::True, Status::Consented, false},     {Ternary::True, Status::Insensitive, false},
        {Ternary::False, Status::Unknown, false},      {Ternary::False, Status::Denied, false},
    };
    for (const auto& c : cases) {
        FixedChecker checker;
        checker.sensitivity = c.sensitivity;
        checker.consent = c.consent;
        EXPECT_EQ(checker.ShouldShowIndicator(), c.indicator)
            << static_cast<int>(c.sensitivity) << " " << ToString(c.consent);
        // Decided is the exact opposite of wanting the indicator, so a change to one rule has to
        // keep the other in step.
        EXPECT_EQ(checker.IsDecided(), !c.indicator);
    }
}

// Feeds the SDK's state straight into OnSdkInitialized, without an SDK. The report is checked
// right after the call with no world step, so the callback has to run before the call returns.
TEST_F(CheckerTest, ApplovinStoresWhatTheSdkLearntAndReportsIt) {
    using State = platform::ads::ConsentDialogState;
    struct Case {
        const char* what;
        State state;
        // 1 stands for sensitive, -1 for not sensitive, and Absent means that the key must not
        // exist at all.
        int storedSensitivity;
        Status reported;
        bool indicatorAfter;
    } cases[] = {
        {"applies, nothing consented yet", State::Applies, 1, Status::Unknown, true},
        {"does not apply", State::DoesNotApply, -1, Status::Insensitive, false},
        // Nothing stored, so the next start asks again; for this run the region counts as not sensitive.
        {"the SDK cannot tell", State::Unknown, Absent, Status::Insensitive, false},
    };
    auto& checker = ApplovinConsentChecker::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The checker is one shared instance and keeps what the previous row learnt. Without this
        // the third row could still find the -1 of the second, where it expects no entry.
        checker.Reset();
        EXPECT_TRUE(checker.ShouldShowIndicator()) << "nothing learnt yet";
        // Starts empty, so a callback that never ran differs from one that reported any status.
        std::optional<Status> reported;
        checker.OnSdkInitialized(static_cast<int>(c.state), [&](Status status) { reported = status; });
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForSensitivity), c.storedSensitivity);
        // Learning the region is not consenting: in none of the three rows does the SDK's start
        // write a consent entry on Android.
        EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForConsent), Absent);
        EXPECT_EQ(checker.ShouldShowIndicator(), c.indicatorAfter);
    }

    std::optional<Status> reported;
    // The state arrives as a plain integer, so a number outside the enum can get this far. The
    // callback must then stay uncalled, rather than be given a fallback such as Insensitive.
    checker.OnSdkInitialized(7, [&](Status status) { reported = status; });
    EXPECT_FALSE(reported) << "a state the SDK does not define reports nothing";
}

// Goes through two starts with the same SDK state, Applies. The first has no consent stored; the
// second finds the 1 that SetConsentedAll wrote and therefore reports Consented where a fresh
// installation reports Unknown.
TEST_F(CheckerTest, ApplovinConsentGivenOnceIsReportedOnLaterStartsAndReachesTheNetworks) {
    auto& checker = ApplovinConsentChecker::Instance();
    checker.Reset();
    // The callback is empty here, so OnSdkInitialized has to accept having nobody to report to.
    checker.OnSdkInitialized(static_cast<int>(platform::ads::ConsentDialogState::Applies), {});
    checker.SetConsentedAll();
    EXPECT_EQ(platform::ads::AdNetwork::HasUserConsent(), true);
    EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForConsent), 1);
    EXPECT_EQ(Stored(AdmobConsentChecker::KeyForConsent), 1) << "AdMob is told too";
    // The plug-in's call list is read after the world has been stepped; front() is the first call
    // the plug-in received.
    world->Step(2);
    EXPECT_EQ(AdmobConsentPlugin::Calls().front(), "SetConsent(true)");

    // The stored entries must survive this call, since the Consented expected below can come only
    // from them.
    ApplovinConsentChecker::Instance().ForgetRunStateForTests();  // a later start
    std::optional<Status> reported;
    checker.OnSdkInitialized(static_cast<int>(platform::ads::ConsentDialogState::Applies),
                             [&](Status status) { reported = status; });
    EXPECT_EQ(reported, Status::Consented);
    EXPECT_FALSE(checker.ShouldShowIndicator());

    // Reset has to delete the entries, not write a zero: a stored 0 would read as 0 and not as
    // Absent. It also leaves the shared instance empty for the tests that follow.
    checker.Reset();
    EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForConsent), Absent);
    EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForSensitivity), Absent);
}

TEST_F(CheckerTest, ApplovinOnIos14_5OrLaterConsentsWithoutAsking) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    // The rule needs both the platform and a version of at least 14.5; 17.1 is above it. The same
    // Applies on Android reports Unknown and stores no consent, while here a consent of 1 is
    // written without SetConsentedAll being called.
    engine::Application::SetOperatingSystem("iOS 17.1");
    auto& checker = ApplovinConsentChecker::Instance();
    checker.Reset();
    std::optional<Status> reported;
    checker.OnSdkInitialized(static_cast<int>(platform::ads::ConsentDialogState::Applies),
                             [&](Status status) { reported = status; });
    EXPECT_EQ(reported, Status::Consented);
    EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForSensitivity), 1);
    EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForConsent), 1);
}

// An answer has two effects, a stored sensitivity and a reported status. The three answers that
// imply a sensitive region store 1 whatever the player chose: NON_PERSONALIZED gives 1 and Denied.
// An answer that is not understood stores nothing and reports Failed.
TEST_F(CheckerTest, AdmobMapsThePluginsAnswerToAStoredSensitivityAndAStatus) {
    struct Case {
        const char* answer;
        int storedSensitivity;
        Status reported;
    } cases[] = {
        {"UNKNOWN", 1, Status::Unknown},         {"PERSONALIZED", 1, Status::Consented},
        {"NON_PERSONALIZED", 1, Status::Denied}, {"INSENSITIVE", -1, Status::Insensitive},
        {"BROKEN", Absent, Status::Failed},
    };
    auto& checker = AdmobConsentChecker::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        checker.Reset();
        // The answer has to be set before Init, which sends the question to the plug-in.
        AdmobConsentPlugin::SetCheckAnswer(c.answer);
        // A vector and not an optional, so that a second report for the same question would fail
        // the comparison.
        std::vector<Status> reported;
        checker.Init({}, [&](Status status) { reported.push_back(status); });
        EXPECT_TRUE(reported.empty()) << "the plug-in answers later";
        world->Step(2);
        EXPECT_EQ(reported, std::vector<Status>{c.reported});
        EXPECT_EQ(Stored(AdmobConsentChecker::KeyForSensitivity), c.storedSensitivity);
    }
    // The first call recorded over all rows must carry the checker's publisher identifier, which
    // shows that Init passes it on.
    EXPECT_EQ(AdmobConsentPlugin::Calls().front(),
              "CheckConsent(" + std::string(AdmobConsentChecker::AdmobPublisherIdentifier) + ")");
}

// A refusal is an answer but not a decision: the region is stored as sensitive and the consent is
// Denied, the pair for which the indicator is wanted.
TEST_F(CheckerTest, AdmobRefusedKeepsTheIndicatorUntilConsentIsStored) {
    auto& checker = AdmobConsentChecker::Instance();
    checker.Reset();
    AdmobConsentPlugin::SetCheckAnswer("NON_PERSONALIZED");
    std::optional<Status> reported;
    checker.Init({}, [&](Status status) { reported = status; });
    world->Step(3);
    EXPECT_EQ(reported, Status::Denied);
    EXPECT_TRUE(checker.ShouldShowIndicator());
    // Storing the consent is enough to turn the indicator off; no second Init or answer from the
    // plug-in is needed.
    checker.SetConsentedAll();
    EXPECT_EQ(Stored(AdmobConsentChecker::KeyForConsent), 1);
    EXPECT_FALSE(checker.ShouldShowIndicator());
}

TEST_F(CheckerTest, IronsourceNeverReportsAndStoresItsConsentAndAdmobsWhenTold) {
    auto& checker = IronsourceConsentChecker::Instance();
    checker.Reset();
    bool reported = false;
    checker.Init({}, [&](Status) { reported = true; });
    // Silence can only be watched for a limited time. Five steps are more than the two within
    // which the AdMob plug-in answers in these tests.
    world->Step(5);
    EXPECT_FALSE(reported);
    EXPECT_EQ(checker.GetConsent(), Status::Unknown);
    // Unlike the report, the stored consent does work for this network: it moves GetConsent from
    // Unknown to Consented and writes AdMob's entry along with its own.
    checker.SetConsentedAll();
    EXPECT_EQ(Stored(IronsourceConsentChecker::KeyForConsent), 1);
    EXPECT_EQ(Stored(AdmobConsentChecker::KeyForConsent), 1);
    EXPECT_EQ(checker.GetConsent(), Status::Consented);
    checker.Reset();
    EXPECT_EQ(Stored(IronsourceConsentChecker::KeyForConsent), Absent);
}

TEST_F(CheckerTest, MopubReportsInsensitiveAtOnce) {
    std::optional<Status> reported;
    // No step follows, so the report must have been made before Init returned.
    MopubConsentChecker::Instance().Init({}, [&](Status status) { reported = status; });
    EXPECT_EQ(reported, Status::Insensitive);
    EXPECT_FALSE(MopubConsentChecker::Instance().ShouldShowIndicator());
}

// A message has the form method, colon, status word. The method picks the callback and the word
// becomes the number it receives: "SetConsent:PERSONALIZED" reaches the second callback as 1 and
// is heard as "set=1".
TEST_F(CheckerTest, TheBridgeRoutesEachAnswerToItsMethodAndRejectsWhatItDoesNotKnow) {
    using Answer = AdmobConsentObject::Status;
    auto* bridge = AdmobConsentObject::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject().name(), "AdmobConsentObject") << "the name the plug-in addresses";
    std::vector<std::string> heard;
    // Makes a callback that tags what it hears with its method's name. The inner lambda copies the
    // name, because the parameter is gone once listen returns; the list is held by reference and
    // has to outlive the callbacks.
    const auto listen = [&](const char* method) {
        return [&heard, method](Answer status) {
            heard.push_back(std::string(method) + "=" + std::to_string(static_cast<int>(status)));
        };
    };
    // The three callbacks are registered once and stay in place after an answer: the table below
    // sends several CheckConsent messages and expects each to be heard.
    bridge->CheckConsent(listen("check"));
    bridge->SetConsent(listen("set"), true);
    bridge->GetConsent(listen("get"));
    world->Step(2);  // the plug-in's own answers to the three calls
    heard.clear();

    struct Case {
        const char* message;
        std::vector<std::string> heard;
        bool error;
    } cases[] = {
        {"CheckConsent:UNKNOWN", {"check=0"}, false},
        {"SetConsent:PERSONALIZED", {"set=1"}, false},
        {"GetConsent:NON_PERSONALIZED", {"get=2"}, false},
        {"CheckConsent:INSENSITIVE", {"check=3"}, false},
        {"CheckConsent", {"check=4"}, false},          // no status word
        {"CheckConsent:", {"check=4"}, false},         // an empty one
        {"CheckConsent:unknown", {"check=4"}, false},  // the words are upper case
        {"CheckConsent:UNKNOWN:extra", {"check=4"}, false},
        {"checkconsent:UNKNOWN", {}, true},
        {"Bogus:UNKNOWN", {}, true},
        {"", {}, true},
        {":UNKNOWN", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        heard.clear();
        // A new capture for each row, so the counts below belong to one message.
        engine::LogCapture log;
        AdmobConsentPlugin::Send(c.message);
        world->Step(2);
        // A known method with an unreadable status is still delivered, as 4, so the caller is not
        // left waiting. An unknown method reaches no callback.
        EXPECT_EQ(heard, c.heard);
        // The error belongs to the method, not to the status: "CheckConsent:unknown" logs none,
        // "Bogus:UNKNOWN" logs one.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "OnRecievePluginCallback: Error: Invalid callback"),
                  c.error ? 1 : 0);
        // Each message is logged once on arrival, including those that are then rejected.
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "AdmobConsentObject.OnRecievePluginCallback: "), 1);
    }
}

TEST_F(CheckerTest, AnAnswerNobodyReceivesIsDroppedWithAWarning) {
    engine::LogCapture log;
    // Calls the plug-in directly. Nothing in this test has asked for the bridge's instance, so the
    // answer finds no object of that name in the world.
    AdmobConsentPlugin::CheckConsent("pub-1");
    world->Step(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no object \"AdmobConsentObject\" receives"), 1);
}

// Runs the whole path from Init through the SDK's start to the callback. The inner block ends the
// world and the ads before the store is closed, and the folder goes last.
TEST(ApplovinConsentCheckerWithTheSdk, TheSdksStartIsHeardOnTheMainThreadAndStored) {
    engine::testing::TempFolder folder;
    ASSERT_FALSE(Preferences::Open(folder / "preferences.db"));
    {
        auto network = engine::testing::TestAds::Quick();
        // The network's description has to be complete before TestAds is built from it.
        network.consentDialogState = platform::ads::ConsentDialogState::Applies;
        engine::testing::TestAds ads(network);
        engine::testing::World world;
        auto& checker = ApplovinConsentChecker::Instance();
        checker.Reset();
        std::vector<Status> reported;
        bool onMainThread = false;
        // Taken on the thread that steps the world, which is the one the callback is compared
        // with.
        const auto mainThread = std::this_thread::get_id();
        checker.Init({}, [&](Status status) {
            reported.push_back(status);
            onMainThread = std::this_thread::get_id() == mainThread;
        });
        EXPECT_TRUE(VirovIvevez::AdManager::Instance().IsInitingAdMediation) << "the checker starts the SDK";
        // An assertion, since the checks below mean nothing without a report; the limit of 120
        // keeps a silent SDK from hanging the test.
        ASSERT_TRUE(world.StepUntil([&] { return !reported.empty(); }, 120));
        EXPECT_EQ(reported, std::vector<Status>{Status::Unknown});
        EXPECT_TRUE(onMainThread);
        EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForSensitivity), 1);
        // The checker outlives the world of this block, so it is emptied while the store is still
        // open.
        checker.Reset();
    }
    Preferences::Close();
}

TEST(ApplovinConsentCheckerWithTheSdk, AnSdkAlreadyUpAnswersFromItsConfiguration) {
    engine::testing::TempFolder folder;
    ASSERT_FALSE(Preferences::Open(folder / "preferences.db"));
    {
        auto network = engine::testing::TestAds::Quick();
        network.consentDialogState = platform::ads::ConsentDialogState::DoesNotApply;
        engine::testing::TestAds ads(network);
        engine::testing::World world;
        ads.Start();
        // Waits until the SDK is up before the checker is initialised. Its start has then passed,
        // and a checker that only listened for it would never report.
        ASSERT_TRUE(world.StepUntil([] { return platform::ads::AdNetwork::IsInitialized(); }, 120));
        auto& checker = ApplovinConsentChecker::Instance();
        checker.Reset();
        std::vector<Status> reported;
        checker.Init({}, [&](Status status) { reported.push_back(status); });
        world.Step(3);
        // One report exactly: the answer read from the running SDK must not be repeated.
        EXPECT_EQ(reported, std::vector<Status>{Status::Insensitive});
        EXPECT_EQ(Stored(ApplovinConsentChecker::KeyForSensitivity), -1);
        checker.Reset();
    }
    Preferences::Close();
}

TEST(AdmobConsentObjectConvert, KnowsTheFourWordsAndFailsEverythingElse) {
    using Answer = AdmobConsentObject::Status;
    EXPECT_EQ(AdmobConsentObject::Convert("INSENSITIVE"), Answer::Insensitive);
    EXPECT_EQ(AdmobConsentObject::Convert("UNKNOWN"), Answer::Unknown);
    EXPECT_EQ(AdmobConsentObject::Convert("PERSONALIZED"), Answer::Personalized);
    EXPECT_EQ(AdmobConsentObject::Convert("NON_PERSONALIZED"), Answer::NonPersonalized);
    // Matching is exact: another case, a leading space or a trailing line break all fail. "FAILED"
    // is not one of the known words either; it ends as Failed like any other text.
    for (const char* other : {"", "FAILED", "Personalized", " UNKNOWN", "PERSONALIZED\n"})
        EXPECT_EQ(AdmobConsentObject::Convert(other), Answer::Failed) << other;
}

}  // namespace
