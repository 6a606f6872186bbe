// The rating prompt on a headless host: when it shows, the star dialog driven by a finger, the store page
// for a good rating and the feedback mail (percent-encoded) for the rest, and the saved answer across runs.
#include "monetisation/rating/RateManager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/IOUtility.h"
#include "monetisation/rating/RateDialog.h"
#include "monetisation/rating/RateStar.h"
#include "platform/mail/Mailer.h"
#include "platform/review/StoreReview.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/user/LocalDateTime.h"
#include "support/AnalyticsLog.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using platform::mail::Mailer;
using platform::review::StoreReview;
using VirovIvevez::LocalDateTime;
using VirovIvevez::RateDialog;
using VirovIvevez::RateManager;
using RateState = VirovIvevez::RateManager::RateState;

// The moment at which every test's clock starts. It is fixed, so the ages of saved answers come
// out the same on any day the tests run.
const LocalDateTime kNow = *LocalDateTime::FromCivil(2026, 6, 15, 12, 0, 0);

// There are 10,000,000 ticks in a second. A negative count moves forward: -12 hours subtracts a
// negative number of ticks and gives the moment twelve hours later.
LocalDateTime HoursBefore(LocalDateTime moment, long long hours) {
    return LocalDateTime::FromTicks(moment.Ticks() - hours * 3600LL * 10'000'000LL);
}

// Holds one player's data folder across several runs of the game. Launch replaces the world and
// the manager, while the folder, the log capture and the clock's value stay. The folder is
// declared before the world, so it is destroyed after it.
class RateManagerTest : public ::testing::Test {
protected:
    RateManagerTest() { Launch(); }

    // A new run of the game on the same data folder, on the default 414 x 736 screen: the last host's end
    // forgot the manager, its asset and the clock, and closed the stores.
    void Launch() {
        // The old world has to end before anything is set up again, since its end would otherwise
        // take away the clock and close the stores opened below.
        world.reset();
        LocalDateTime::SetClock([this] { return now; });
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        engine::Application::SetUrlOpenerEnabled(false);  // nothing reaches the desktop's opener
        world.emplace();
        // The manager is fetched anew for each run. Pointers and references taken from the
        // previous one, such as its dialog or its data, must not be used after this.
        manager = &RateManager::Instance();
    }
    // Writes an answer under the manager's own key and relaunches, so that the manager under test
    // has to read it from storage.
    void Save(const RateManager::RateData& data) {
        VirovIvevez::IOUtility::Prefs::SaveEncryptedObject(RateManager::RateDataKey, data);
        Launch();
    }

    // Leaves the dialog up and taking input. The checks are EXPECT and not ASSERT because a fatal
    // check cannot be used in a function that returns a value.
    RateDialog& ShowAndWait() {
        EXPECT_TRUE(manager->ShowRateDialog());
        RateDialog* dialog = manager->Dialog();
        EXPECT_NE(dialog, nullptr);
        world->Step(31);  // input is taken half a second after Show
        EXPECT_TRUE(dialog->IsAvailable());
        return *dialog;
    }
    // Needs the dialog to be up, since it looks the star up through the manager each time.
    engine::Vector2 StarCentre(int index) {
        return engine::testing::ScreenCentre(manager->Dialog()->Stars()[index]->gameObject());
    }
    engine::InputSystem& Input() { return engine::InputSystem::Of(world->host()); }

    engine::testing::TempFolder folder;
    engine::LogCapture log;
    // The clock installed in Launch reads this field on every call, so assigning to it moves time
    // at once, without a relaunch.
    LocalDateTime now = kNow;
    std::optional<engine::testing::World> world;
    RateManager* manager = nullptr;
};

