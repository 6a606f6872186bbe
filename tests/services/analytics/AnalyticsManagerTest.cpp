// The analytics manager over recording and real adapters, the service adapters' translations and the filters.
#include "services/analytics/AnalyticsManager.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/analytics/DefaultEventKeys.h"
#include "services/analytics/EngineAnalyticsAdapter.h"
#include "services/analytics/EventKeyFilter.h"
#include "services/analytics/FacebookAnalyticsAdapter.h"
#include "services/analytics/FirebaseAnalyticsAdapter.h"
#include "services/analytics/LogAnalyticsAdapter.h"
#include "services/analytics/TenjinAnalyticsAdapter.h"
#include "tests/services/analytics/AnalyticsFixture.h"

using namespace VirovIvevez;
using analytics_testing::ActivateAndWaitUntilReady;
using analytics_testing::AnalyticsTest;
namespace firebase = platform::firebase;
namespace facebook = platform::facebook;
namespace engineanalytics = platform::engineanalytics;

namespace {

// Holds copies of the name and values, so an entry stays readable after the send that made it.
struct Received {
    std::string adapter;
    std::string event;
    EventValues values;
};

// Several of these share one journal, which is how a test sees the order across adapters. The
// journal is held by reference and has to outlive them.
class RecordingAdapter : public AnalyticsAdapter {
public:
    RecordingAdapter(std::string name, std::vector<Received>& journal, bool takes, bool throws = false)
        : name(std::move(name)), journal(journal), takes(takes), throws(throws) {}

protected:
    bool SendBoxedEvent(const IEventKey& key, const EventValues& values) override {
        // The entry is written before the throw, so a failing adapter still shows that it was
        // asked.
        journal.push_back({name, key.EventName(), values});
        if (throws) throw std::runtime_error("the network is down");
        return takes;
    }

private:
    std::string name;
    std::vector<Received>& journal;
    bool takes, throws;
};

// Satisfies the interface the manager's list is made of without being able to take events, for
// checking that the manager leaves such an entry out.
class NotAnAnalyticsAdapter : public IAdapter {};

// Builds the list by moving, because a vector's initializer list would have to copy the unique
// pointers and they cannot be copied. The comma fold runs from left to right, so the adapters keep
// the order of the arguments.
template <typename... Adapters>
std::vector<std::unique_ptr<IAdapter>> List(std::unique_ptr<Adapters>... adapters) {
    std::vector<std::unique_ptr<IAdapter>> list;
    (list.push_back(std::move(adapters)), ...);
    return list;
}

TEST_F(AnalyticsTest, EveryAdapterGetsTheEventInOrderAndAThrowingOneStopsNone) {
    std::vector<Received> journal;
    AnalyticsManager manager(List(std::make_unique<RecordingAdapter>("declines", journal, false),
                                  std::make_unique<NotAnAnalyticsAdapter>(),
                                  std::make_unique<RecordingAdapter>("throws", journal, true, true),
                                  std::make_unique<RecordingAdapter>("takes", journal, true)),
                             false);
    EXPECT_EQ(manager.Adapters().size(), 3u) << "an adapter that is no analytics adapter is left out";

    // True although one adapter declined and another threw: a single taker is enough.
    EXPECT_TRUE(manager.SendEvent(DefaultEventKeys::EndStageKey(), "12", true));
    ASSERT_EQ(journal.size(), 3u);
    // The literal "12" arrives as a std::string, the type the key declares, and not as a character
    // pointer.
    const EventValues sent{std::string("12"), true};
    const char* order[] = {"declines", "throws", "takes"};
    for (std::size_t i = 0; i < journal.size(); ++i) {
        EXPECT_EQ(journal[i].adapter, order[i]);
        EXPECT_EQ(journal[i].event, "stage_end");
        EXPECT_EQ(journal[i].values, sent) << "the adapter after the failure gets the whole event";
    }
    // The warning names the adapter's class, not the name the test gave it.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Fail to send event:stage_end @ RecordingAdapter"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the network is down"), 1);

    // The result is whether any adapter took it; a throwing one took nothing.
    journal.clear();
    AnalyticsManager none(List(std::make_unique<RecordingAdapter>("declines", journal, false),
                               std::make_unique<RecordingAdapter>("throws", journal, true, true)),
                          false);
    EXPECT_FALSE(none.SendEvent(DefaultEventKeys::BeginTutorialKey));
    // Neither the refusal nor the exception ends the round, so both adapters were asked.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(AnalyticsTest, TheBuildChoosesTheAdapters) {
    struct Case {
        bool development;
        bool toFacebookAndEngine;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.development ? "development build" : "release build");
        // A restart gives the row fresh SDK records, so the counts below start from zero. The log
        // capture belongs to the fixture and lives on, which is why it is cleared separately.
        Restart();
        log.Clear();
        AnalyticsManager manager(c.development);
        const auto& adapters = manager.Adapters();
        ASSERT_EQ(adapters.size(), c.toFacebookAndEngine ? 4u : 2u);
        // The order is fixed: log, Firebase, then in a release build Facebook and the engine's
        // analytics. The casts check each place by type.
        EXPECT_NE(dynamic_cast<LogAnalyticsAdapter*>(adapters[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<FirebaseAnalyticsAdapter*>(adapters[1].get()), nullptr);
        if (c.toFacebookAndEngine) {
            EXPECT_NE(dynamic_cast<FacebookAnalyticsAdapter*>(adapters[2].get()), nullptr);
            EXPECT_NE(dynamic_cast<EngineAnalyticsAdapter*>(adapters[3].get()), nullptr);
        }

        EXPECT_TRUE(manager.SendEvent(DefaultEventKeys::PostBestScoreKey, 120));
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "AnalyticsEvent:post_best_score, score=120"), 1);
        EXPECT_EQ(facebook::FB::AppEvents().size(), c.toFacebookAndEngine ? 1u : 0u);
        EXPECT_EQ(engineanalytics::Analytics::Events().size(), c.toFacebookAndEngine ? 1u : 0u);
        EXPECT_TRUE(firebase::FirebaseAnalytics::Events().empty()) << "waits for the SDK";

        // The restart has set the application's own flag to a release build. It must agree with
        // the manager's choice of adapters before activation, which starts further services in a
        // release build.
        engine::Application::SetDevelopmentBuild(c.development);
        ASSERT_TRUE(ActivateAndWaitUntilReady(manager));
        EXPECT_EQ(log.Count("Initizalize AnalyticsServices."), 1);
        EXPECT_EQ(firebase::FirebaseApp::DependencyChecks(), 1);
        EXPECT_EQ(firebase::FirebaseAnalytics::CollectionEnabled(), !c.development)
            << "a development build collects nothing, and its SDK still becomes ready";
        EXPECT_EQ(facebook::FB::Activations(), c.toFacebookAndEngine ? 1 : 0);
        // The SDK is marked ready by a worker, but the waiting event leaves on the main loop, so
        // it takes one step to go out.
        world.Step();
        ASSERT_EQ(firebase::FirebaseAnalytics::Events().size(), 1u) << "the waiting event goes once ready";
        EXPECT_EQ(firebase::FirebaseAnalytics::Events()[0].name, "post_best_score");
        manager.Activate(true);
        EXPECT_EQ(firebase::FirebaseApp::DependencyChecks(), 1) << "started once";
    }
}

