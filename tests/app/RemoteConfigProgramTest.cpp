// A remote value changing the play, running the program headless with the bot: started against a local
// server whose document lengthens the stage-clear interstitial's interval, the game shows fewer
// interstitials than on the shipped defaults; started again with the server gone, it plays on the last
// good document it kept. The ad network's record file tells.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::RunProgram;
namespace fs = std::filesystem;

constexpr int Frames = 18000;  // five minutes of play

int Interstitials(const fs::path& data) {
    int shown = 0;
    std::ifstream in(data / "sdk" / "ads.jsonl");
    for (std::string text; std::getline(in, text);)
        if (nlohmann::json::parse(text).value("call", "") == "showInterstitial") ++shown;
    return shown;
}

// The outcome of the last fetch the remote configuration's record shows.
std::string LastFetchStatus(const fs::path& data) {
    std::string status;
    std::ifstream in(data / "sdk" / "remoteconfig.jsonl");
    for (std::string text; std::getline(in, text);) {
        const auto line = nlohmann::json::parse(text);
        if (line.value("callback", "") == "FetchAsync") status = line.value("status", "");
    }
    return status;
}

// Plays one start on the data folder with the resources given (the shipped ones when empty); returns the
// interstitials it showed. It prints nothing on stderr but, with the server down, its failed fetches.
int Play(const fs::path& data, const engine::testing::TempFolder& folder, const fs::path& resources = {},
         bool serverDown = false) {
    const int before = Interstitials(data);
    const std::string environment =
        resources.empty() ? std::string() : "SPRINGLINE_RESOURCES='" + resources.string() + "' ";
    const auto run = RunProgram("--headless --autoplay --seed 1 --region JP --frames " +
                                    std::to_string(Frames) + " --data-dir '" + data.string() + "'",
                                folder.Path(), environment);
    EXPECT_EQ(run.status, 0) << run.err;
    if (!serverDown) {
        EXPECT_EQ(run.err, "");
    } else {
        // The failed fetches' lines, and nothing else.
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_NE(line.find("failed (Failed to connect"), std::string::npos) << line;
        EXPECT_NE(run.err, "");
    }
    return Interstitials(data) - before;
}

// The shipped resources with the remote configuration's document at the URL, never cached.
fs::path ResourcesFetchingFrom(const std::string& url, const engine::testing::TempFolder& folder) {
    const auto copy = folder / "resources";
    fs::copy(SPRINGLINE_RESOURCE_DIR, copy, fs::copy_options::recursive);
    const auto settings = copy / "Settings" / "FirebaseRemoteConfig.json";
    auto json = nlohmann::json::parse(std::ifstream(settings));
    json["url"] = url;
    std::ofstream(settings) << json.dump(2);
    // Every start asks the server, none answers from the cache: a start without the server fetches
    // nothing and plays on what the last start activated.
    const auto manager = copy / "Settings" / "RemoteConfigManager.json";
    json = nlohmann::json::parse(std::ifstream(manager));
    json["cacheExpiration"] = {{"unit", 4}, {"value", 0}};
    std::ofstream(manager) << json.dump(2);
    return copy;
}

TEST(RemoteConfigProgram, ARemoteIntervalThinsTheInterstitialsAndOutlivesTheServer) {
    engine::testing::TempFolder folder;
    const auto shippedData = folder / "shipped";
    const auto remoteData = folder / "remote";

    const int shipped = Play(shippedData, folder);
    ASSERT_GE(shipped, 4) << "the shipped intervals let several interstitials through";
    const int shippedAgain = Play(shippedData, folder);
    ASSERT_GE(shippedAgain, 4);

    std::optional<engine::testing::LocalHttpServer> server(std::in_place);
    // The conversion-value mode too, which the user data reads after every fetch (and asks for when absent).
    server->Respond(200, R"({"stage_clear_ad_interval_seconds": "100000", "conversion_value_type": "None"})");
    const auto resources = ResourcesFetchingFrom(server->Url(), folder);
    const int remote = Play(remoteData, folder, resources);
    EXPECT_GE(server->Requests(), 1);
    EXPECT_LT(remote, shipped);
    const auto kept = nlohmann::json::parse(std::ifstream(remoteData / "remoteconfig" / "values.json"));
    EXPECT_NE(kept.dump().find("stage_clear_ad_interval_seconds"), std::string::npos) << kept.dump();

    server.reset();  // nobody answers at that address any more
    const int offline = Play(remoteData, folder, resources, true);
    EXPECT_EQ(LastFetchStatus(remoteData), "Faulted");
    EXPECT_LT(offline, shippedAgain) << "the interval is still the remote one";
}

}  // namespace