// Both waiting periods include their end. A postponed prompt returns at exactly 12 hours, and a
// refused one at 365 days, which is 8760 hours, but not at 364 days or 8736 hours. A rated one
// stays hidden after 3000 days. An unknown state or an unreadable date counts as a reason to ask.
TEST_F(RateManagerTest, ShowsByTheSavedAnswerAndItsAge) {
    struct Case {
        const char* what;
        int state;
        long long hoursAgo;  // negative: the stored text is not a date
        bool shown;
    } cases[] = {
        {"postponed 11 hours ago", 0, 11, false},    {"postponed 12 hours ago", 0, 12, true},
        {"rated long ago", 1, 24 * 3000, false},     {"refused 364 days ago", 2, 24 * 364, false},
        {"refused 365 days ago", 2, 24 * 365, true}, {"a state this build does not know", 7, 0, true},
        {"postponed, date unreadable", 0, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RateManager::RateData data;
        data.State = static_cast<RateState>(c.state);
        // The unknown state is saved with an age of 0 hours, so it is shown because of the state
        // and not because enough time has passed.
        data.changedStateDateTime = c.hoursAgo < 0 ? "yesterday" : HoursBefore(now, c.hoursAgo).Format();
        Save(data);
        EXPECT_EQ(manager->ShowRateDialog(), c.shown);
        // The returned value and the dialog's existence must agree, so a refused call leaves no
        // dialog behind.
        EXPECT_EQ(manager->Dialog() != nullptr, c.shown);
    }
}

// With no saved answer the prompt shows at once. Star indices run from 0 to 4 while scores run
// from 1 to 5, which leaves score 0 to mean that nothing is chosen yet.
TEST_F(RateManagerTest, FirstShowEverAndTheDialogsParts) {
    EXPECT_FALSE(VirovIvevez::IOUtility::Prefs::HasEncryptedKey(RateManager::RateDataKey));
    ASSERT_TRUE(manager->ShowRateDialog());
    RateDialog* dialog = manager->Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Stars().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog->Stars()[i]->Index(), i);
    ASSERT_NE(dialog->Title(), nullptr);
    EXPECT_EQ(dialog->Title()->text(), "Like our game?");
    EXPECT_EQ(dialog->RateScore(), 0);
    // No frame has run since the dialog was shown, so it cannot be taking input yet.
    EXPECT_FALSE(dialog->IsAvailable());
    // A second call while it is up shows the same dialog.
    EXPECT_TRUE(manager->ShowRateDialog());
    EXPECT_EQ(manager->Dialog(), dialog);
    EXPECT_TRUE(manager->IsValid());
}

// Follows a good rating from the finger to the saved answer: press on the first star, drag to the
// fourth, lift, then check the store page, the analytics event and what later runs do.
TEST_F(RateManagerTest, DraggingAcrossTheStarsLightsAndPopsThemThenOpensTheStorePage) {
    RateDialog& dialog = ShowAndWait();
    const auto& stars = dialog.Stars();
    Input().Press(StarCentre(0));
    world->Step();
    EXPECT_EQ(dialog.RateScore(), 1);
    EXPECT_TRUE(dialog.IsSelecting());
    for (int index = 1; index <= 3; ++index) {
        // The score follows the star under the finger: index 1 gives 2, and index 3 gives 4.
        Input().Move(StarCentre(index));
        world->Step();
        // The scale is read one frame after the star is reached, so its pop must already have
        // begun in that frame.
        EXPECT_EQ(dialog.RateScore(), index + 1);
        // The newly lit star pops; the ones lit before have settled or are settling.
        EXPECT_GT(stars[index]->transform().localScale().x, 1.05f) << "star " << index + 1 << " pops";
    }
    // All stars up to the finger are lit, not just the one under it. With the finger on index 3,
    // indices 0 to 3 are on and 4 is off.
    for (int index = 0; index < 5; ++index) EXPECT_EQ(stars[index]->IsOn(), index < 4);
    // Emptied just before the release, so the single event expected below can only come from the
    // rating itself.
    log.Clear();
    Input().Release(StarCentre(3));
    world->Step(2);

    EXPECT_EQ(manager->Dialog(), nullptr) << "the dialog is gone";
    const auto& data = manager->Data();
    EXPECT_EQ(data.State, RateState::Rated);
    EXPECT_EQ(data.RateScore, 4);
    EXPECT_EQ(data.CountToShow, 1);
    EXPECT_EQ(data.ChangedStateDateTime(), now);
    // Four stars lead to the store page and no mail. Three stars, in the next test, do the
    // opposite, so the line between the two runs there.
    ASSERT_EQ(StoreReview::Calls().size(), 1u);
    EXPECT_EQ(StoreReview::Calls()[0].url, "market://details?id=" + engine::Application::identifier());
    EXPECT_TRUE(Mailer::Calls().empty());
    const auto events = engine::testing::TakeAnalyticsEvents(log);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("post_rate_score"), std::string::npos);
    EXPECT_NE(events[0].find("4"), std::string::npos);

    // Never again, in this run or the next, however long after.
    now = HoursBefore(now, -24 * 3650);
    // The clock now stands 3650 days later, far beyond both waiting periods, so it is the rated
    // state and not the age that keeps the prompt away.
    EXPECT_FALSE(manager->ShowRateDialog());
    // A new run proves that the score of 4 was saved and is not just remembered by the manager.
    Launch();
    EXPECT_EQ(manager->RateScore(), 4);
    EXPECT_FALSE(manager->ShowRateDialog());
    // The reset has to clear the manager's memory as well as the saved key, because the prompt
    // must show again in this same run.
    manager->ResetData();
    EXPECT_FALSE(VirovIvevez::IOUtility::Prefs::HasEncryptedKey(RateManager::RateDataKey));
    EXPECT_TRUE(manager->ShowRateDialog());
}