TEST_F(AnalyticsTest, TheSharedManagerFollowsTheBuildFlag) {
    // The flag is set before the first use of the shared instance, so it is in place when the
    // manager picks its adapters. Two adapters mean the development set.
    engine::Application::SetDevelopmentBuild(true);
    EXPECT_EQ(AnalyticsManager::Instance().Adapters().size(), 2u);
    EXPECT_EQ(&AnalyticsManager::Instance(), &AnalyticsManager::Instance());
}

TEST_F(AnalyticsTest, WithoutConsentTheSdkIsNotStartedUntilConsentIsGiven) {
    AnalyticsManager manager(false);
    // A refusal turns collection off and starts no dependency check. It does not use up the start
    // either: activating with consent afterwards still works.
    manager.Activate(false);
    EXPECT_FALSE(firebase::FirebaseAnalytics::CollectionEnabled());
    EXPECT_EQ(firebase::FirebaseApp::DependencyChecks(), 0);
    ASSERT_TRUE(ActivateAndWaitUntilReady(manager));
    EXPECT_TRUE(firebase::FirebaseAnalytics::CollectionEnabled());
}

// The waits with a limit share one poll: each ends at its own limit, one whose limit has passed ends at
// once, one queued as another ends waits on with the rest, and the rest go in order once the SDK is ready.
TEST_F(AnalyticsTest, TimedWaitsEndEachAtItsOwnLimitAndTheRestGoInOrder) {
    auto& services = AnalyticsServices::Instance();
    std::vector<std::string> ends;
    // A std::function, because the callback calls wait again and a plain lambda has no name for
    // itself. Everything is captured by reference except the name, which is a parameter and would
    // be gone by the time the callback runs.
    std::function<void(std::string, float)> wait = [&](std::string name, float seconds) {
        services.DoAfterFirebaseInited(
            [&, name](bool ready) {
                // The end is noted before anything else happens, so c still appears in the list
                // although it throws.
                ends.push_back(name + (ready ? " ready" : " late"));
                // Queues a new wait from inside a callback, while the poll is busy ending others.
                // The new one must neither get lost nor end early.
                if (name == "b") wait("e", 5);
                if (name == "c") throw std::runtime_error("c fails");  // e must still run
            },
            seconds);
    };
    wait("a", 2);
    wait("b", 0.5f);
    wait("c", 10);
    wait("d", -1);
    // A limit below zero has already passed, so d ends inside its own call, without a step.
    EXPECT_EQ(ends, (std::vector<std::string>{"d late"}));
    // Sixty steps are one second, which is past b's half second but short of a's two.
    world.Step(60);
    EXPECT_EQ(ends, (std::vector<std::string>{"d late", "b late"}));
    // Now 126 steps, or 2.1 s, have passed and a is over. c has until 10 s, and e, queued at about
    // 0.5 s with 5 s to go, until about 5.5 s.
    world.Step(66);
    EXPECT_EQ(ends, (std::vector<std::string>{"d late", "b late", "a late"}));
    // This manager is here for its activation, which makes the shared services ready.
    AnalyticsManager manager(false);
    ASSERT_TRUE(ActivateAndWaitUntilReady(manager));
    world.Step();
    // Both go in the same step, c first because it was queued before e.
    EXPECT_EQ(ends, (std::vector<std::string>{"d late", "b late", "a late", "c ready", "e ready"}));
    wait("f", 1);
    EXPECT_EQ(ends.back(), "f ready") << "once ready a task runs at once";
}

