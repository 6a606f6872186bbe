// The remote-configuration stand-in on its own: documents from a local HTTP server and from a file, bad
// documents that keep the last good one, the cache expiry, values that survive a restart, the value
// conversions, and completions on worker threads.
#include "platform/remoteconfig/FirebaseRemoteConfig.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "platform/remoteconfig/Installations.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using namespace platform::remoteconfig;
using namespace std::chrono_literals;

class RemoteConfigStandInTest : public ::testing::Test {
protected:
    RemoteConfigStandInTest() {
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        FirebaseRemoteConfig::Configure({server.Url(), "", 5000ms});
    }

    // Fetches and waits for the completion; returns its status and whether it ran off this thread.
    struct Completion {
        TaskStatus status;
        bool onWorker;
    };
    static Completion Fetch(std::chrono::milliseconds cacheExpiration = 0ms) {
        std::optional<Completion> done;
        const auto caller = std::this_thread::get_id();
        FirebaseRemoteConfig::FetchAsync(cacheExpiration, [&](TaskStatus status) {
            done = Completion{status, std::this_thread::get_id() != caller};
        });
        FirebaseRemoteConfig::WaitForIdle();
        EXPECT_TRUE(done.has_value());
        return done.value_or(Completion{TaskStatus::Canceled, false});
    }
    static bool Activate() {
        bool activated = false;
        FirebaseRemoteConfig::ActivateAsync([&](TaskStatus, bool value) { activated = value; });
        FirebaseRemoteConfig::WaitForIdle();
        return activated;
    }

    engine::testing::TempFolder folder;
    engine::testing::LocalHttpServer server;
    engine::LogCapture log;
    engine::testing::World world;  // its end waits for the fetches, forgets the stand-in, closes the folder
};

TEST_F(RemoteConfigStandInTest, AFetchedDocumentTakesEffectWhenActivated) {
    server.Respond(200, R"({"speed": 0.75, "lives": 3, "on": true, "name": "blue", "list": {"a": [1, 2]}})");
    const Completion fetched = Fetch();
    EXPECT_EQ(fetched.status, TaskStatus::RanToCompletion);
    EXPECT_TRUE(fetched.onWorker) << "the SDK's tasks complete on a worker thread";
    EXPECT_TRUE(FirebaseRemoteConfig::Keys().empty()) << "fetched values wait for the activation";

    EXPECT_TRUE(Activate());
    EXPECT_EQ(FirebaseRemoteConfig::Keys(),
              (std::vector<std::string>{"list", "lives", "name", "on", "speed"}));
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("speed").DoubleValue(), 0.75);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("lives").LongValue(), 3);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("on").BooleanValue(), true);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "blue");
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").Source, ValueSource::RemoteValue);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("list").StringValue, R"({"a":[1,2]})")
        << "kept as its JSON text";
    EXPECT_FALSE(Activate()) << "nothing new to activate";
    // A completion may read the values on its worker thread.
    std::optional<std::string> readThere;
    FirebaseRemoteConfig::FetchAsync(
        1h, [&](TaskStatus) { readThere = FirebaseRemoteConfig::GetValue("name").StringValue; });
    FirebaseRemoteConfig::WaitForIdle();
    EXPECT_EQ(readThere, "blue");

    const std::string record = engine::testing::ReadFile(folder / "data" / "sdk" / "remoteconfig.jsonl");
    EXPECT_NE(record.find(R"({"call":"FetchAsync","cacheExpirationMilliseconds":0})"), std::string::npos);
    EXPECT_NE(record.find(R"({"callback":"FetchAsync","status":"RanToCompletion","source":"url"})"),
              std::string::npos);
    EXPECT_NE(record.find(R"({"callback":"ActivateAsync","status":"RanToCompletion","activated":true})"),
              std::string::npos);

    // The SDK's own envelope reads the same.
    server.Respond(200, R"({"entries": {"name": "red"}, "state": "UPDATE"})");
    Fetch();
    Activate();
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "red");
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("speed").Source, ValueSource::StaticValue)
        << "the newly activated document replaces the old one";
}

TEST_F(RemoteConfigStandInTest, ABadDocumentFaultsTheFetchAndKeepsTheLastGoodOne) {
    server.Respond(200, R"({"name": "good"})");
    Fetch();
    Activate();
    server.Respond(200, R"({"name": "pending"})");
    Fetch();

    const std::string deep(100000, '[');
    struct Case {
        const char* what;
        int status;
        const char* body;
    } cases[] = {
        {"not found", 404, R"({"name": "from 404"})"},
        {"server error", 500, "oops"},
        {"malformed JSON", 200, R"({"name": "cut)"},
        {"not an object", 200, R"(["name", "list"])"},
        {"entries not an object", 200, R"({"entries": "name"})"},
        {"nested too deep", 200, deep.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        server.Respond(c.status, c.body);
        EXPECT_EQ(Fetch().status, TaskStatus::Faulted);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the last good values stay"), 1);
    }
    EXPECT_TRUE(Activate()) << "the good document fetched before the bad ones is still there";
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "pending");

    FirebaseRemoteConfig::Reset();  // a restart
    FirebaseRemoteConfig::Configure({server.Url(), "", 5000ms});
    server.Respond(500, "");
    EXPECT_EQ(Fetch().status, TaskStatus::Faulted);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "pending") << "active values survive";
}

