// The consent flow's outcomes: what the player sees and what starts, by region, stored answer and the ad
// network's checker; the stored record; and the flow's edges (reset, a bad answer, the privacy link).
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/IOUtility.h"
#include "tests/monetisation/consent/ConsentFixture.h"

namespace {

using namespace consent_testing;
using Calls = std::vector<std::string>;

// The comparison is of whole lists, so the order counts as well as the entries: ads come before
// analytics when nothing has to be waited for.
const Calls AllStarted{"ads", "units", "analytics:true", "remote:true"};

// One row of the outcome table. Lists that stay empty mean that nothing may start at that point,
// which is checked just as strictly as the full ones.
struct Outcome {
    const char* what;
    const char* region;
    Ternary stored;                 // the player's earlier answer
    std::optional<Status> checker;  // what the network reports; empty: no checker
    // What GetConsent returns, as opposed to what Init reports. The two differ in the failed row,
    // where the report is Failed but the consent stays Insensitive.
    Status checkerConsent = Status::Insensitive;
    bool dialog;           // the own dialog is shown
    Calls before;          // started before any answer
    // Holds only what the answer adds. When the network alone needs consent, analytics and remote
    // configuration have already started and accepting adds the ads and their units.
    Calls afterAccept;     // started once the player accepts (when asked)
    int consentedAll = 0;  // the checker was told the player consented
};

// Each row gets an empty store, optionally an earlier answer, and optionally a scripted network.
// Region and network are separate reasons to ask: the first holds back everything, the second only
// the ads.
TEST_F(ConsentTest, WhatThePlayerSeesAndWhatStartsFollowRegionAnswerAndTheNetworksStatus) {
    const Outcome cases[] = {
        {"not sensitive, no checker",
         "JP",
         Ternary::Undefined,
         std::nullopt,
         Status::Insensitive,
         false,
         AllStarted,
         {}},
        {"not sensitive, the network consented",
         "JP",
         Ternary::Undefined,
         Status::Consented,
         Status::Consented,
         false,
         AllStarted,
         {}},
        {"not sensitive, the network was refused",
         "US",
         Ternary::Undefined,
         Status::Denied,
         Status::Denied,
         false,
         AllStarted,
         {}},
        {"sensitive, first run: asked before anything starts",
         "FR",
         Ternary::Undefined,
         std::nullopt,
         Status::Insensitive,
         true,
         {},
         AllStarted},
        {"sensitive, accepted before: not asked again",
         "FR",
         Ternary::True,
         std::nullopt,
         Status::Insensitive,
         false,
         AllStarted,
         {}},
        {"sensitive, refused before: ads, but no analytics nor remote configuration",
         "DE",
         Ternary::False,
         std::nullopt,
         Status::Insensitive,
         false,
         {"ads", "units", "analytics:false"},
         {}},
        {"lower case is no region of the list",
         "fr",
         Ternary::Undefined,
         std::nullopt,
         Status::Insensitive,
         false,
         AllStarted,
         {}},
        {"not sensitive, the network needs consent: asked for it, analytics at once",
         "JP",
         Ternary::Undefined,
         Status::Unknown,
         Status::Unknown,
         true,
         {"analytics:true", "remote:true"},
         {"ads", "units"},
         1},
        {"accepted before, the network needs consent: told without asking",
         "FR",
         Ternary::True,
         Status::Unknown,
         Status::Unknown,
         false,
         AllStarted,
         {},
         1},
        {"sensitive, first run, the network needs consent: one question covers both",
         "FR",
         Ternary::Undefined,
         Status::Unknown,
         Status::Unknown,
         true,
         {},
         AllStarted,
         1},
        {"the network's check failed: no ads this run",
         "JP",
         Ternary::Undefined,
         Status::Failed,
         Status::Insensitive,
         false,
         {"analytics:true", "remote:true"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Deleted before the restart, so that the new manager finds no record of the previous row.
        VirovIvevez::IOUtility::Prefs::DeleteEncryptedKey(ConsentManager::ConsentKey);
        Restart();
        InRegion(c.region);
        if (c.stored != Ternary::Undefined) {
            // Called for its effect: it settles the region while the row's override is in force,
            // so the record holds a region as well as the answer. The result is not needed.
            Manager().IsSensitiveRegionForSorbel();
            Manager().SetConsentToSorbel(c.stored);
            // Drops the manager that wrote the answer, so the flow has to read it from the store.
            // The restart also forgets the region override, which is why it is set again.
            Restart();
            InRegion(c.region);
        }
        ScriptedChecker checker;
        // Left empty when the row has no checker; the checker is then not installed, so its held
        // callback plays no part.
        checker.reports = c.checker;
        checker.consent = c.checkerConsent;
        // A network that needs consent finds the region sensitive; one whose check failed never decided it.
        checker.sensitivity = c.checker == Status::Failed           ? Ternary::Undefined
                              : c.checkerConsent == Status::Unknown ? Ternary::True
                                                                    : Ternary::False;
        if (c.checker) UseChecker(checker);

        ConsentManager::Init();
        world->Step();
        EXPECT_EQ(DialogAsks(), c.dialog);
        EXPECT_EQ(started.calls, c.before);
        if (c.dialog) {
            // While the question is open the flow is not decided, whether the region or the
            // network is the reason for asking.
            EXPECT_FALSE(ConsentManager::IsDecided());
            Accept();
            Calls expected = c.before;
            // The calls are one running list, so the expected one is built the same way: two
            // entries before the answer and two after it make four.
            expected.insert(expected.end(), c.afterAccept.begin(), c.afterAccept.end());
            EXPECT_EQ(started.calls, expected);
            EXPECT_EQ(Manager().IsConsentedToSorbel(), Ternary::True);
        }
        // The network is told when it needs consent and the player has given it, now or on an
        // earlier start. In the other rows the count stays 0.
        EXPECT_EQ(checker.consentedAll, c.consentedAll);
        EXPECT_TRUE(Manager().IsInitialized()) << "the flow completes";
        // The dialog is gone after one more step, not necessarily at the moment the flow
        // completes.
        world->Step();
        EXPECT_EQ(Dialog(), nullptr) << "the dialog goes with the flow";
        // An empty optional differs from Failed, so the rows without a checker also expect a
        // decided flow. Only the failed check completes without a decision.
        EXPECT_EQ(ConsentManager::IsDecided(), c.checker != Status::Failed);
    }
}

TEST_F(ConsentTest, ANetworkThatHasNotDecidedKeepsTheIndicatorUpUntilItAnswers) {
    InRegion("JP");
    // Its reports field stays empty, so Init keeps the callback until the test calls Answer.
    ScriptedChecker checker;
    checker.sensitivity = Ternary::Undefined;  // nothing learnt yet
    UseChecker(checker);

    ConsentManager::Init();
    world->Step();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsIndicatorShown());
    EXPECT_TRUE(Dialog()->IsBackgroundShown());
    EXPECT_FALSE(Dialog()->IsDialogShown());
    // The region is not sensitive, so analytics and remote configuration do not wait for the ad
    // network; only the ads do.
    EXPECT_EQ(started.calls, (Calls{"analytics:true", "remote:true"}));
    EXPECT_FALSE(ConsentManager::IsDecided());

    // Changed before the answer is given, so the checker already counts as decided when the flow
    // hears from it.
    checker.sensitivity = Ternary::False;
    checker.Answer(Status::Insensitive);
    world->Step();
    // The ads come last here, unlike in AllStarted, because they started only after the network's
    // answer.
    EXPECT_EQ(started.calls, (Calls{"analytics:true", "remote:true", "ads", "units"}));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(ConsentManager::IsDecided());
}

TEST_F(ConsentTest, ANetworkThatNeverAnswersEndsTheWaitAfterTheTimeOutWithoutAds) {
    InRegion("FR");
    ScriptedChecker checker;
    checker.sensitivity = Ternary::True;
    checker.consent = Status::Unknown;
    UseChecker(checker);
    // Shortened before Init, so the wait that starts after the player's answer already uses it.
    Manager().timeoutSpan = VirovIvevez::SerializableTimeSpan::CreateFromTotalSeconds(2);
    ConsentManager::Init();
    world->Step();
    Accept();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsIndicatorShown()) << "busy while the network is asked";
    // The player has accepted, which releases analytics and remote configuration. The ads still
    // depend on the network, which has been asked but stays silent.
    EXPECT_EQ(started.calls, (Calls{"analytics:true", "remote:true"}));

    engine::LogCapture log;
    // Two seconds at 60 steps each, plus two steps to be past the limit.
    world->Step(60 * 2 + 2);
    EXPECT_EQ(Dialog(), nullptr) << "the busy screen no longer holds the game";
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "did not answer within 2 s"), 1);

    // The scripted checker still holds the flow's callback, so the answer does arrive after the
    // flow has ended. It must be recognised as late: no ads, and no consent passed to the network.
    checker.Answer(Status::Unknown);
    EXPECT_EQ(started.calls, (Calls{"analytics:true", "remote:true"})) << "a late answer starts nothing";
    EXPECT_EQ(checker.consentedAll, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "came after the time-out"), 1);
    Manager().timeoutSpan = VirovIvevez::SerializableTimeSpan::CreateFromTotalSeconds(10);
}

