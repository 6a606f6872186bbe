// The springline program as a user runs it: flags, exit status, the report line and start-up failures.
#include "support/Program.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::RunProgram;

TEST(Program, HeadlessRunReportsAndExitsCleanly) {
    engine::testing::TempFolder folder;
    const auto data = folder.Path() / "data";
    auto run =
        RunProgram("--headless --frames 30 --report --data-dir '" + data.string() + "'", folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "nothing on stderr on success";
    auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["frames"], 30);
    for (const char* field : {"level", "state", "coins", "deaths", "levelsCleared", "wallSeconds"})
        EXPECT_TRUE(report.contains(field)) << field;
    EXPECT_TRUE(std::filesystem::exists(data / "preferences.db"));
    EXPECT_TRUE(std::filesystem::exists(data / "logs" / "springline.log"));

    auto quiet = RunProgram("--headless --frames 5 --data-dir '" + data.string() + "'", folder.Path());
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "") << "no report unless asked";
}

// SDL and the fifty libraries it brings load only for a run that draws: the dynamic loader names each
// library it opens (LD_DEBUG=files) on stderr.
TEST(Program, OnlyARunThatDrawsLoadsSdl) {
    engine::testing::TempFolder folder;
    const std::string data = " --data-dir '" + (folder.Path() / "data").string() + "'";
    const auto loads = [&](const std::string& arguments) {
        auto run = RunProgram(arguments + data, folder.Path(), "LD_DEBUG=files exec ");
        EXPECT_EQ(run.status, 0) << arguments;
        return run.err.find("libSDL2-2.0.so.0") != std::string::npos;
    };
    EXPECT_FALSE(loads("--headless --autoplay --frames 120"));
    const auto shot = folder.Path() / "shot.png";
    EXPECT_TRUE(loads("--headless --frames 2 --screenshot '" + shot.string() + "'"));
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(Program, BotPlaysFromTheCommandLineAndTheLevelIsKept) {
    engine::testing::TempFolder folder;
    const auto data = "--data-dir '" + (folder.Path() / "data").string() + "'";
    auto run = RunProgram("--headless --autoplay --level 2 --frames 3600 --report " + data, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_GE(report["levelsCleared"].get<int>(), 1) << run.out;
    EXPECT_EQ(report["level"].get<int>(), 2 + report["levelsCleared"].get<int>());
    EXPECT_TRUE(report["state"].is_string());

    // The next run goes on from the saved level.
    auto next = RunProgram("--headless --frames 5 --report " + data, folder.Path());
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(nlohmann::json::parse(next.out)["level"], report["level"]);
    EXPECT_EQ(nlohmann::json::parse(next.out)["state"], "Ready");
}

TEST(Program, BotPlaysFiveLevelsFromAFreshDataFolder) {
    engine::testing::TempFolder folder;
    auto run = RunProgram(
        "--headless --autoplay --frames 4500 --report --data-dir '" + (folder.Path() / "data").string() + "'",
        folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_GE(report["levelsCleared"].get<int>(), 5) << run.out;
    EXPECT_GE(report["level"].get<int>(), 6) << run.out;
    EXPECT_GT(report["coins"].get<int>(), 0) << run.out;
}

// Ctrl-C and a service manager's stop end a headless run as closing the window does: at the end of the
// frame, saved, reported, status 0. Before, an autoplay run ignored both.
TEST(Program, StopSignalsEndAHeadlessRunCleanly) {
    struct Case {
        int signal;
        const char* arguments;
    } cases[] = {
        {SIGTERM, "--headless --autoplay --report"},
        {SIGINT, "--headless --autoplay --report"},
        {SIGTERM, "--headless --report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + " to " + c.arguments);
        engine::testing::TempFolder folder;
        const auto data = folder / "data";
        engine::testing::RunningProgram game(std::string(c.arguments) + " --data-dir '" + data.string() + "'",
                                             folder.Path());
        ASSERT_TRUE(game.Started());
        // The bot's first stage start saves the stage scores: from then on frames have run. A start-up
        // slowed by sanitizers and a loaded machine can take longer than any fixed wait.
        const bool plays = std::string(c.arguments).find("--autoplay") != std::string::npos;
        const auto started = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        while (plays && !std::filesystem::exists(data / "ObjectStorage" / "Normal.MetaData") &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        game.Signal(c.signal);
        auto run = game.Finish(std::chrono::seconds(10));  // one frame should do
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto report = nlohmann::json::parse(run.out);
        if (plays) {
            EXPECT_GT(report["frames"].get<int>(), 0);
        }
        ASSERT_EQ(engine::Preferences::Open(data / "preferences.db"), std::nullopt);
        EXPECT_EQ(engine::Preferences::GetInt("CurrentLevel", 1), report["level"].get<int>()) << run.out;
        engine::Preferences::Close();
    }
}

TEST(Program, AnUnusableLogFolderIsOneLineAndTheGameStillRuns) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";
    std::filesystem::create_directories(data);
    engine::testing::WriteFile(data / "logs", "not a folder");
    auto run = RunProgram("--headless --frames 5 --report --data-dir '" + data.string() + "'", folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("log"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((data / "logs").string()), std::string::npos) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["frames"], 5);
}

// The disk fills while the bot plays (a file-size limit, SIGXFSZ ignored, makes every write past 20 KiB
// fail as on a full disk). The report would claim levels the store does not hold: the run fails instead,
// with each failure said once.
TEST(Program, AFullDiskDuringPlayFailsTheRunWithoutAReport) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";
    const auto dataFlag = "--data-dir '" + data.string() + "'";
    ASSERT_EQ(RunProgram("--headless --frames 1 " + dataFlag, folder.Path()).status, 0);
    auto run = RunProgram("--headless --autoplay --frames 6000 --report " + dataFlag, folder.Path(),
                          "trap '' XFSZ; ulimit -f 40; exec ");
    EXPECT_NE(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "") << "no report of progress that was not saved";
    auto lines = [&](std::string_view fragment) {
        int count = 0;
        for (std::size_t at = run.err.find(fragment); at != std::string::npos;
             at = run.err.find(fragment, at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(lines("could not save"), 1) << run.err;
    EXPECT_EQ(lines("saves failed during the run"), 1) << run.err;
    EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 4) << run.err;

    // What the disk kept is still a whole store that the next run opens.
    auto next = RunProgram("--headless --frames 1 --report " + dataFlag, folder.Path());
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(nlohmann::json::parse(next.out)["level"].is_number());
}

TEST(Program, WindowOpensAndClosesOnTheDummyDisplay) {
    engine::testing::TempFolder folder;
    auto run = RunProgram("--frames 3 --data-dir '" + (folder.Path() / "data").string() + "'", folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Program, HelpListsTheFlags) {
    engine::testing::TempFolder folder;
    auto run = RunProgram("--help", folder.Path());
    EXPECT_EQ(run.status, 0);
    for (const char* flag : {"--version", "--headless", "--frames", "--level", "--dev", "--data-dir",
                             "--screenshot", "--seed", "--autoplay", "--report"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}

TEST(Program, VersionIsOneLine) {
    engine::testing::TempFolder folder;
    auto run = RunProgram("--version", folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "springline 0.1.0\n");
    EXPECT_EQ(run.err, "");
}

TEST(Program, UsageErrorsExitTwoWithOneSentence) {
    engine::testing::TempFolder folder;
    struct Case {
        const char* arguments;
        const char* sentence;
    } cases[] = {
        {"--frames 0", "--frames must be a positive whole number"},
        {"--frames -5", "--frames must be a positive whole number"},
        {"--frames 1.5", "--frames must be a positive whole number"},
        {"--frames abc", "--frames must be a positive whole number"},
        {"--frames=+5", "--frames must be a positive whole number"},
        {"--level -3", "--level must be a positive whole number"},
        {"--level 0", "--level must be a positive whole number"},
        // Past 64 bits (or past what the value can hold) is refused, not wrapped into a run without end.
        {"--frames 99999999999999999999999", "--frames must be at most 9223372036854775807"},
        {"--frames 9223372036854775808", "--frames must be at most 9223372036854775807"},
        {"--level 2147483648", "--level must be at most 2147483647"},
        {"--seed -1", "--seed must be a whole number from 0 to 4294967295"},
        {"--seed 4294967296", "--seed must be a whole number from 0 to 4294967295"},
        {"--headless --frames", "--frames needs a value"},
        {"--frames --headless", "--frames needs a value"},
        {"--frames 3 --frames 4", "--frames is given more than once"},
        {"--data-dir ''", "--data-dir must name a folder"},
        {"--screenshot ''", "--screenshot must name a file"},
        {"--headless --bogus", "unknown flag --bogus (--help lists the flags)"},
        {"--headless extra", "unexpected argument \"extra\" (--help lists the flags)"},
    };
    for (const auto& c : cases) {
        // A value taken for a run without end must not hang the test: 124 says the run went on.
        auto run = RunProgram(std::string("--headless ") + c.arguments, folder.Path(), "exec timeout 20 ");
        EXPECT_EQ(run.status, 2) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err, std::string("springline: ") + c.sentence + "\n") << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

TEST(Program, StartUpFailuresExitNonZeroWithAClearMessage) {
    engine::testing::TempFolder folder;
    // A data folder below a regular file can't be created.
    engine::testing::WriteFile(folder / "plain-file", "x");
    auto blocked = RunProgram(
        "--headless --frames 1 --data-dir '" + (folder.Path() / "plain-file" / "data").string() + "'",
        folder.Path());
    EXPECT_NE(blocked.status, 0);
    EXPECT_NE(blocked.err.find("plain-file"), std::string::npos) << blocked.err;

    // A preference database that is not a database is reported, and left as it was.
    const auto data = folder.Path() / "corrupt";
    std::filesystem::create_directories(data);
    const std::string garbage(4096, '\x5a');
    engine::testing::WriteFile(data / "preferences.db", garbage);
    auto corrupt = RunProgram("--headless --frames 1 --data-dir '" + data.string() + "'", folder.Path());
    EXPECT_NE(corrupt.status, 0);
    EXPECT_NE(corrupt.err.find("preferences.db"), std::string::npos) << corrupt.err;
    EXPECT_EQ(engine::testing::ReadFile(data / "preferences.db"), garbage) << "the file is left as it was";

    // A store that another process holds is reported, never reset.
    const auto held = folder / "held";
    std::filesystem::create_directories(held);
    ASSERT_EQ(engine::Preferences::Open(held / "preferences.db"), std::nullopt);
    engine::Preferences::SetInt("CurrentLevel", 7);
    auto locked = RunProgram("--headless --frames 1 --data-dir '" + held.string() + "'", folder.Path());
    EXPECT_NE(locked.status, 0);
    EXPECT_NE(locked.err.find("locked"), std::string::npos) << locked.err;
    engine::Preferences::Close();
    ASSERT_EQ(engine::Preferences::Open(held / "preferences.db"), std::nullopt);
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLevel"), 7);
    engine::Preferences::Close();

    auto badFlag = RunProgram("--frames -3", folder.Path());
    EXPECT_NE(badFlag.status, 0);
}

}  // namespace
