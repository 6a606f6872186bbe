// The remote configuration manager over its SDK stand-in and a local HTTP server, on a headless main loop:
// fetch outcomes (one per fetch, on the main thread), the time-out race, typed reads with defaults, JSON
// records, resource paths kept inside the resources, the AB-test fetch and its listeners, the user data's
// conversion-value mode, bindings of scene members, and the values kept across a restart.
#include "services/remoteconfig/RemoteConfigManager.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/ApplicationStatusDetector.h"
#include "platform/remoteconfig/FirebaseRemoteConfig.h"
#include "services/analytics/AnalyticsFixture.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/user/UserDataManager.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using namespace VirovIvevez;
using namespace std::chrono_literals;
using platform::remoteconfig::FirebaseRemoteConfig;
using Error = RemoteConfigManager::Error;
using State = RemoteConfigManager::FetchStateForABTest;

// TimeSpan ticks are finer than a millisecond, so the cast loses nothing: Ms(300) is 3,000,000
// ticks of 100 ns.
TimeSpan Ms(int milliseconds) {
    return std::chrono::duration_cast<TimeSpan>(std::chrono::milliseconds(milliseconds));
}

class RemoteConfigManagerTest : public ::testing::Test {
protected:
    RemoteConfigManagerTest() {
        // The stores are opened before Start, because the managers and the SDK that Start brings
        // up read from them.
        SetUpRun();
        Start(true);
    }

    // A new start of the program: every manager and the SDK read what the data folder keeps. Without
    // analytics, the consent flow has not activated it.
    // The last run's host ends and takes its managers, their assets and the SDK's state with it.
    void Restart(bool analytics = true) {
        // The setup runs inside the world's restart, with the same steps as in the constructor. It
        // reads `development` at that point, so a test must set the field before it calls Restart.
        world.Restart([this] { SetUpRun(); });
        Start(analytics);
    }
    void SetUpRun() {
        engine::Application::SetDevelopmentBuild(development);
        // Each run opens the same folder, which lives as long as the fixture. That is how values
        // written in one run are found by the next.
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
    }
    void Start(bool analytics) {
        // Done even when analytics stays off, so that the SDK is pointed at the local server in
        // every run.
        FirebaseRemoteConfig::Configure({server.Url(), "", 5000ms});
        // The consent flow has activated analytics before remote configuration starts.
        if (!analytics) return;
        // Activation finishes some frames later, so the loop is stepped until it reports ready.
        // Without the wait, a test could start its fetch before the SDK is usable and use up its
        // time limit.
        AnalyticsServices::Instance().InitFirebaseAnalytics(true);
        EXPECT_TRUE(Until([] { return AnalyticsServices::Instance().IsFirebaseAnalyticsInited(); }));
    }

