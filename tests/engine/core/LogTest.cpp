// The log file: a previous run's lines survive the next start, every line carries its time, and a folder
// that cannot hold the log is said, not silently ignored.
#include "engine/core/Log.h"

#include <chrono>
#include <ctime>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream in(engine::testing::ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Closes the log file however the test ends: the log is process-wide.
struct ClosesLogFile {
    ~ClosesLogFile() { engine::Log::OpenFile({}); }
};

TEST(LogFile, EachStartKeepsThePreviousRunsLinesAsDotOne) {
    engine::testing::TempFolder folder;
    ClosesLogFile closes;
    const auto log = folder / "logs" / "springline.log";  // the folder is made on open
    engine::Log::SetStderrEnabled(false);
    for (const char* run : {"first", "second", "third"}) {
        ASSERT_EQ(engine::Log::OpenFile(log), std::nullopt) << run;
        engine::Log::Warning("{} run", run);
    }
    engine::Log::SetStderrEnabled(true);
    engine::Log::OpenFile({});

    const auto current = Lines(log), previous = Lines(folder / "logs" / "springline.log.1");
    ASSERT_EQ(current.size(), 1u);
    EXPECT_TRUE(current[0].ends_with(" warning: third run")) << current[0];
    ASSERT_EQ(previous.size(), 1u) << "one previous file, replaced at each start";
    EXPECT_TRUE(previous[0].ends_with(" warning: second run")) << previous[0];
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"logs"});
}

TEST(LogFile, EveryLineStartsWithItsUtcTimeToTheMillisecond) {
    engine::testing::TempFolder folder;
    ClosesLogFile closes;
    const auto log = folder / "springline.log";
    ASSERT_EQ(engine::Log::OpenFile(log), std::nullopt);
    // The log's clock, not std::time: glibc answers time() from the coarse clock, which can still be in
    // the last second for a few milliseconds after the precise one has passed it.
    const auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const std::time_t before = now();
    engine::Log::Info("one");
    engine::Log::Info("two\nlines");  // a message's own line breaks are the writer's business
    const std::time_t after = now();
    engine::Log::OpenFile({});

    const std::regex stamped(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.\d{3}Z info: .*)");
    const auto lines = Lines(log);
    ASSERT_EQ(lines.size(), 3u);
    for (int index : {0, 1}) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(lines[index], parts, stamped)) << lines[index];
        std::tm utc{};
        utc.tm_year = std::stoi(parts[1]) - 1900;
        utc.tm_mon = std::stoi(parts[2]) - 1;
        utc.tm_mday = std::stoi(parts[3]);
        utc.tm_hour = std::stoi(parts[4]);
        utc.tm_min = std::stoi(parts[5]);
        utc.tm_sec = std::stoi(parts[6]);
        const std::time_t written = timegm(&utc);
        EXPECT_GE(written, before) << lines[index];
        EXPECT_LE(written, after) << lines[index];
    }
    EXPECT_TRUE(lines[0].ends_with(" info: one"));
}

TEST(LogFile, AFolderThatCannotHoldTheLogIsReportedAndLoggingGoesOn) {
    engine::testing::TempFolder folder;
    ClosesLogFile closes;
    engine::testing::WriteFile(folder / "logs", "a file, not a folder");
    const auto error = engine::Log::OpenFile(folder / "logs" / "springline.log");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((folder / "logs").string()), std::string::npos) << *error;
    EXPECT_EQ(engine::testing::ReadFile(folder / "logs"), "a file, not a folder");

    engine::LogCapture capture;
    engine::Log::SetStderrEnabled(false);
    engine::Log::Warning("still logged");
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(capture.Count("still logged"), 1);
}

}  // namespace