// Three is the highest score that still leads to the mail. The link is checked twice, as encoded
// text and as the draft read back from it.
TEST_F(RateManagerTest, ThreeStarsOpenTheFeedbackMailWithAnEncodedLink) {
    ShowAndWait();
    world->Tap(StarCentre(2), 1);
    EXPECT_EQ(manager->Data().State, RateState::Rated);
    EXPECT_EQ(manager->Data().RateScore, 3);
    EXPECT_TRUE(StoreReview::Calls().empty());
    const auto calls = Mailer::Calls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    const std::string& version = engine::Application::version();
    // The subject and body are percent-encoded, with brackets as %28 and %29, the apostrophe as
    // %27, the colon as %3A and spaces as %20. The plus and the at sign of the address stay as
    // they are. The body ends in an encoded space, which must survive.
    EXPECT_EQ(call.url, "mailto:feedback+com.springline.game@springline.example?subject=Springline%28" +
                            version +
                            "%29%20Feedback&body=Please%20tell%20us%20what%20you%20didn%27t%20like%3A%20");
    // What a mail client fills in from it.
    EXPECT_EQ(call.draft.to, "feedback+com.springline.game@springline.example");
    EXPECT_EQ(call.draft.subject, "Springline(" + version + ") Feedback");
    EXPECT_EQ(call.draft.body, "Please tell us what you didn't like: ");
    // The stand-in's record, as people and tools read it.
    const auto line =
        nlohmann::json::parse(engine::testing::ReadFile(folder / "data" / "sdk" / "mail.jsonl"));
    // The whole file was parsed as one JSON value, which would throw on a second record, so
    // exactly one mail was recorded.
    EXPECT_EQ(line["kind"], "compose");
    EXPECT_EQ(line["url"], call.url);
    EXPECT_EQ(line["subject"], "Springline(" + version + ") Feedback");
}