TEST_F(ConsentTest, TheFlowRunsOncePerRunAndTheAnswerIsStoredForTheNext) {
    InRegion("FR");
    ConsentManager::Init();
    // Neither this call nor the one after completion may start a second flow; the list of calls
    // would then hold entries twice.
    ConsentManager::Init();  // while it waits for the player
    world->Step();
    Accept();
    EXPECT_EQ(started.calls, AllStarted);
    ConsentManager::Init();
    EXPECT_EQ(started.calls, AllStarted) << "completed: nothing starts twice";

    // The record as the next start reads it: the region decided once, and the answer.
    const auto raw = VirovIvevez::IOUtility::Prefs::LoadEncryptedString(ConsentManager::ConsentKey, "");
    // Both sides are parsed, so the order of the keys does not matter, while an extra or missing
    // key fails. Both values are stored as the number 1, the region's decision and the player's
    // yes.
    EXPECT_EQ(nlohmann::json::parse(raw),
              nlohmann::json::parse(R"({"IsSensitiveRegionForSorbel":1,"ConsentToSorbel":1})"));

    Restart();
    InRegion("JP");  // the region is decided once per installation
    ConsentManager::Init();
    world->Step();
    EXPECT_FALSE(DialogAsks());
    EXPECT_EQ(started.calls, AllStarted);
    // Tells the stored region from the current one. JP alone would also start everything without
    // asking, so the checks above do not prove that the old decision was kept; this one does.
    EXPECT_TRUE(Manager().IsSensitiveRegionForSorbel());
}