TEST_F(AnalyticsTest, FirebaseEventsWaitThirtySecondsOfGameTimeThenDrop) {
    AnalyticsManager manager(false);
    manager.SendEvent(DefaultEventKeys::PostBestScoreKey, 1);
    // Thirty seconds at 60 steps each, plus two steps to be past the limit for certain.
    world.Step(60 * 30 + 2);  // the SDK never became ready: dropped
    manager.SendEvent(DefaultEventKeys::PostBestScoreKey, 2);
    // 1740 steps are 29 s, one second inside the second event's own limit, which counts from its
    // own send and not from the first one's.
    world.Step(60 * 29);  // this one is still waiting
    // This waits in real time without stepping the world, so no game time passes and the event
    // cannot run out meanwhile.
    ASSERT_TRUE(ActivateAndWaitUntilReady(manager));
    world.Step();
    const auto events = firebase::FirebaseAnalytics::Events();
    ASSERT_EQ(events.size(), 1u);
    // The score shows which event came through: the 2 was still waiting, the 1 had been dropped.
    EXPECT_EQ(events[0].parameters, (std::vector<firebase::Parameter>{{"score", std::int64_t{2}}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "a drop says nothing";
    EXPECT_EQ(log.Count("AnalyticsEvent:post_best_score"), 2) << "the log has both";
}

TEST_F(AnalyticsTest, FirebaseParametersAreTypedByTheKeysDeclaredTypes) {
    AnalyticsManager manager(false);
    ASSERT_TRUE(ActivateAndWaitUntilReady(manager));
    // The template arguments give the value types in order, and the texts after the event name are
    // the parameter names in the same order.
    const EventKey<int, std::int64_t, bool, bool, float, double, std::string> key{"typed", "i", "l", "yes",
                                                                                  "no",    "f", "d", "s"};
    // 1 << 40 does not fit in 32 bits, so a cut to int would show. 0.5 and 0.25 are exact in
    // binary, so widening the float to double still compares equal.
    manager.SendEvent(key, -7, std::int64_t{1} << 40, true, false, 0.5f, 0.25, "text");
    const auto events = firebase::FirebaseAnalytics::Events();
    ASSERT_EQ(events.size(), 1u) << "ready: sent at once";
    EXPECT_EQ(events[0].name, "typed");
    // Whole numbers and booleans both become 64-bit integers, true as 1 and false as 0, and a
    // float becomes a double.
    EXPECT_EQ(events[0].parameters, (std::vector<firebase::Parameter>{
                                        {"i", std::int64_t{-7}},
                                        {"l", std::int64_t{1} << 40},
                                        {"yes", std::int64_t{1}},
                                        {"no", std::int64_t{0}},
                                        {"f", 0.5},
                                        {"d", 0.25},
                                        {"s", std::string("text")},
                                    }));
}

// A missing text cannot be sent: the Firebase SDK gets nothing and the log says why, and the adapters on
// either side still get the event.
TEST_F(AnalyticsTest, AMissingTextIsALoggedFailureOfTheFirebaseSendOnly) {
    AnalyticsManager manager(false);
    ASSERT_TRUE(ActivateAndWaitUntilReady(manager));
    // The empty optional stands for a missing text. The send still counts as taken, because the
    // failure stays with one adapter.
    EXPECT_TRUE(manager.SendEvent(DefaultEventKeys::GetSkinKey, std::nullopt, 2));
    // Gives a send that was merely waiting the chance to go out, so the empty list below means it
    // was refused.
    world.Step();
    EXPECT_TRUE(firebase::FirebaseAnalytics::Events().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Fail to send event:skin_get @ FirebaseAnalyticsAdapter"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "skin_get: parameter skin_id (string) has no value"), 1);
    // The log adapter writes the missing text as nothing after the equals sign.
    EXPECT_EQ(log.Count("AnalyticsEvent:skin_get, skin_id=, quantity=2"), 1);
    ASSERT_EQ(facebook::FB::AppEvents().size(), 1u);
    // Facebook gets the parameter under its renamed key with an empty value, where Firebase gets
    // no event at all.
    EXPECT_EQ(facebook::FB::AppEvents()[0].parameters->at("fb_content_id"), facebook::Value{});
    ASSERT_EQ(engineanalytics::Analytics::Events().size(), 1u);
}

TEST(FacebookAnalyticsAdapter, RenamesToStandardEventsAndSumsTheScore) {
    engine::testing::World world;  // its end clears the stand-in's record
    auto adapter = FacebookAnalyticsAdapter::CreateDefault();
    using Value = facebook::Value;
    using Parameters = facebook::Parameters;
    // Two keys made for edge cases: a score declared as a double, and two parameters that are both
    // renamed to fb_content_id.
    const EventKey<double> doubleScore{"double_score", "score"};
    const EventKey<std::string, std::string> bothContent{"both_content", "skin_id", "achievement_id"};

    adapter->SendEvent(DefaultEventKeys::PostRateScoreKey, 4);
    adapter->SendEvent(DefaultEventKeys::EndStageKey(), "12", true);
    adapter->SendEvent(DefaultEventKeys::FailToShowRateDialogKey);
    adapter->SendEvent(DefaultEventKeys::PostStageScoreKey(), "3", std::int64_t{900}, 1);
    adapter->SendEvent(DefaultEventKeys::UnlockGroupAchievementKey(), "group", "first");
    adapter->SendEvent(DefaultEventKeys::FirstClearStageKey(), "5", 2);
    adapter->SendEvent(DefaultEventKeys::CompleteTutorialKey, false);
    adapter->SendEvent(doubleScore, 2.5);
    adapter->SendEvent(bothContent, "skin", "achievement");

    // An entry is the event name, the sum and the parameters. An integer score becomes the sum and
    // also stays a parameter, so 900 appears twice. An event without values has no parameters at
    // all, not an empty map, and booleans go as 1 or 0. The rating gains a maximum of 5 that the
    // caller did not pass. Where two parameters share a name the later one wins, so "achievement"
    // replaces "skin".
    const std::vector<facebook::AppEvent> expected = {
        {"fb_mobile_rate", 4.0f, Parameters{{"score", Value{4}}, {"fb_max_rating_value", Value{5}}}},
        {"stage_end", std::nullopt,
         Parameters{{"fb_level", Value{std::string("12")}}, {"fb_success", Value{1}}}},
        {"fail_to_show_rate_dialog", std::nullopt, std::nullopt},
        {"post_score", 900.0f,
         Parameters{{"fb_level", Value{std::string("3")}},
                    {"score", Value{std::int64_t{900}}},
                    {"continue_count", Value{1}}}},
        {"fb_mobile_achievement_unlocked", std::nullopt,
         Parameters{{"achievement_group", Value{std::string("group")}},
                    {"fb_content_id", Value{std::string("first")}}}},
        {"fb_mobile_level_achieved", std::nullopt,
         Parameters{{"fb_level", Value{std::string("5")}}, {"failure_count", Value{2}}}},
        {"fb_mobile_tutorial_completion", std::nullopt, Parameters{{"fb_success", Value{0}}}},
        {"double_score", std::nullopt, Parameters{{"score", Value{2.5}}}},  // a double is no sum
        {"both_content", std::nullopt, Parameters{{"fb_content_id", Value{std::string("achievement")}}}},
    };
    const auto events = facebook::FB::AppEvents();
    // Stops the test on a different count, since the loop below reads both lists at the same
    // index.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], expected[i]) << expected[i].name;
}

TEST(EngineAnalyticsAdapter, SendsANameOnlyEventOrAMapOfTheValues) {
    engine::testing::World world;  // its end clears the stand-in's record
    auto adapter = EngineAnalyticsAdapter::CreateDefault();
    adapter->SendEvent(DefaultEventKeys::Play10TimesKey);
    // The name a is used twice on purpose. The values end up in a map, so "second" replaces
    // "first" and two entries remain of three values.
    const EventKey<std::string, int, std::string> repeated{"repeated", "a", "b", "a"};
    adapter->SendEvent(repeated, "first", 3, "second");
    using Value = engineanalytics::Value;
    const std::vector<engineanalytics::CustomEventCall> expected = {
        {"play_10_times", std::nullopt},
        {"repeated", engineanalytics::EventData{{"a", Value{std::string("second")}}, {"b", Value{3}}}},
    };
    EXPECT_EQ(engineanalytics::Analytics::Events(), expected);
}

// A filtered adapter that records what reaches its Send.
class CountingAdapter : public FilteredAnalyticsAdapter {
public:
    using FilteredAnalyticsAdapter::FilteredAnalyticsAdapter;
    // Rises just for events that a filter let through, so it also shows when an event is sent
    // twice.
    int sends = 0;

protected:
    // Returns nothing: whether SendEvent reports success is decided by the filters, not here.
    void Send(const IEventKey&, const EventValues&) override { ++sends; }
};

TEST(EventKeyFilter, FiltersComposeAsLogicSays) {
    using Extensions = EventKeyFilterExtensions;
    EventKeyFilterPtr all = std::make_shared<AllFilter>();
    EventKeyFilterPtr zero = std::make_shared<ZeroArgFilter>();
    EventKeyFilterPtr one = std::make_shared<OneArgFilter>();
    // One key each with no, one and two parameters, which is what the argument-count filters look
    // at.
    const auto& noArgs = DefaultEventKeys::Play10TimesKey;
    const auto& oneArg = DefaultEventKeys::StartStageKey();
    const auto& twoArgs = DefaultEventKeys::EndStageKey();

    // Compares pointers: the original filter comes back, not a wrapper that merely behaves like
    // it.
    EXPECT_EQ(Extensions::Not(Extensions::Not(one)), one) << "a double negation is the filter itself";
    EXPECT_TRUE(Extensions::Not(one)->IsTargetEventKey(noArgs));
    EXPECT_FALSE(Extensions::Not(one)->IsTargetEventKey(oneArg));

    // Joining the inner pair with the negation gives the three members all, zero and not-one; a
    // nested result would have two. The key without arguments passes all three, while the key with
    // one argument already fails at zero.
    const auto conjunction = Extensions::And(Extensions::And(all, zero), Extensions::Not(one));
    ASSERT_EQ(conjunction->Filters().size(), 3u) << "nested conjunctions stay flat";
    EXPECT_EQ(conjunction->Filters()[0], all);
    EXPECT_EQ(conjunction->Filters()[1], zero);
    EXPECT_TRUE(conjunction->IsTargetEventKey(noArgs));
    EXPECT_FALSE(conjunction->IsTargetEventKey(oneArg));
    EXPECT_TRUE(AndFilter{}.IsTargetEventKey(twoArgs)) << "an empty conjunction accepts every key";

    // A separate key object that shares its event name with the stage start key, to set matching
    // by key against matching by name.
    const EventKey<std::string> sameName{"stage_start", "level_name"};
    const EventKeyListFilter byKey{&DefaultEventKeys::StartStageKey()};
    EXPECT_TRUE(byKey.IsTargetEventKey(oneArg));
    EXPECT_FALSE(byKey.IsTargetEventKey(sameName)) << "the same name is not the same key";
    const EventNameFilter byName{"stage_start"};
    EXPECT_TRUE(byName.IsTargetEventKey(sameName));
    // Name matching is case-sensitive.
    EXPECT_FALSE(byName.IsTargetEventKey(EventKey<>{"Stage_start"}));

    // An adapter takes an event when at least one of its filters accepts it, so an empty list
    // takes nothing. That is the opposite of the empty conjunction above, which accepts
    // everything.
    CountingAdapter unfiltered;
    EXPECT_FALSE(unfiltered.SendEvent(noArgs)) << "no filters, no events";
    // For a key without arguments the first filter refuses and the second accepts. The third would
    // accept as well, and must not cause a second send.
    CountingAdapter filtered({one, zero, all});
    EXPECT_FALSE(CountingAdapter({one}).SendEvent(twoArgs, "1", true));
    EXPECT_TRUE(filtered.SendEvent(noArgs));
    EXPECT_EQ(filtered.sends, 1) << "sent once, at the first filter that accepts";

    auto tenjin = TenjinAnalyticsAdapter::CreateDefault();
    // The default set goes by more than the argument count: it takes a key with none and one with
    // two, yet refuses the stage start key with one.
    EXPECT_TRUE(tenjin->SendEvent(DefaultEventKeys::Play10TimesKey));
    EXPECT_TRUE(tenjin->SendEvent(DefaultEventKeys::FirstClearStageKey(), "1", 0));
    EXPECT_FALSE(tenjin->SendEvent(DefaultEventKeys::StartStageKey(), "1"));
    // Given a list of keys, the adapter takes the listed stage start key and refuses the other key
    // of the same name, just as the key list filter does.
    TenjinAnalyticsAdapter listed({&DefaultEventKeys::StartStageKey()});
    EXPECT_TRUE(listed.SendEvent(DefaultEventKeys::StartStageKey(), "1"));
    EXPECT_FALSE(listed.SendEvent(sameName, "1"));
}

}  // namespace
