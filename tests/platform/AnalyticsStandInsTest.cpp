// The analytics SDK stand-ins: one JSON line per call in <data>/sdk/, typed as the SDK received it, and a
// bounded tail in memory.
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "platform/RecordedCalls.h"
#include "platform/engineanalytics/EngineAnalytics.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/Crashlytics.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

// Returns the lines in file order, so comparing the whole vector checks the number and order of
// calls as well as their content. A missing file gives an empty vector, and a line that is not
// JSON makes parse throw, which fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsStandIns : public ::testing::Test {
protected:
    // Open answers nullopt on success, so any other answer is reported here. The constructor body
    // runs after the members are built, so the folder already exists.
    AnalyticsStandIns() { EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt); }
    std::filesystem::path Sdk(const char* file) const { return folder / "data" / "sdk" / file; }

    // Declared before world and so destroyed after it: the data folder is closed before its
    // directory goes.
    engine::testing::TempFolder folder;
    engine::testing::World world;  // its end forgets the stand-ins and closes the folder
};

TEST_F(AnalyticsStandIns, EachCallIsOneTypedJsonLine) {
    // The C++ type of each value decides the type written: std::int64_t is recorded as long and
    // double as double. Dropping a cast may change the recorded type, not just the spelling.
    platform::firebase::FirebaseAnalytics::LogEvent(
        "OnDead", {{"StageLevel", std::string("4")}, {"count", std::int64_t{3}}, {"ratio", 0.5}});
    // Both sides are parsed JSON, so key order and spacing don't matter, but the parameters form
    // an array, whose order does.
    EXPECT_EQ(
        Lines(Sdk("firebase-analytics.jsonl")),
        std::vector<nlohmann::json>{nlohmann::json::parse(R"({"call":"logEvent","name":"OnDead","parameters":[
                  {"name":"StageLevel","type":"string","value":"4"},
                  {"name":"count","type":"long","value":3},
                  {"name":"ratio","type":"double","value":0.5}]})")});

    // Here the parameters are an object keyed by name rather than an array, and std::int32_t is
    // recorded as int.
    platform::facebook::FB::LogAppEvent("fb_mobile_rate", 4.0f,
                                        platform::facebook::Parameters{{"score", std::int32_t{4}}});
    // With only a name given, the sum and the parameters must still appear, as null, so that every
    // logAppEvent line has the same keys.
    platform::facebook::FB::LogAppEvent("plain");
    EXPECT_EQ(Lines(Sdk("facebook.jsonl")),
              (std::vector<nlohmann::json>{
                  nlohmann::json::parse(R"({"call":"logAppEvent","name":"fb_mobile_rate","valueToSum":4.0,
                      "parameters":{"score":{"type":"int","value":4}}})"),
                  nlohmann::json::parse(
                      R"({"call":"logAppEvent","name":"plain","valueToSum":null,"parameters":null})")}));

    // This SDK's data carries no type labels: the values go in as plain JSON, so "2" stays a
    // string and true a boolean.
    platform::engineanalytics::Analytics::CustomEvent("stage_end",
                                                      {{"level_name", std::string("2")}, {"success", true}});
    EXPECT_EQ(Lines(Sdk("engine-analytics.jsonl")),
              std::vector<nlohmann::json>{nlohmann::json::parse(
                  R"({"call":"customEvent","name":"stage_end","data":{"level_name":"2","success":true}})")});
}

// The user's identity: the SDKs hold the last value set, and each set is one line.
TEST_F(AnalyticsStandIns, TheUserIdentityIsHeldAndRecorded) {
    using platform::firebase::Crashlytics;
    using platform::firebase::FirebaseAnalytics;
    // Never set is nullopt, which is distinct from an id set to an empty string.
    EXPECT_EQ(FirebaseAnalytics::UserId(), std::nullopt);
    EXPECT_EQ(Crashlytics::UserId(), std::nullopt);
    EXPECT_TRUE(Crashlytics::CollectionEnabled()) << "on until switched";

    // ad_network is set twice on purpose: the held map must end with NetB alone, while the file
    // keeps a line for NetA and one for NetB.
    FirebaseAnalytics::SetUserId("u-1");
    FirebaseAnalytics::SetUserProperty("ad_network", "NetA");
    FirebaseAnalytics::SetUserProperty("ad_network", "NetB");
    FirebaseAnalytics::SetUserProperty("first_install_version", "1.0");
    // Collection goes off before the id is set, which shows that the id is still held and recorded
    // while collection is off.
    Crashlytics::SetCrashlyticsCollectionEnabled(false);
    Crashlytics::SetUserId("u-1");

    EXPECT_EQ(FirebaseAnalytics::UserId(), std::optional<std::string>("u-1"));
    EXPECT_EQ(FirebaseAnalytics::UserProperties(),
              (std::map<std::string, std::string>{{"ad_network", "NetB"}, {"first_install_version", "1.0"}}));
    EXPECT_FALSE(Crashlytics::CollectionEnabled());
    EXPECT_EQ(Crashlytics::UserId(), std::optional<std::string>("u-1"));
    // Each braced list of name and value pairs becomes a JSON object. Four sets give four lines,
    // in call order, though only three values are still held.
    EXPECT_EQ(Lines(Sdk("firebase-analytics.jsonl")),
              (std::vector<nlohmann::json>{
                  {{"call", "setUserId"}, {"id", "u-1"}},
                  {{"call", "setUserProperty"}, {"name", "ad_network"}, {"value", "NetA"}},
                  {{"call", "setUserProperty"}, {"name", "ad_network"}, {"value", "NetB"}},
                  {{"call", "setUserProperty"}, {"name", "first_install_version"}, {"value", "1.0"}}}));
    EXPECT_EQ(Lines(Sdk("crashlytics.jsonl")),
              (std::vector<nlohmann::json>{{{"call", "setCrashlyticsCollectionEnabled"}, {"enabled", false}},
                                           {{"call", "setUserId"}, {"id", "u-1"}}}));

    // Reset is called directly, with the world still alive, so the empty values below come from it
    // and not from the end of the fixture.
    FirebaseAnalytics::Reset();
    Crashlytics::Reset();
    EXPECT_EQ(FirebaseAnalytics::UserId(), std::nullopt);
    EXPECT_TRUE(FirebaseAnalytics::UserProperties().empty());
    EXPECT_EQ(Crashlytics::UserId(), std::nullopt);
}

TEST(RecordedCalls, KeepsOnlyTheNewestCalls) {
    platform::RecordedCalls<int> calls;
    // Ten more than fit: the values run from 0 to kept + 9, so 0 to 9 must be pushed out, leaving
    // 10 as the oldest and total - 1 as the newest.
    const int total = static_cast<int>(platform::RecordedCalls<int>::kept) + 10;
    for (int i = 0; i < total; ++i) calls.Push(i);
    const auto kept = calls.Snapshot();
    // An ASSERT, since front and back on an empty snapshot would be undefined.
    ASSERT_EQ(kept.size(), platform::RecordedCalls<int>::kept);
    EXPECT_EQ(kept.front(), 10);
    EXPECT_EQ(kept.back(), total - 1);
}

}  // namespace
