// The outside services as a whole, running the program headless with the bot: what the analytics, the
// attribution and the ad network were told, read from the stand-ins' records, over a play of stage starts,
// clears, deaths and interstitials, and then a second start on the same data, which sends no milestone
// again.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::RunProgram;
namespace fs = std::filesystem;

std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
    return lines;
}

// How often each value of a member occurs among the lines, for the lines that have it.
std::map<std::string, int> Count(const std::vector<nlohmann::json>& lines, const char* member) {
    std::map<std::string, int> counts;
    for (const auto& line : lines)
        if (line.contains(member) && line[member].is_string()) ++counts[line[member].get<std::string>()];
    return counts;
}

// The milestone tokens the game ships, by id.
std::map<std::string, std::string> ShippedTokens() {
    std::ifstream in(fs::path(SPRINGLINE_RESOURCE_DIR) / "Settings" / "AdjustEventManager.json");
    const auto table = nlohmann::json::parse(in);
    std::map<std::string, std::string> tokens;
    for (const auto& row : table.at("adjustEvents"))
        tokens[row.at("id").get<std::string>()] = row.at("token").get<std::string>();
    return tokens;
}

TEST(ServicesProgram, APlayReachesEveryServiceAndARestartSendsNoMilestoneTwice) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";
    const auto sdk = data / "sdk";
    auto run = [&](int frames) {
        const auto outcome = RunProgram("--headless --autoplay --seed 1 --region JP --frames " +
                                            std::to_string(frames) + " --data-dir '" + data.string() + "'",
                                        folder.Path());
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
    };
    run(24000);

    const auto ads = Count(Lines(sdk / "ads.jsonl"), "call");
    EXPECT_GE(ads.count("showInterstitial") ? ads.at("showInterstitial") : 0, 5);

    const auto firebase = Count(Lines(sdk / "firebase-analytics.jsonl"), "name");
    for (const char* event :
         {"stage_start", "stage_end", "OnDead", "ad_interstitial_start", "ad_revenue_paid"})
        EXPECT_GT(firebase.count(event) ? firebase.at(event) : 0, 0) << event;
    const auto facebook = Count(Lines(sdk / "facebook.jsonl"), "call");
    EXPECT_EQ(facebook.count("activateApp") ? facebook.at("activateApp") : 0, 1);

    const auto attribution = Lines(sdk / "attribution.jsonl");
    ASSERT_FALSE(attribution.empty());
    EXPECT_EQ(attribution.front().value("call", ""), "start");
    EXPECT_TRUE(attribution.front().value("appTokenSet", false));
    const auto calls = Count(attribution, "call");
    EXPECT_EQ(calls.count("trackMeasurementConsent") ? calls.at("trackMeasurementConsent") : 0, 1)
        << "a region that does not ask counts as consent";
    EXPECT_GE(calls.count("trackAdRevenue") ? calls.at("trackAdRevenue") : 0, 5);
    const auto tokens = ShippedTokens();
    const auto sent = Count(attribution, "token");
    for (const char* id : {"stage_clear_001", "stage_clear_005", "interstitial_impression_001",
                           "interstitial_impression_005"}) {
        ASSERT_TRUE(tokens.count(id)) << id;
        EXPECT_EQ(sent.count(tokens.at(id)) ? sent.at(tokens.at(id)) : 0, 1) << id;
    }

    // The next start on the same data clears and sees more, but each milestone has gone out already.
    run(1200);
    const auto again = Lines(sdk / "attribution.jsonl");
    EXPECT_EQ(Count(again, "call")["start"], 2);
    const auto sentAgain = Count(again, "token");
    for (const auto& [token, times] : sentAgain) EXPECT_EQ(times, 1) << token;
}

}  // namespace