TEST_F(ConsentTest, ADamagedRecordIsKeptAsideAndThePlayerIsAskedAgain) {
    // Four kinds of damage: an answer outside the known values, a text where a number belongs, a
    // list in place of an object, and text that is no JSON.
    for (const char* damaged : {R"({"IsSensitiveRegionForSorbel":1,"ConsentToSorbel":7})",
                                R"({"IsSensitiveRegionForSorbel":"yes"})", "[1,1]", "not json"}) {
        SCOPED_TRACE(damaged);
        VirovIvevez::IOUtility::Prefs::SaveEncryptedString(ConsentManager::ConsentKey, damaged);
        // The record is read by a new manager, so the damage has to be in the store before the
        // restart.
        Restart();
        InRegion("FR");
        engine::LogCapture log;
        ConsentManager::Init();
        world->Step();
        EXPECT_TRUE(DialogAsks());
        // A damaged record must not count as consent. Although the first one names a sensitive
        // region and some answer, nothing starts before the player is asked.
        EXPECT_TRUE(started.Nothing());
        // One warning for each damaged record, not one for each time it is looked at.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "consent"), 1);
        VirovIvevez::IOUtility::Prefs::DeleteEncryptedKey(ConsentManager::ConsentKey);
    }
}

TEST_F(ConsentTest, ADevelopmentBuildAsksWhenTheDebugSwitchSaysSoWhateverTheRegion) {
    // Set before the flow decides the region. JP is not a listed region, so the question below can
    // come only from the debug switch.
    engine::Application::SetDevelopmentBuild(true);
    InRegion("JP");
    Manager().isSensitiveRegionForDebug = true;
    ConsentManager::Init();
    world->Step();
    EXPECT_TRUE(DialogAsks());
    EXPECT_TRUE(Manager().IsSensitiveRegionForSorbel());
    Manager().isSensitiveRegionForDebug = false;
    engine::Application::SetDevelopmentBuild(false);
}

TEST_F(ConsentTest, ThePrivacyPolicyButtonOpensThePageAndAsksOnWithoutAnswering) {
    InRegion("FR");
    ConsentManager::Init();
    world->Step();
    // The list may already hold entries, so the tap is judged by the difference: exactly one more
    // address.
    const auto opened = engine::Application::openedUrls().size();
    world->Tap(engine::testing::ScreenCentre(Dialog()->PrivacyPolicyButton()->gameObject()));
    ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
    EXPECT_EQ(engine::Application::openedUrls().back(), ConsentManager::PrivacyPolicyURL);
    EXPECT_TRUE(DialogAsks());
    EXPECT_TRUE(started.Nothing());
    // Opening the page is not an answer: the consent stays Undefined and the dialog keeps waiting.
    EXPECT_EQ(Manager().IsConsentedToSorbel(), Ternary::Undefined);
}

