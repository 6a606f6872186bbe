// The attribution SDK stand-in: one JSON line per call in <data>/sdk/attribution.jsonl, the app token never
// written, and the attribution callback handed to the configured listener.
#include "platform/attribution/Adjust.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using platform::attribution::Adjust;

class AttributionStandIn : public ::testing::Test {
protected:
    AttributionStandIn() { EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt); }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / "data" / "sdk" / "attribution.jsonl");
        std::string line;
        while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    engine::testing::TempFolder folder;
    engine::testing::World world;  // its end forgets the stand-in and closes the folder
};

TEST_F(AttributionStandIn, RecordsEachCallAndNeverTheAppToken) {
    std::string network;
    platform::attribution::Config config;
    config.appToken = "secretapptok";
    config.environment = platform::attribution::Environment::Production;
    config.callbackObjectName = "Adjust";
    config.attributionChanged = [&network](const platform::attribution::Attribution& a) {
        network = a.network;
    };
    Adjust::Start(config);
    Adjust::TrackMeasurementConsent(false);
    Adjust::TrackEvent({"abc123", {{"k", "v"}}, {{"k", "v"}}, 1.5, "EUR", "tx-9"});
    Adjust::TrackAdRevenue({"applovin_max_sdk", 0.02, "USD", "NetA", "unit", "place"});
    Adjust::ChangeAttributionForTests({"Organic"});

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["call"], "start");
    EXPECT_EQ(lines[0]["appTokenSet"], true);
    EXPECT_EQ(lines[0]["environment"], "production");
    EXPECT_EQ(lines[0]["callbackObject"], "Adjust");
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"call":"trackMeasurementConsent","granted":false})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"call":"trackEvent","token":"abc123",
        "callbackParameters":{"k":"v"},"partnerParameters":{"k":"v"},"revenue":1.5,"currency":"EUR",
        "transactionId":"tx-9"})"));
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"call":"trackAdRevenue","source":"applovin_max_sdk",
        "amount":0.02,"currency":"USD","network":"NetA","unit":"unit","placement":"place"})"));
    EXPECT_EQ(network, "Organic");

    std::ifstream in(folder / "data" / "sdk" / "attribution.jsonl");
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(all.find("secretapptok"), std::string::npos);
    EXPECT_EQ(Adjust::Starts(), 1);
    EXPECT_EQ(Adjust::MeasurementConsent(), std::optional<bool>(false));
    ASSERT_EQ(Adjust::Events().size(), 1u);
    EXPECT_EQ(Adjust::Events()[0].token, "abc123");
}

}  // namespace