    // Steps the main loop, in real time too (the SDK's worker and the server take real time).
    bool Until(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5000ms) {
        // The condition is tested before the deadline, so one that already holds returns true
        // without stepping a frame, and one that comes true in the last step still counts. The
        // steady clock keeps changes of the system time out of the limit.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Lets every task started so far finish and its result reach the main thread.
    void Settle() {
        // The order matters: the workers finish first and then the frames deliver what they
        // posted. Stepping first could use up the three frames before a result was there.
        FirebaseRemoteConfig::WaitForIdle();
        world.Step(3);
    }
    // Serves the document, fetches and activates it.
    void Activate(const std::string& document) {
        // The answer is set before the fetch starts, so the request cannot meet an earlier one.
        // The flag handed to the callback is ignored, since a test only needs to know that
        // activation is over. A failing ASSERT here leaves just this helper, and the calling test
        // goes on.
        server.Respond(200, document);
        bool activated = false;
        RemoteConfigManager::Instance().FetchAsyncAndActivateFetched([&](bool) { activated = true; });
        ASSERT_TRUE(Until([&] { return activated; }));
    }

    // Folder and server are declared before the world and so are destroyed after it: the managers
    // and the SDK still have their files and their server while they shut down.
    engine::testing::TempFolder folder;
    engine::testing::LocalHttpServer server;
    engine::testing::World world;
    bool development = false;  // the build of the next run
    // Built before the constructor body runs, so it also holds lines logged during start-up. Tests
    // that count lines either clear it first or look for text that start-up does not log.
    engine::LogCapture log;
};

TEST_F(RemoteConfigManagerTest, EveryFetchHasExactlyOneOutcomeOnTheMainThread) {
    // Four cases answer at once, well within the 300 ms limit used below. The fifth answers after
    // 1200 ms, so the time-out comes first and the real answer arrives when the fetch is already
    // over.
    struct Case {
        const char* what;
        int status;
        const char* body;
        std::chrono::milliseconds serverDelay;
        Error outcome;
    } cases[] = {
        {"good document", 200, R"({"name": "blue"})", 0ms, Error::None},
        {"not found", 404, "", 0ms, Error::Faulted},
        {"server error", 500, "", 0ms, Error::Faulted},
        {"malformed JSON", 200, R"({"name": )", 0ms, Error::Faulted},
        {"answer after the deadline", 200, R"({"name": "late"})", 1200ms, Error::Timeout},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.Respond(c.status, c.body, c.serverDelay);
        // A list and not a single value, so that a second outcome shows up as an extra element
        // instead of overwriting the first.
        std::vector<Error> outcomes;
        bool onMainThread = true;
        // Each case needs a request of its own, because a cached first answer would turn the later
        // failures into successes; the zero cache time asks for that.
        RemoteConfigManager::Instance().FetchAsync(TimeSpan::zero(), Ms(300), [&](Error error) {
            outcomes.push_back(error);
            // Joined with its earlier value, so one call on a wrong thread is not hidden by a
            // later call on the right one.
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });
        ASSERT_TRUE(Until([&] { return !outcomes.empty(); }));
        // Also keeps the callback's references valid: it writes to locals of this loop round, so
        // anything still on its way has to land before the round ends.
        Settle();  // the late answer too has arrived by now
        EXPECT_EQ(outcomes, std::vector<Error>{c.outcome});
        EXPECT_TRUE(onMainThread);
    }
}

TEST_F(RemoteConfigManagerTest, WithoutATimeLimitTheFetchWaitsForTheSdkAndTheServer) {
    server.Respond(200, R"({"name": "slow"})", 400ms);
    std::optional<Error> outcome;
    // A zero time limit means no limit, not an immediate time-out. The answer takes 400 ms, longer
    // than the limit that ends the late case in the test above, and still counts as a success.
    RemoteConfigManager::Instance().FetchAsync(TimeSpan::zero(), TimeSpan::zero(),
                                               [&](Error e) { outcome = e; });
    ASSERT_TRUE(Until([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, Error::None);
}

TEST_F(RemoteConfigManagerTest, ASdkThatIsNotReadyInTimeEndsTheFetchWithATimeout) {
    Restart(false);  // the SDK never becomes ready
    server.Respond(200, R"({"name": "blue"})");
    std::vector<Error> outcomes;
    RemoteConfigManager::Instance().FetchAsync(TimeSpan::zero(), Ms(200),
                                               [&](Error e) { outcomes.push_back(e); });
    // Eleven frames run back to back. At 60 frames a second they are worth about 183 ms, just
    // under the 200 ms limit, so an outcome here would have come too early.
    world.Step(11);
    EXPECT_TRUE(outcomes.empty()) << "waits out the limit first";
    ASSERT_TRUE(Until([&] { return !outcomes.empty(); }));
    Settle();
    EXPECT_EQ(outcomes, std::vector<Error>{Error::Timeout});
    // The time limit covers the wait for the SDK as well, and a fetch that ends in that wait must
    // not send its request afterwards. Settle has given a stray one the chance to show.
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(RemoteConfigManagerTest, TheSettingsAssetHoldsTheDefaultsOfTheManager) {
    // Asked before Instance(), so the answer cannot be owed to this test having called for the
    // manager itself.
    ASSERT_TRUE(RemoteConfigManager::Exists()) << "the consent flow starts the fetch only when it exists";
    const auto& manager = RemoteConfigManager::Instance();
    EXPECT_EQ(manager.cacheExpiration, RemoteConfigManager::DefaultCacheExpiration);
    EXPECT_EQ(manager.timeout, RemoteConfigManager::DefaultTimeout);
    EXPECT_FALSE(manager.IsABTesting());
    EXPECT_FALSE(manager.usesInGoogleSensitiveRegion);
}

// The base supplies ConfigKey and Json. The conversion below sets only `count`, so the values that
// the test finds in those two must come from GetJson.
struct Counter : RemoteConfigJson {
    int count = 0;
};
// Throws when `count` is missing or is not a number. It has to stay in the namespace of Counter,
// where the JSON library finds it by argument-dependent lookup.
void from_json(const nlohmann::json& json, Counter& counter) { counter.count = json.at("count").get<int>(); }

TEST_F(RemoteConfigManagerTest, TypedReadsConvertTheRemoteValueOrAnswerTheDefault) {
    // Records travel as strings that hold JSON, hence the escaped quotes. "broken" is a proper
    // string in a proper document, and fails only when its content is parsed as a record.
    Activate(R"({"big": "4294967297", "ratio": 0.5, "flag": "true", "name": "blue", "maybe": "perhaps",
                 "empty": "", "record": "{\"count\": 3}", "broken": "{\"count\":"})");
    auto& manager = RemoteConfigManager::Instance();
    EXPECT_EQ(manager.GetLong("big", 0), 4294967297);
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1. The default would be 0, which
    // tells a cut value from a refused one.
    EXPECT_EQ(manager.GetInt("big", 0), 1) << "only the low 32 bits";
    EXPECT_EQ(manager.GetFloat("ratio", 0), 0.5f);
    EXPECT_EQ(manager.GetDouble("ratio", 0), 0.5);
    EXPECT_TRUE(manager.GetBool("flag", false));
    EXPECT_EQ(manager.GetString("name", "none"), "blue");

    // The counts below are exact, so lines from the activation must not be among them. The two
    // reads of the absent key then give two warnings: one for each read, not one for each key.
    log.Clear();
    EXPECT_EQ(manager.GetInt("absent", 7), 7);
    EXPECT_EQ(manager.GetString("absent", "none"), "none");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "FirebaseRemoteConfig does not contains key: absent"), 2);
    EXPECT_TRUE(manager.GetBool("maybe", true)) << "a value that does not convert reads as the default";
    EXPECT_EQ(manager.GetDouble("name", 2.5), 2.5);

    EXPECT_EQ(manager.GetJson<Counter>("record")->count, 3);
    EXPECT_EQ(manager.GetJson<Counter>("record")->ConfigKey, "record");
    EXPECT_EQ(manager.GetJson<Counter>("record")->Json, R"({"count": 3})");
    // Text that does not parse yields no record; the exception of the parser must not reach the
    // caller.
    EXPECT_FALSE(manager.GetJson<Counter>("broken").has_value());
    log.Clear();
    EXPECT_FALSE(manager.GetJson<Counter>("empty").has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "an empty value of a present key warns of nothing";
    Counter fallback;
    fallback.count = -1;
    // With a fallback the call returns a record and not an optional. The -1 appears nowhere in the
    // document, so it can only come from the fallback.
    EXPECT_EQ(manager.GetJson<Counter>("absent", fallback).count, -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "does not contains key: absent"), 1);
}

// A plain type without the JSON record base, as resources need none.
struct Probe {
    int value = 0;
};
void from_json(const nlohmann::json& json, Probe& probe) { engine::ReadField(json, "value", probe.value); }

TEST_F(RemoteConfigManagerTest, AResourcePathFromARemoteValueStaysInsideTheResources) {
    std::filesystem::create_directories(folder / "resources" / "Things");
    std::ofstream(folder / "resources" / "Things" / "Probe.json") << R"({"value": 7})";
    // Placed one level above the resource root, where "../secret" would find it. Its file really
    // exists, so a path that got out would load 666 instead of merely failing.
    std::ofstream(folder / "secret.json") << R"({"value": 666})";
    // The paths leave out the .json ending. "Things/../../secret" starts inside the resources, but
    // its first ".." returns to the root and its second leaves it, so looking only at the start of
    // a path would let it through.
    Activate(R"({"good": "Things/Probe", "up": "../secret", "absolute": ")" + (folder / "secret").string() +
             R"(", "through": "Things/../../secret", "backslash": "Things\\Probe", "missing": "Things/None",
                 "empty": ""})");
    engine::Resources::SetRoot(folder / "resources");
    Probe fallback;
    auto& manager = RemoteConfigManager::Instance();
    const Probe* good = manager.GetResource<Probe>("good", &fallback);
    // The -1 stands in for a null pointer, so that a failed load is reported as a mismatch instead
    // of crashing the test.
    EXPECT_EQ(good ? good->value : -1, 7);
    for (const char* key : {"up", "absolute", "through", "backslash", "missing", "empty"}) {
        SCOPED_TRACE(key);
        // Compares addresses: a refused path must give back the caller's own fallback object, not
        // an equal copy or an empty Probe.
        EXPECT_EQ(manager.GetResource<Probe>(key, &fallback), &fallback);
    }
    // The root is static state that outlives the fixture, and it points into a folder that is
    // about to go, so it is put back for the tests that follow.
    engine::Resources::SetRoot({});
}

