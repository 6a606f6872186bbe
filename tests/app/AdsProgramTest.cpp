// The program with its ads, as a user runs it headless with the bot: a release run goes through the
// ad-network stand-in, whose record <data>/sdk/ads.jsonl and the log's analytics lines tell the same story;
// a development run (--dev) shows the dummy ads instead, which the bot closes as well.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Preferences.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::RunProgram;

// The record's lines as their call or callback names, with their frames.
struct Record {
    std::string name;
    long frame;
};
std::vector<Record> ReadAdRecord(const std::filesystem::path& data) {
    std::vector<Record> records;
    std::ifstream in(data / "sdk" / "ads.jsonl");
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text);
        records.push_back(
            {line.contains("call") ? line["call"].get<std::string>() : line.value("callback", ""),
             line.value("frame", -1L)});
    }
    return records;
}

// The log file's analytics events about full-screen ads, in order, without their prefix and parameters.
std::vector<std::string> LoggedAdEvents(const std::filesystem::path& data) {
    std::vector<std::string> events;
    std::ifstream in(data / "logs" / "springline.log");
    const std::string prefix = "AnalyticsEvent:";
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(prefix);
        if (at == std::string::npos) continue;
        const std::string event = line.substr(at + prefix.size());
        for (const char* kept :
             {"ad_interstitial_start,", "ad_interstitial_end,", "ad_reward_start,", "ad_reward_end,"}) {
            if (event.starts_with(kept)) events.push_back(event.substr(0, event.find(',')));
        }
    }
    return events;
}

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(AdsProgram, AReleaseRunShowsTheStandInsInterstitialsAndTheRecordAndLogAgree) {
    engine::testing::TempFolder folder;
    const auto data = folder.Path() / "data";
    auto run = RunProgram("--headless --autoplay --frames 7200 --report --data-dir '" + data.string() + "'",
                          folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto records = ReadAdRecord(data);
    std::vector<std::string> story;  // the full-screen part of the record
    std::vector<long> shows;
    for (const auto& record : records) {
        if (record.name == "showInterstitial") shows.push_back(record.frame);
        if (record.name == "showInterstitial" || record.name == "close" ||
            record.name == "onInterstitialHidden" || record.name.find("Rewarded") != std::string::npos ||
            record.name == "showRewardedAd")
            story.push_back(record.name);
    }
    ASSERT_FALSE(shows.empty()) << "two minutes of play clear levels past the opening 30 s";
    EXPECT_GT(shows.front(), 30 * 60) << "none in the first 30 s";
    // Each shown ad is closed by the bot's tap and hidden, before anything else is shown.
    for (std::size_t i = 0; i < story.size(); ++i) {
        if (story[i] != "showInterstitial") continue;
        ASSERT_LT(i + 2, story.size());
        EXPECT_EQ(story[i + 1], "close");
        EXPECT_EQ(story[i + 2], "onInterstitialHidden");
    }
    const auto logged = LoggedAdEvents(data);
    EXPECT_EQ(Count(logged, "ad_interstitial_start"), static_cast<int>(shows.size()));
    EXPECT_EQ(Count(logged, "ad_interstitial_end"), static_cast<int>(shows.size()));
    for (std::size_t i = 0; i + 1 < logged.size(); i += 2) {
        EXPECT_EQ(logged[i], "ad_interstitial_start") << "each start is followed by its end";
        EXPECT_EQ(logged[i + 1], "ad_interstitial_end");
    }
}

TEST(AdsProgram, ADevelopmentRunShowsTheDummyAdsAndTheBotClosesThem) {
    engine::testing::TempFolder folder;
    const auto data = folder.Path() / "data";
    auto run =
        RunProgram("--headless --dev --autoplay --frames 7200 --report --data-dir '" + data.string() + "'",
                   folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto records = ReadAdRecord(data);
    EXPECT_TRUE(std::none_of(records.begin(), records.end(), [](const Record& r) {
        return r.name.starts_with("show") && r.name != "showBanner";
    })) << "no network ad in a development build";
    const auto logged = LoggedAdEvents(data);
    ASSERT_GE(Count(logged, "ad_interstitial_start"), 1) << "the dummy interstitial after a clear";
    EXPECT_EQ(Count(logged, "ad_interstitial_end"), Count(logged, "ad_interstitial_start")) << "each closed";
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_GE(report["levelsCleared"].get<int>(), 5) << "the bot plays on after each: " << run.out;
}

}  // namespace