TEST_F(ConsentTest, ResetClearsTheStoredDataButTheFlowDoesNotRunAgainInThisRun) {
    InRegion("JP");
    ConsentManager::Init();
    // No world step is needed: in a region that is not sensitive and with no checker, the flow
    // finishes inside Init.
    ASSERT_TRUE(Manager().IsInitialized());
    Manager().Reset();
    EXPECT_FALSE(VirovIvevez::IOUtility::Prefs::LoadEncryptedObject<VirovIvevez::ConsentData>(
        ConsentManager::ConsentKey));
    // Each start still appears once, so clearing the record has not set the flow going again.
    EXPECT_EQ(started.calls, AllStarted);
}

TEST_F(ConsentTest, AnUndefinedAnswerIsRefusedAndEndsTheFlow) {
    InRegion("FR");
    ConsentManager::Init();
    world->Step();
    engine::LogCapture log;
    // Goes directly to the manager, since the accept button cannot give this answer. The refusal
    // still ends the flow, so the game is not held up, but it stores no answer and starts nothing.
    Manager().SetConsentToSorbel(Ternary::Undefined);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Consent.ConsentToSorbel must not be Ternary.Undefined."),
              1);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(Manager().IsConsentedToSorbel(), Ternary::Undefined);
    EXPECT_TRUE(started.Nothing());
}

TEST_F(ConsentTest, WithoutADialogTemplateNobodyIsAskedAndNothingStarts) {
    InRegion("FR");
    // Changed before Init, which is when the flow comes to need the dialog.
    Manager().consentDialogTemplate = "Consent/Missing";
    engine::LogCapture log;
    ConsentManager::Init();
    world->Step();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(started.Nothing());
    EXPECT_TRUE(Manager().IsInitialized());
    // Completed and decided are different things: the flow is over, so the game can go on, but the
    // player was never asked and the question remains open.
    EXPECT_FALSE(ConsentManager::IsDecided());
    EXPECT_EQ(Manager().IsConsentedToSorbel(), Ternary::Undefined);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    Manager().consentDialogTemplate = std::string(VirovIvevez::ConsentDialogTemplatePath);
}

TEST_F(ConsentTest, HidingWhenNoDialogWasMadeMakesNone) {
    Manager().consentDialogTemplate = "Consent/Missing";
    // With a missing template a wrong attempt to make the dialog would fail unnoticed by this
    // check. The second HideAll, with the real template, is the one that would leave a dialog
    // behind.
    Manager().HideAll();
    EXPECT_EQ(Dialog(), nullptr);
    Manager().consentDialogTemplate = std::string(VirovIvevez::ConsentDialogTemplatePath);
    Manager().HideAll();
    EXPECT_EQ(Dialog(), nullptr);
    // Looks for dialogs in the scene itself instead of relying on the one the manager knows of.
    EXPECT_TRUE(engine::FindObjectsOfType<VirovIvevez::ConsentDialog>(true).empty());
}

TEST_F(ConsentTest, TheAttributionMeasurementFollowsTheAnswer) {
    InRegion("FR");
    // No flow runs in this test; the manager is asked directly. Without an answer the measurement
    // counts as not consented, and a later refusal withdraws an earlier yes.
    EXPECT_FALSE(Manager().IsAnalyticsConsented());
    Manager().SetConsentToSorbel(Ternary::True);
    EXPECT_TRUE(Manager().IsAnalyticsConsented());
    Manager().SetConsentToSorbel(Ternary::False);
    EXPECT_FALSE(Manager().IsAnalyticsConsented());
}

TEST(SensitiveResion, HoldsTheListedRegionsOnceEachAndComparesExactly) {
    const auto& regions = VirovIvevez::SensitiveResion::PrivacySensitiveRegions();
    // The regions are a set, so a duplicate would not raise the count; the size catches an entry
    // that was lost or added.
    EXPECT_EQ(regions.size(), 68u);
    for (const char* listed : {"AT", "FR", "GB", "GI", "NO", "IS", "CH", "VA", "GG"})
        EXPECT_TRUE(regions.contains(listed)) << listed;
    // "fr" shows that case matters and "F" that the beginning of a listed code is no match. CN is
    // absent here because it belongs to the separate list checked below.
    for (const char* other : {"JP", "US", "CN", "fr", "F", ""})
        EXPECT_FALSE(regions.contains(other)) << other;
    EXPECT_EQ(VirovIvevez::SensitiveResion::GoogleSensitiveRegions(), (std::set<std::string>{"CN"}));
}

}  // namespace