TEST_F(RemoteConfigManagerTest, TheABTestFetchRunsOncePerStartAndEveryListenerHearsItsOutcome) {
    UserDataManager::Instance();  // registers for the conversion-value mode at start-up
    server.Respond(200, R"({"conversion_value_type": "adimpressions"})");
    auto& manager = RemoteConfigManager::Instance();
    int early = 0;
    manager.AddFetchedForABTestEventListener([&] { ++early; }, [](Error) { ADD_FAILURE(); });
    manager.FetchAsyncAndActivateForABTest(true);
    // The second call comes while the first is under way. It must join that fetch and not start
    // another, which the request count of 1 confirms below.
    manager.FetchAsyncAndActivateForABTest(true);
    // Checked before any frame is stepped, so the state has to change within the call itself.
    EXPECT_EQ(manager.GetFetchStateForABTest(), State::Fetching);
    ASSERT_TRUE(Until([&] { return early == 1; }));
    Settle();
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(manager.GetFetchStateForABTest(), State::Fetched);
    // The user data manager takes its mode from the same fetch, and the lower-case "adimpressions"
    // is matched to the enum value.
    EXPECT_EQ(UserDataManager::Instance().GetConversionValueType(), ConversionValueType::AdImpressions);
    EXPECT_EQ(manager.GetString("conversion_value_type", ""), "adimpressions") << "activated as well";

    int late = 0;
    // Registered after the fetch is over. It must still hear the outcome, once and in a later
    // frame, so a caller can finish its own setup before its callback runs. The early listener
    // must not be told again.
    manager.AddFetchedForABTestEventListener([&] { ++late; }, [](Error) { ADD_FAILURE(); });
    EXPECT_EQ(late, 0) << "queued, not run inside the call";
    world.Step();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(early, 1);

    log.Clear();
    // An empty success callback is refused with a logged error, even though the other one is
    // given.
    manager.AddFetchedForABTestEventListener({}, [](Error) {});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Actions must not be null."), 1);
}

