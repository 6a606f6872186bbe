#include "engine/storage/DataFolder.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

std::vector<std::string> Listing(const fs::path& path) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::Close(); }
    storage_test::TempFolder folder;
};

// Puts environment variables back as they were.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::vector<std::string> names) : names(std::move(names)) {
        for (const auto& name : this->names) {
            const char* value = std::getenv(name.c_str());
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (size_t i = 0; i < names.size(); ++i) {
            if (saved[i]) {
                setenv(names[i].c_str(), saved[i]->c_str(), 1);
            } else {
                unsetenv(names[i].c_str());
            }
        }
    }
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> saved;
};

TEST(DataFolderDefaultPath, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/srv/data", "/home/ana", "/srv/data/springline"},
        {nullptr, "/home/ana", "/home/ana/.local/share/springline"},
        {"", "/home/ana", "/home/ana/.local/share/springline"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/springline"},  // relative values are ignored
    };
    EnvironmentGuard guard({"XDG_DATA_HOME", "HOME"});
    for (const Case& c : cases) {
        EnvironmentGuard::Set("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentGuard::Set("HOME", c.home);
        EXPECT_EQ(DataFolder::DefaultPath(), fs::path(c.expected))
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

TEST_F(DataFolderTest, OpenCreatesTheFolderAndItsParents) {
    const fs::path path = folder / "a" / "b" / "springline";
    ASSERT_FALSE(DataFolder::Open(path));
    EXPECT_TRUE(DataFolder::IsOpen());
    EXPECT_EQ(DataFolder::Path(), path);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path)) << "the write probe was left behind";
    DataFolder::Close();
    EXPECT_FALSE(DataFolder::IsOpen());
}

TEST_F(DataFolderTest, OpenFailsWhereNoFolderCanBe) {
    storage_test::WriteFile(folder / "file", "x");
    struct Case {
        fs::path path;
        const char* reason;
    } cases[] = {
        {folder / "file" / "sub", "Not a directory"},
        {folder / "file", "Not a directory"},
    };
    for (const Case& c : cases) {
        std::optional<engine::DataFolderError> error = DataFolder::Open(c.path);
        ASSERT_TRUE(error) << c.path;
        EXPECT_NE(error->message.find(c.path.string()), std::string::npos) << error->message;
        EXPECT_NE(error->message.find(c.reason), std::string::npos) << error->message;
        EXPECT_FALSE(DataFolder::IsOpen());
    }
    EXPECT_EQ(storage_test::ReadFile(folder / "file"), "x");
}

TEST_F(DataFolderTest, OpenFailsOnAReadOnlyFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    const fs::path path = folder / "read-only";
    fs::create_directory(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<engine::DataFolderError> error = DataFolder::Open(path);
    fs::permissions(path, fs::perms::owner_all);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("not writable: Permission denied"), std::string::npos) << error->message;
}

TEST_F(DataFolderTest, WriteFileAtomicallyReplacesTheWholeFile) {
    const fs::path file = folder / "record.json";
    const std::string bytes("binary\0bytes\xff", 13);
    storage_test::WriteFile(file, std::string(5000, 'o'));
    ASSERT_TRUE(DataFolder::WriteFileAtomically(file, bytes));
    EXPECT_EQ(storage_test::ReadFile(file), bytes);
    ASSERT_TRUE(DataFolder::WriteFileAtomically(folder / "new.json", ""));
    EXPECT_EQ(storage_test::ReadFile(folder / "new.json"), "");
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"new.json", "record.json"}));
}

// Only the folders' flushes wait for the batch's end: every file has its new bytes as soon as it is written,
// in nested batches and in other folders too.
TEST_F(DataFolderTest, ABatchReplacesEachFileAtOnce) {
    fs::create_directories(folder / "other");
    {
        DataFolder::Batch outer;
        ASSERT_TRUE(DataFolder::WriteFileAtomically(folder / "scores", "1"));
        {
            DataFolder::Batch inner;
            ASSERT_TRUE(DataFolder::WriteFileAtomically(folder / "markers", "2"));
            ASSERT_TRUE(DataFolder::WriteFileAtomically(folder / "other" / "record", "3"));
        }
        EXPECT_EQ(storage_test::ReadFile(folder / "markers"), "2");
        ASSERT_TRUE(DataFolder::WriteFileAtomically(folder / "scores", "4"));
        EXPECT_EQ(storage_test::ReadFile(folder / "scores"), "4");
    }
    EXPECT_EQ(storage_test::ReadFile(folder / "other" / "record"), "3");
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"markers", "other", "scores"}));
}