TEST_F(RemoteConfigStandInTest, AFetchYoungerThanTheCacheExpirationDoesNotAskTheServer) {
    server.Respond(200, R"({"name": "first"})");
    Fetch(1h);
    server.Respond(200, R"({"name": "second"})");
    EXPECT_EQ(Fetch(1h).status, TaskStatus::RanToCompletion);
    EXPECT_EQ(server.Requests(), 1);

    FirebaseRemoteConfig::Reset();  // the fetch time is kept with the document
    FirebaseRemoteConfig::Configure({server.Url(), "", 5000ms});
    Fetch(1h);
    EXPECT_EQ(server.Requests(), 1);
    Activate();
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "first");

    Fetch(0ms);
    EXPECT_EQ(server.Requests(), 2) << "an expiration of zero always asks";
    Activate();
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "second");
}

TEST_F(RemoteConfigStandInTest, TheTransferGivesUpAtItsTimeout) {
    FirebaseRemoteConfig::Configure({server.Url(), "", 200ms});
    server.Respond(200, R"({"name": "late"})", 3000ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch().status, TaskStatus::Faulted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

TEST_F(RemoteConfigStandInTest, ADocumentComesFromAFileWhenNoUrlIsSet) {
    const auto file = folder / "remote.json";
    std::ofstream(file) << R"({"name": "from file"})";
    FirebaseRemoteConfig::Configure({"", file.string(), 5000ms});
    EXPECT_EQ(Fetch().status, TaskStatus::RanToCompletion);
    Activate();
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "from file");
    EXPECT_EQ(server.Requests(), 0);

    FirebaseRemoteConfig::Configure({"", (folder / "missing.json").string(), 5000ms});
    EXPECT_EQ(Fetch().status, TaskStatus::Faulted);
    FirebaseRemoteConfig::Configure({"", "", 5000ms});
    EXPECT_EQ(Fetch().status, TaskStatus::Faulted) << "no source: nothing is fetched";
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("name").StringValue, "from file");
}

TEST_F(RemoteConfigStandInTest, TheShippedSettingsNameNoSourceSoARunNeedsNoNetwork) {
    FirebaseRemoteConfig::Reset();
    const FetchSettings shipped = FirebaseRemoteConfig::Settings();
    EXPECT_EQ(shipped.url, "");
    EXPECT_EQ(shipped.file, "");
    EXPECT_EQ(shipped.fetchTimeout, 30000ms);
}

TEST_F(RemoteConfigStandInTest, DefaultsAnswerUntilAnActiveValueHidesThem) {
    FirebaseRemoteConfig::SetDefaultsAsync({{"speed", 0.25}, {"lives", std::int64_t{2}}, {"on", false}});
    FirebaseRemoteConfig::WaitForIdle();
    EXPECT_EQ(FirebaseRemoteConfig::Keys(), (std::vector<std::string>{"lives", "on", "speed"}));
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("speed").Source, ValueSource::DefaultValue);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("speed").DoubleValue(), 0.25);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("on").StringValue, "false");

    server.Respond(200, R"({"speed": 0.75})");
    Fetch();
    Activate();
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("speed").DoubleValue(), 0.75);
    EXPECT_EQ(FirebaseRemoteConfig::GetValue("lives").LongValue(), 2);
}

TEST(RemoteConfigValue, ConversionsFollowTheSdkAndRefuseWhatDoesNotConvert) {
    struct Case {
        const char* text;
        std::optional<bool> boolean;
        std::optional<std::int64_t> integer;
        std::optional<double> number;
    } cases[] = {
        {"true", true, std::nullopt, std::nullopt},
        {"YES", true, std::nullopt, std::nullopt},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"off", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
        {"4294967297", std::nullopt, 4294967297, 4294967297.0},
        {"-12", std::nullopt, -12, -12.0},
        {"0.75", std::nullopt, std::nullopt, 0.75},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt, 1e20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue value{c.text, ValueSource::RemoteValue};
        EXPECT_EQ(value.BooleanValue(), c.boolean);
        EXPECT_EQ(value.LongValue(), c.integer);
        EXPECT_EQ(value.DoubleValue(), c.number);
    }
}

TEST_F(RemoteConfigStandInTest, TheInstallationTokenIsKeptUntilARefreshIsAsked) {
    auto token = [](bool refresh) {
        std::promise<std::string> got;
        GetInstallationTokenAsync(refresh, [&](TaskStatus status, std::string value) {
            got.set_value(status == TaskStatus::RanToCompletion ? std::move(value) : std::string());
        });
        return got.get_future().get();
    };
    const std::string first = token(false);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(token(false), first);
    EXPECT_NE(token(true), first);
}

}  // namespace