TEST_F(RemoteConfigManagerTest, TheABTestFetchWaitsForItsFlagOrAForcedStart) {
    auto& manager = RemoteConfigManager::Instance();
    int heard = 0;
    // Both callbacks raise the same counter, so an outcome of either kind would show while nothing
    // should be running.
    manager.AddFetchedForABTestEventListener([&] { ++heard; }, [&](Error) { ++heard; });
    manager.FetchAsyncAndActivateForABTest(false);
    Settle();
    EXPECT_EQ(manager.GetFetchStateForABTest(), State::Idle);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(heard, 0);

    manager.isABTesting = true;
    // The same call as before now starts the fetch, as the flag alone has changed. The test sets
    // no answer on the server, so it accepts success or failure.
    manager.FetchAsyncAndActivateForABTest(false);
    EXPECT_TRUE(Until([&] { return heard == 1; }));
}

TEST_F(RemoteConfigManagerTest, AFailedABTestFetchIsToldToEveryListener) {
    struct Case {
        const char* what;
        bool sensitiveRegion;
        bool usesInSensitiveRegion;
        int status;
        Error outcome;
        // Requests expected for this case alone. The refused region must stop the fetch before it
        // reaches the server, which the outcome by itself would not prove.
        int requests;
    } cases[] = {
        {"server error", false, false, 500, Error::Faulted, 1},
        {"sensitive region", true, false, 200, Error::SensitiveRegion, 0},
        {"sensitive region allowed", true, true, 500, Error::Faulted, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fetch runs once per start, so each case needs a new run; otherwise the state left by
        // the case before would answer for it.
        Restart();
        // The server is not restarted with the world and its counter keeps running, so the case is
        // judged by the difference.
        const int before = server.Requests();
        UserDataManager::Instance();
        // Read after the restart and before the fetch, to compare against when the fetch has
        // failed.
        const ConversionValueType mode = UserDataManager::Instance().GetConversionValueType();
        RemoteConfigManager::SetGoogleSensitiveRegionCheck([&] { return c.sensitiveRegion; });
        server.Respond(c.status, R"({"conversion_value_type": "Revenue"})");
        auto& manager = RemoteConfigManager::Instance();
        // Set on the manager of the new run, since the restart has replaced the one that the last
        // case changed.
        manager.usesInGoogleSensitiveRegion = c.usesInSensitiveRegion;
        std::vector<Error> early;
        manager.AddFetchedForABTestEventListener([] { ADD_FAILURE(); }, [&](Error e) { early.push_back(e); });
        manager.FetchAsyncAndActivateForABTest(true);
        ASSERT_TRUE(Until([&] { return !early.empty(); }));
        Settle();
        EXPECT_EQ(early, std::vector<Error>{c.outcome});
        EXPECT_EQ(manager.GetFetchStateForABTest(), State::Error);
        EXPECT_EQ(manager.ErrorOnFetchedForABTest(), c.outcome);
        EXPECT_EQ(server.Requests() - before, c.requests);
        EXPECT_EQ(UserDataManager::Instance().GetConversionValueType(), mode) << "the mode stays";

        std::vector<Error> late;
        // Joins after the failure: the stored error must be passed on in the next frame, with no
        // new fetch.
        manager.AddFetchedForABTestEventListener([] { ADD_FAILURE(); }, [&](Error e) { late.push_back(e); });
        world.Step();
        EXPECT_EQ(late, std::vector<Error>{c.outcome});
    }
}

TEST_F(RemoteConfigManagerTest, FetchedValuesTakeEffectAtQuitAndSurviveARestartAndABadFetch) {
    server.Respond(200, R"({"name": "kept"})");
    std::optional<Error> outcome;
    RemoteConfigManager::Instance().FetchAsync([&](Error e) { outcome = e; });
    ASSERT_TRUE(Until([&] { return outcome.has_value(); }));
    EXPECT_EQ(RemoteConfigManager::Instance().GetString("name", "none"), "none") << "fetched, not active";

    // Called directly, and the value is read on the next line without stepping the loop.
    // Activation therefore has to complete inside the quit notification; work put off to a later
    // frame would never run in a program that is ending.
    ApplicationStatusDetector::Instance()->OnApplicationQuit();
    EXPECT_EQ(RemoteConfigManager::Instance().GetString("name", "none"), "kept")
        << "active before the quit returns, with no frame after it";

    Restart();
    server.Respond(500, "");
    bool activated = false;
    // The server now answers 500, so "kept" can only come from what the last run stored. The zero
    // cache time makes the fetch really ask and fail, instead of being satisfied by the stored
    // values.
    RemoteConfigManager::Instance().FetchAsyncAndActivateFetched(TimeSpan::zero(),
                                                                 [&](bool) { activated = true; });
    ASSERT_TRUE(Until([&] { return activated; })) << "a failed fetch still activates";
    EXPECT_EQ(RemoteConfigManager::Instance().GetString("name", "none"), "kept");
}

TEST_F(RemoteConfigManagerTest, DevelopmentBuildsNeverUseCachedValues) {
    auto& manager = RemoteConfigManager::Instance();
    EXPECT_EQ(manager.GetCacheExpiration(), std::chrono::hours(12));
    // Changed after the manager exists, so the build has to be looked up at each call and not
    // remembered. No reset is needed, as the next fixture sets the flag again in SetUpRun.
    engine::Application::SetDevelopmentBuild(true);
    EXPECT_EQ(manager.GetCacheExpiration(), TimeSpan::zero());
}

TEST_F(RemoteConfigManagerTest, ADevelopmentBuildAsksForTheTokenTenSecondsAfterTheSdkIsReady) {
    development = true;
    // The build is switched through a restart because the manager must already find a development
    // build when it starts.
    Restart();
    RemoteConfigManager::Instance();
    // With the three frames of Settle this makes 593, then 20 more make 613. At 60 frames a second
    // that is 9.9 s and 10.2 s, one on each side of the ten seconds.
    world.Step(590);
    Settle();
    EXPECT_EQ(log.Count("GetFirebaseToken START"), 0);
    world.Step(20);
    EXPECT_TRUE(Until([&] { return log.Contains("FirebaseInstallations: GetFirebaseToken END"); }));
}

TEST_F(RemoteConfigManagerTest, TheInstallationTokenArrivesOnTheMainThreadAndIsNotLogged) {
    std::optional<std::pair<bool, std::string>> answer;
    const auto mainThread = std::this_thread::get_id();
    bool onMainThread = false;
    RemoteConfigManager::Instance().GetFirebaseToken([&](bool ok, std::string token) {
        answer = {ok, token};
        onMainThread = std::this_thread::get_id() == mainThread;
    });
    ASSERT_TRUE(Until([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->first);
    // An empty token would also make the last check of this test meaningless, since that one
    // searches the log for the token's text.
    EXPECT_FALSE(answer->second.empty());
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(log.Count("FirebaseInstallations: GetFirebaseToken START"), 1);
    EXPECT_EQ(log.Count("FirebaseInstallations: GetTokenAsync.task.IsCompleted: true"), 1);
    EXPECT_EQ(log.Count("FirebaseInstallations: GetFirebaseToken END"), 1);
    EXPECT_EQ(log.Count(answer->second), 0);
}

// A component type with one member of every bindable kind, one that is not, and a property.
class Tuning : public engine::Behaviour, public RemoteConfigurableAttribute {
public:
    // A quarter, like the other fractions used here, is exact in binary, so it survives the way
    // from float to double and back, and the tests can compare with plain equality.
    float speed = 0.25f;
    int lives = 3;
    std::int64_t distance = 5;
    double ratio = 0.5;
    bool fast = false;
    std::string title = "plain";
    // The member of a kind that cannot be bound. It is listed like the rest, to show that one such
    // entry does not stop the others.
    engine::Vector2 offset;
    std::vector<std::thread::id> levelWriters;

    int Level() const { return level; }
    void SetLevel(int value) {
        level = value;
        // One entry per write, so the list gives both the number of writes and the thread of each.
        levelWriters.push_back(std::this_thread::get_id());
    }

    void ListRemoteConfigMembers(RemoteConfigMemberInfoPackage& members) const override {
        members.AddField("speed", &Tuning::speed);
        members.AddField("offset", &Tuning::offset);
        // Bound under a key of its own: the remote value is looked up as "remote_lives", and
        // "lives" is no key at all.
        members.AddField("lives", &Tuning::lives, RemoteConfigValueAttribute("remote_lives"));
        members.AddField("distance", &Tuning::distance);
        members.AddField("ratio", &Tuning::ratio);
        members.AddField("fast", &Tuning::fast);
        members.AddField("title", &Tuning::title);
        // A property is read and written through its two functions, so an update runs SetLevel and
        // whatever else that does.
        members.AddProperty("Level", &Tuning::Level, &Tuning::SetLevel);
    }

private:
    int level = 1;
};
class HardTuning : public Tuning {};  // inherits the opt-in and the table

// An activation can land before the bindings' defaults have reached the SDK: a key with no value at all
// leaves every kind of member at its default (a string is not emptied) and warns of nothing.
TEST_F(RemoteConfigManagerTest, ABoundKeyWithNoValueAnywhereKeepsItsDefaultQuietly) {
    auto& tuning = world.host().CreateObject("Root").AddComponent<Tuning>();
    RemoteConfigMemberInfoPackage members;
    tuning.ListRemoteConfigMembers(members);
    for (const auto& member : members.fieldInfo) {
        if (member.name == "offset") continue;  // not bindable
        // Makes the binding by hand and updates it at once. The manager never scans this object,
        // so no default is registered and the key has no value on either side.
        RemoteConfigBindingFactory::Create(member.Key(), tuning, member)->UpdateValue();
    }
    EXPECT_EQ(tuning.speed, 0.25f);
    EXPECT_EQ(tuning.lives, 3);
    EXPECT_EQ(tuning.distance, 5);
    EXPECT_EQ(tuning.ratio, 0.5);
    EXPECT_FALSE(tuning.fast);
    EXPECT_EQ(tuning.title, "plain");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(RemoteConfigManagerTest, BoundMembersGiveTheDefaultsAndTakeTheActivatedValues) {
    auto& root = world.host().CreateObject("Root");
    auto& tuning = root.AddComponent<HardTuning>();
    auto& child = world.host().CreateObject("Child", &root.transform());
    // Has the same keys as the root's component. If the scan went down to children, the two would
    // compete for one binding each.
    auto& nested = child.AddComponent<Tuning>();

    auto& manager = RemoteConfigManager::Instance();
    manager.RegisterRemoteConfigValuesInCurrentScene();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "RemoteConfigBinding currently doesn't support Vector2"), 1)
        << "the unsupported member is left out, and the rest are bound";
    std::vector<std::string> keys;
    for (const auto& [key, binding] : manager.Bindings()) keys.push_back(key);
    // The capital L sorts before the lower-case names. "offset" is missing as unsupported, and
    // "lives" appears under its remote key.
    EXPECT_EQ(keys, (std::vector<std::string>{"Level", "distance", "fast", "ratio", "remote_lives", "speed",
                                              "title"}));
    // Numbers are widened for the SDK: the float is registered as a double and, below, the int as
    // a 64-bit integer.
    EXPECT_EQ(manager.Defaults().at("speed"), platform::remoteconfig::Value(0.25));
    EXPECT_EQ(manager.Defaults().at("remote_lives"), platform::remoteconfig::Value(std::int64_t{3}));
    EXPECT_EQ(manager.Bindings().at("speed")->ToString(),
              "RemoteConfigBinding(Name:speed, DefaultValue:0.25)");
    EXPECT_EQ(manager.Bindings().at("fast")->ToString(),
              "RemoteConfigBinding(Name:fast, DefaultValue:False)");
    // Registered defaults are handed over in the background, so a read straight after the scan
    // could still miss them.
    Settle();
    EXPECT_EQ(manager.GetDouble("speed", 0), 0.25) << "the defaults reach the SDK";

    // Drops the writes made so far, so that the list compared below holds just those of the coming
    // activation.
    tuning.levelWriters.clear();
    Activate(R"({"speed": 0.75, "remote_lives": 4294967301, "distance": 9000000000, "fast": "true",
                 "title": "fancy", "Level": 7})");
    EXPECT_EQ(tuning.speed, 0.75f);
    // 4294967301 is 2^32 + 5, so the int member receives 5, as GetInt would give, while the 64-bit
    // `distance` takes its large value whole.
    EXPECT_EQ(tuning.lives, 5) << "the low 32 bits";
    EXPECT_EQ(tuning.distance, 9000000000);
    EXPECT_EQ(tuning.ratio, 0.5) << "no remote value: the default";
    EXPECT_TRUE(tuning.fast);
    EXPECT_EQ(tuning.title, "fancy");
    EXPECT_EQ(tuning.Level(), 7);
    EXPECT_EQ(tuning.levelWriters, std::vector<std::thread::id>{std::this_thread::get_id()})
        << "written once, on the main thread";
    EXPECT_EQ(nested.speed, 0.25f) << "only the root objects' components are bound";

    // A second scan makes new bindings, which register the members' values as they are now.
    manager.RegisterRemoteConfigValuesInScene(world.host());
    EXPECT_EQ(manager.Defaults().at("speed"), platform::remoteconfig::Value(0.75));
    RemoteConfigDefaults again;
    manager.Bindings().at("speed")->RegisterSelfWith(again);
    // The scan has already registered this binding, so asking it again must add nothing to an
    // empty set of defaults.
    EXPECT_TRUE(again.empty()) << "a binding registers its default once";

    // From here on `root` and `tuning` must not be used, as the objects behind them go away. The
    // manager still holds its bindings, and the activation that follows makes them notice that
    // their target is gone.
    world.host().Destroy(root);
    world.Step();
    Activate(R"({"speed": 0.5})");  // nothing to write into any more, and nothing breaks
}

}  // namespace