// Both writers refuse at once what cannot be written: the caller learns of it, not only the log.
TEST_F(DataFolderTest, WriteFileAtomicallyFailsAndLeavesWhatWasThere) {
    for (const bool background : {false, true}) {
        const std::string writer = background ? "background" : "atomic";
        fs::create_directories(folder / writer / "a folder" / "inside");
        struct Case {
            const char* name;
            fs::path file;
            const char* step;
        } cases[] = {
            {"the folder is missing", folder / writer / "missing" / "record.json",
             "creating a temporary file"},
            {"a folder has the name", folder / writer / "a folder", "replacing the old file"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + writer);
            LogCapture capture;
            EXPECT_FALSE(background ? DataFolder::WriteFileInBackground(c.file, "new")
                                    : DataFolder::WriteFileAtomically(c.file, "new"));
            DataFolder::WaitForWrites();
            EXPECT_EQ(capture.Count(LogLevel::Error, c.file.string()), 1);
            EXPECT_EQ(capture.Count(LogLevel::Error, c.step), 1);
            EXPECT_TRUE(fs::is_empty(folder / writer / "a folder" / "inside"));
            EXPECT_EQ(Listing(folder / writer), std::vector<std::string>{"a folder"})
                << "a temporary file was left behind";
        }
    }
}

// Saves made faster than the disk takes them: each file ends with its newest bytes, and the older ones
// leave no temporary file behind.
TEST_F(DataFolderTest, BackgroundWritesEndWithTheNewestBytesOfEachFile) {
    for (int save = 0; save < 50; ++save) {
        ASSERT_TRUE(DataFolder::WriteFileInBackground(folder / "scores", "scores " + std::to_string(save)));
        ASSERT_TRUE(DataFolder::WriteFileInBackground(folder / "markers", "markers " + std::to_string(save)));
    }
    DataFolder::WaitForWrites();
    EXPECT_EQ(storage_test::ReadFile(folder / "scores"), "scores 49");
    EXPECT_EQ(storage_test::ReadFile(folder / "markers"), "markers 49");
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"markers", "scores"}));

    // A batch hands its files over at its end, but a read inside it (a store loaded mid-save) need not
    // wait for that end.
    {
        DataFolder::Batch batch;
        ASSERT_TRUE(DataFolder::WriteFileInBackground(folder / "scores", "in a batch"));
        DataFolder::WaitForWrites();
        EXPECT_EQ(storage_test::ReadFile(folder / "scores"), "in a batch");
    }
}

// A commit that fails on the saver thread (here a folder takes the file's name after its bytes were
// written) is logged and counted like any failed write, so the run's exit status still shows it, and the
// temporary file goes.
TEST_F(DataFolderTest, ACommitThatFailsOnTheSaverThreadIsLoggedAndCounted) {
    ASSERT_TRUE(DataFolder::WriteFileInBackground(folder / "warm-up", "x"));
    DataFolder::WaitForWrites();  // the saver is started and idle
    const int before = DataFolder::FailedWrites();
    LogCapture capture;
    {
        // Within a batch the saver is only woken at its end.
        DataFolder::Batch batch;
        ASSERT_TRUE(DataFolder::WriteFileInBackground(folder / "record", "new"));
        ASSERT_TRUE(fs::create_directory(folder / "record"));
    }
    EXPECT_EQ(DataFolder::FailedWrites() - before, 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "replacing the old file"), 1);
    EXPECT_TRUE(fs::is_directory(folder / "record"));
    EXPECT_EQ(folder.Listing(), (std::vector<std::string>{"record", "warm-up"}));
}

// A write that runs out of room, made real in a child process by a file-size limit.
TEST_F(DataFolderTest, WriteFileAtomicallyKeepsTheOldFileWhenTheWriteFails) {
    const fs::path file = folder / "record.json";
    storage_test::WriteFile(file, "old content");
    EXPECT_EXIT(
        {
            signal(SIGXFSZ, SIG_IGN);  // over the limit, write() then fails with EFBIG instead of killing us
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            LogCapture capture;
            bool written = DataFolder::WriteFileAtomically(file, std::string(64 * 1024, 'n'));
            _exit(!written && capture.Count(LogLevel::Error, "writing") == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(storage_test::ReadFile(file), "old content");
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"record.json"});
}

// A full disk fails every save of a file: said when the file starts failing, not at each later save, and
// said again if it fails after a success. Every failure is counted, for the run's exit status.
TEST_F(DataFolderTest, AFileThatKeepsFailingIsSaidOncePerRunOfFailures) {
    const fs::path file = folder / "later" / "record.json";
    const int before = DataFolder::FailedWrites();
    LogCapture capture;
    for (int attempt = 0; attempt < 5; ++attempt) EXPECT_FALSE(DataFolder::WriteFileAtomically(file, "x"));
    EXPECT_FALSE(DataFolder::WriteFileAtomically(folder / "other" / "record.json", "x"));
    EXPECT_EQ(capture.Count(LogLevel::Error, file.string()), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2) << "one line for each file";

    fs::create_directories(file.parent_path());
    EXPECT_TRUE(DataFolder::WriteFileAtomically(file, "x"));
    fs::remove_all(file.parent_path());
    EXPECT_FALSE(DataFolder::WriteFileAtomically(file, "x"));
    EXPECT_EQ(capture.Count(LogLevel::Error, file.string()), 2);
    EXPECT_EQ(DataFolder::FailedWrites() - before, 7);
}

// A device is written in place, never replaced by a renamed file (a test run as root could otherwise
// replace /dev/full), and its refusal is the reason.
TEST_F(DataFolderTest, ReplaceFileWritesADeviceInPlace) {
    const auto error = DataFolder::ReplaceFile("/dev/full", "bytes");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("No space left on device"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(DataFolder::ReplaceFile("/dev/null", "bytes"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
