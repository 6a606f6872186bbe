// The consent flow as a user meets it, running the program headless: in a region that asks, the first
// start shows the consent dialog over the game and nothing that needs consent starts (no ad, analytics or
// attribution record) until the player (the bot) accepts; later starts on the same data do not ask again;
// elsewhere everything starts at once without a dialog.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::RunProgram;
namespace fs = std::filesystem;

// The stand-ins' records of the SDKs that may start only with consent (or after the flow).
const char* const GatedRecords[] = {"ads.jsonl",
                                    "firebase-analytics.jsonl",
                                    "attribution.jsonl",
                                    "facebook.jsonl",
                                    "engine-analytics.jsonl",
                                    "crashlytics.jsonl",
                                    "audiencenetwork.jsonl"};

// The frame of the ad SDK's initialisation in its record, or nothing when it never started.
std::optional<long> AdsStartFrame(const fs::path& data) {
    std::ifstream in(data / "sdk" / "ads.jsonl");
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text);
        if (line.value("call", "") == "initialize") return line.value("frame", -1L);
    }
    return std::nullopt;
}

// Whether the top-left corner shows level 1's sky as it is, or dimmed by the dialog's shade.
bool SkyIsDimmed(const fs::path& png) {
    auto image = engine::Bitmap::LoadPng(png);
    EXPECT_TRUE(image) << png;
    if (!image) return false;
    const auto sky = image->GetPixel(0, 735);
    return sky.r + sky.g + sky.b < 3 * 160;
}

std::string RunGame(const std::string& arguments, const fs::path& data,
                    const engine::testing::TempFolder& folder) {
    auto run = RunProgram("--headless " + arguments + " --data-dir '" + data.string() + "'", folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

TEST(ConsentProgram, ARegionThatAsksStartsNothingUntilTheBotAcceptsAndThenNeverAsksAgain) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";
    const auto shot = folder / "asked.png";

    // Nobody answers: the dialog stays, and no SDK that needs consent was reached.
    RunGame("--frames 120 --region FR --screenshot '" + shot.string() + "'", data, folder);
    EXPECT_TRUE(SkyIsDimmed(shot));
    {
        auto image = engine::Bitmap::LoadPng(shot);
        ASSERT_TRUE(image);
        const auto card = image->GetPixel(30, 400);  // the dialog's card, left of its text
        EXPECT_GT(card.r, 230);
        EXPECT_GT(card.b, 230);
    }
    for (const char* record : GatedRecords) EXPECT_FALSE(fs::exists(data / "sdk" / record)) << record;

    // The bot reads the dialog for half a second and accepts: only then do the ads and analytics start.
    RunGame("--autoplay --frames 600 --region FR", data, folder);
    const auto accepted = AdsStartFrame(data);
    ASSERT_TRUE(accepted);
    EXPECT_GE(*accepted, 30);
    for (const char* record : GatedRecords) EXPECT_TRUE(fs::exists(data / "sdk" / record)) << record;

    // The answer is stored: no dialog, and the ads start with the first frame.
    fs::remove(data / "sdk" / "ads.jsonl");
    const auto again = folder / "again.png";
    RunGame("--frames 60 --region FR --screenshot '" + again.string() + "'", data, folder);
    EXPECT_FALSE(SkyIsDimmed(again));
    const auto restarted = AdsStartFrame(data);
    ASSERT_TRUE(restarted);
    EXPECT_LT(*restarted, 5);
}

TEST(ConsentProgram, ARegionThatDoesNotAskStartsEverythingWithoutADialog) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";
    const auto shot = folder / "shot.png";
    RunGame("--frames 60 --region JP --screenshot '" + shot.string() + "'", data, folder);
    EXPECT_FALSE(SkyIsDimmed(shot));
    const auto started = AdsStartFrame(data);
    ASSERT_TRUE(started);
    EXPECT_LT(*started, 5);
    for (const char* record : {"firebase-analytics.jsonl", "attribution.jsonl", "facebook.jsonl"})
        EXPECT_TRUE(fs::exists(data / "sdk" / record)) << record;
    // A player who was not asked (and so not refused) keeps the social network's full data use.
    std::ifstream options(data / "sdk" / "audiencenetwork.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(options, first));
    EXPECT_EQ(nlohmann::json::parse(first),
              nlohmann::json::parse(R"({"call":"setDataProcessingOptions","options":[]})"));
}

TEST(ConsentProgram, TheRegionFlagTakesTwoCapitalLetters) {
    engine::testing::TempFolder folder;
    for (const char* wrong : {"fr", "FRA", "F", "F1"}) {
        auto run = RunProgram(std::string("--headless --frames 1 --region ") + wrong + " --data-dir '" +
                                  (folder / "data").string() + "'",
                              folder.Path());
        EXPECT_EQ(run.status, 2) << wrong;
        EXPECT_NE(run.err.find("--region must be two capital letters"), std::string::npos) << run.err;
    }
}

}  // namespace