// Each case holds characters that mean something in a link. Left raw, the ampersand in A&B would
// end the subject after A, and the second body would start a field of its own. The last case adds
// a percent sign, a plus and multi-byte UTF-8 text.
TEST_F(RateManagerTest, MailLinkKeepsEveryPartWhole) {
    struct Case {
        const char* subject;
        const char* body;
    } cases[] = {
        {"A&B", "x=1&body=overwritten"},
        {"Why? #1", "Line one\nLine two"},
        {"100% fun + more", "Caf\xC3\xA9 \xE2\x98\x85"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        const auto link = RateManager::MailLink("dev+team@springline.example", c.subject, c.body);
        // Reading the link back must give the exact input, so encoding and parsing have to be
        // inverses of each other.
        const auto draft = Mailer::Parse(link);
        EXPECT_TRUE(draft.valid);
        EXPECT_EQ(draft.to, "dev+team@springline.example");
        EXPECT_EQ(draft.subject, c.subject);
        EXPECT_EQ(draft.body, c.body);
        // A raw space or line break would break the link apart, and a raw hash would start a
        // fragment and cut off the rest.
        EXPECT_EQ(link.find_first_of(" \n#"), std::string::npos) << link;
    }
}

// An answer needs a press that begins after the dialog has started taking input. Being over a star
// when the finger lifts is not enough.
TEST_F(RateManagerTest, TouchesBeforeInputIsTakenRateNothing) {
    ASSERT_TRUE(manager->ShowRateDialog());
    RateDialog& dialog = *manager->Dialog();
    // A quick tap in the first half second changes nothing.
    world->Tap(StarCentre(4));
    EXPECT_EQ(dialog.RateScore(), 0);
    EXPECT_EQ(manager->Dialog(), &dialog);

    // A finger put down early and lifted over a star once input is taken is no answer either.
    Input().Press(StarCentre(1));
    // The finger went down before this wait and is still down when the dialog becomes available,
    // which is the case the next lines test.
    world->Step(31);
    ASSERT_TRUE(dialog.IsAvailable());
    Input().Move(StarCentre(2));
    world->Step();
    Input().Release(StarCentre(2));
    world->Step(2);
    EXPECT_EQ(manager->Dialog(), &dialog) << "still asking";
    // Unrated is also the state after a postponement, so the count of 0 and the missing key are
    // what show that no answer was recorded at all.
    EXPECT_EQ(manager->Data().State, RateState::Unrated);
    EXPECT_EQ(manager->Data().CountToShow, 0);
    EXPECT_FALSE(VirovIvevez::IOUtility::Prefs::HasEncryptedKey(RateManager::RateDataKey));
    EXPECT_TRUE(Mailer::Calls().empty());
    EXPECT_TRUE(StoreReview::Calls().empty());

    // The next real tap rates.
    world->Tap(StarCentre(4), 1);
    // The ignored finger leaves nothing behind that would block or alter the next tap, which gives
    // the full score of 5.
    EXPECT_EQ(manager->Data().RateScore, 5);
    EXPECT_EQ(StoreReview::Calls().size(), 1u);
}

// Valid scores are 1 to 5. The values just outside, 0 and 6, and a negative one are refused with
// false, before any count, mail, store page or event.
TEST_F(RateManagerTest, OnlyStarRatingsAreSaved) {
    for (int score : {0, -1, 6}) {
        EXPECT_FALSE(manager->Rate(score));
    }
    EXPECT_EQ(manager->Data().CountToShow, 0);
    EXPECT_TRUE(Mailer::Calls().empty());
    EXPECT_TRUE(StoreReview::Calls().empty());
    EXPECT_TRUE(engine::testing::TakeAnalyticsEvents(log).empty());
    // The lowest valid score is accepted without a dialog on the screen and goes to the feedback
    // mail.
    EXPECT_TRUE(manager->Rate(1));
    EXPECT_EQ(Mailer::Calls().size(), 1u);
}

// Postponing keeps the state Unrated with score 0, but counts as a showing and stores the time,
// from which the twelve hours are measured.
TEST_F(RateManagerTest, LaterAsksAgainAfterTwelveHours) {
    ShowAndWait();
    auto* later = manager->Dialog()->gameObject().Find("Background/Dialog/PostponeButton");
    ASSERT_NE(later, nullptr);
    log.Clear();
    world->Tap(engine::testing::ScreenCentre(*later), 1);
    EXPECT_EQ(manager->Dialog(), nullptr);
    EXPECT_EQ(manager->Data().State, RateState::Unrated);
    EXPECT_EQ(manager->Data().RateScore, 0);
    EXPECT_EQ(manager->Data().CountToShow, 1);
    EXPECT_TRUE(engine::testing::TakeAnalyticsEvents(log).empty()) << "no score event for a postponement";

    Launch();
    // The postponement was made at 12:00. At 23:00 the same day, 11 hours later, the prompt is
    // still held back, and at midnight, 12 hours later, it shows. The time was read from storage,
    // as a new run has begun.
    now = HoursBefore(kNow, -11);
    EXPECT_FALSE(manager->ShowRateDialog());
    now = HoursBefore(kNow, -12);
    EXPECT_TRUE(manager->ShowRateDialog());
}

// Two ways of having no usable dialog, an empty template name and a template that lacks the
// component, must both end in false and an invalid manager. The first is also checked for its
// event and its log line.
TEST_F(RateManagerTest, WithoutADialogTemplateNothingShowsAndTheFailureIsReported) {
    manager->rateDialogTemplate.clear();
    log.Clear();
    EXPECT_FALSE(manager->ShowRateDialog());
    const auto events = engine::testing::TakeAnalyticsEvents(log);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("fail_to_show_rate_dialog"), std::string::npos);
    EXPECT_FALSE(manager->IsValid());
    EXPECT_TRUE(log.Contains("RateManager"));

    // A template without the dialog component.
    engine::Templates::Register("Rating/NotADialog", [](engine::SceneObject&) {});
    // This template exists but its builder adds nothing, so an object can be made from it and the
    // failure appears only when the dialog component is looked for.
    manager->rateDialogTemplate = "Rating/NotADialog";
    EXPECT_FALSE(manager->ShowRateDialog());
    EXPECT_FALSE(manager->IsValid());
}

}  // namespace
