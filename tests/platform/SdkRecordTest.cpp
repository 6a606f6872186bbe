#include "platform/SdkRecord.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace {

// Gives 0 for a missing file. Unlike parse, accept doesn't throw, so a torn line is reported and
// still counted.
int Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << "every line is whole JSON";
        ++count;
    }
    return count;
}

class SdkRecordTest : public ::testing::Test {
protected:
    SdkRecordTest() { EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt); }
    // Runs before the folder member is destroyed, so the data folder is closed while its directory
    // still exists.
    ~SdkRecordTest() override { engine::DataFolder::Close(); }
    engine::testing::TempFolder folder;
};

TEST_F(SdkRecordTest, RotatesPastOneMebibyteKeepingOnePreviousFile) {
    platform::SdkRecord record("probe");
    const nlohmann::ordered_json line = {{"kind", "call"}, {"payload", std::string(1000, 'x')}};
    // The 1 is the newline after each line. A line dumps to 1028 bytes, so with a limit of 1048576
    // bytes 1029 goes in 1019 times, 1048551 bytes in all, and one more line would pass the limit.
    const int perFile = static_cast<int>(platform::SdkRecord::maxBytes / (line.dump().size() + 1));
    // Fills two files and starts a third: the second rotation replaces the first full file, so its
    // lines are gone and 10 are left in the current one.
    for (int i = 0; i < perFile * 2 + 10; ++i) record.Append(line);

    const auto sdk = folder / "data" / "sdk";
    EXPECT_EQ(Lines(sdk / "probe.jsonl"), 10) << "the newest lines start the current file";
    EXPECT_EQ(Lines(sdk / "probe.jsonl.1"), perFile) << "the file before is kept whole";
    EXPECT_FALSE(std::filesystem::exists(sdk / "probe.jsonl.2"));
    EXPECT_LE(std::filesystem::file_size(sdk / "probe.jsonl.1"), platform::SdkRecord::maxBytes);
}

TEST_F(SdkRecordTest, TheFolderIsMadeByTheFirstRecordAndAgainWhenRemoved) {
    platform::SdkRecord record("probe");
    const auto sdk = folder / "data" / "sdk";
    record.Append({{"kind", "call"}});
    record.Append({{"kind", "call"}});
    EXPECT_EQ(Lines(sdk / "probe.jsonl"), 2);
    // The record has already written here, so the next append must notice that its file is gone
    // and make the folder again.
    std::filesystem::remove_all(sdk);
    record.Append({{"kind", "call"}});
    EXPECT_EQ(Lines(sdk / "probe.jsonl"), 1) << "no record is lost to a folder removed under the run";
}

TEST_F(SdkRecordTest, AnUnwritableFolderIsSaidOnceAndTheGameGoesOn) {
    // A plain file holding the folder's name keeps the folder from being made, so each append
    // below fails.
    engine::testing::WriteFile(folder / "data" / "sdk", "a file where the folder should be");
    engine::LogCapture capture;
    platform::SdkRecord record("probe");
    for (int i = 0; i < 3; ++i) record.Append({{"kind", "call"}});
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "probe stand-in"), 1);
}

// The record keeps its file open between lines; each line must still land in the file its path names
// now: after the file was deleted, replaced, or the data folder moved.
TEST_F(SdkRecordTest, EachLineLandsInTheFileItsPathNamesNow) {
    platform::SdkRecord record("probe");
    const auto file = folder / "data" / "sdk" / "probe.jsonl";
    record.Append({{"kind", "first"}});
    ASSERT_EQ(Lines(file), 1);

    std::filesystem::remove(file);
    record.Append({{"kind", "after a delete"}});
    EXPECT_EQ(Lines(file), 1) << "a deleted file starts again";

    // The rename puts a different file under the same name. The count of 2 is its own line plus
    // the appended one.
    engine::testing::WriteFile(folder / "replacement", "{\"kind\":\"put there\"}\n");
    std::filesystem::rename(folder / "replacement", file);
    record.Append({{"kind", "after a replacement"}});
    EXPECT_EQ(Lines(file), 2) << "a file put in its place is appended to";

    { std::ofstream truncate(file, std::ios::trunc); }
    // Writing on at the old offset would leave a gap of zero bytes before the line, and the JSON
    // check in Lines would fail.
    record.Append({{"kind", "after truncation"}});
    EXPECT_EQ(Lines(file), 1) << "a file emptied in place gets whole lines from its start";

    engine::DataFolder::Close();
    // With no folder open the line is dropped, not held back: the new folder gets just the one
    // line appended after it opened.
    record.Append({{"kind", "with no folder"}});
    ASSERT_EQ(engine::DataFolder::Open(folder / "other"), std::nullopt);
    record.Append({{"kind", "in the new folder"}});
    EXPECT_EQ(Lines(folder / "other" / "sdk" / "probe.jsonl"), 1);
    EXPECT_EQ(Lines(file), 1) << "nothing more goes to the folder closed before";
}

}  // namespace
