/*
 * Exercises a process-wide preference store that keeps typed values in memory and in a SQLite file
 * in write-ahead mode. Tests open it at a file in a temporary folder, and closing and reopening
 * between writes and reads makes the values come from the file rather than from memory. Killed
 * writers, held locks and full disks are made real in child processes, after which the parent
 * opens the same file to see what reached it. The parent must not have the store open while a
 * child uses it, because a second process is refused.
 */
#include "engine/storage/Preferences.h"

#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using storage_test::ChildProcess;

class PreferencesTest : public ::testing::Test {
protected:
    // Also runs after a test that closed the store itself or whose last Open failed, so Close has
    // to accept a store that is not open. The folder member is destroyed after this, once the
    // files are no longer in use.
    void TearDown() override { Preferences::Close(); }

    std::filesystem::path File() const { return folder / "preferences.db"; }

    // Open returns an error text, or nothing on success. A failed ASSERT leaves just this helper,
    // not the test, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop before using a closed
    // store.
    static void OpenAt(const std::filesystem::path& file) {
        auto error = Preferences::Open(file);
        ASSERT_FALSE(error) << *error;
    }
    void Open() { OpenAt(File()); }
    // What is read after this has been through the file, so a value that was kept only in memory
    // shows up as missing.
    void Reopen() {
        Preferences::Close();
        Open();
    }

    storage_test::TempFolder folder;
};

TEST_F(PreferencesTest, ValuesOfEachKindSurviveReopen) {
    const int ints[] = {0, 1, -1, INT_MIN, INT_MAX};
    const float infinity = std::numeric_limits<float>::infinity();
    // Values that a detour through text or a careless comparison could lose: negative zero, the
    // smallest denormal, the infinities, and 16777215, which is 2^24 - 1 and fills all 24 bits of
    // a float's significand.
    const float floats[] = {0.0f,    -0.0f,   0.1f,         -3.5e-7f, 16777215.0f,
                            FLT_MIN, FLT_MAX, FLT_TRUE_MIN, infinity, -infinity};
    // The explicit length of 10 keeps the bytes after the embedded NUL. The other hard cases are
    // the empty string, which must differ from a missing entry, bytes that are not UTF-8, and a
    // value too long for one database page.
    const std::string strings[] = {"",
                                   "plain",
                                   std::string("nul\0inside", 10),
                                   "ünïcødé ✓ 鍵",
                                   "\xff\xfe not UTF-8",
                                   std::string(100000, 'x')};
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int i = 0; i < std::ssize(ints); ++i) Preferences::SetInt(fmt::format("int {}", i), ints[i]);
    for (int i = 0; i < std::ssize(floats); ++i) Preferences::SetFloat(fmt::format("float {}", i), floats[i]);
    for (int i = 0; i < std::ssize(strings); ++i)
        Preferences::SetString(fmt::format("string {}", i), strings[i]);
    // Kept out of the table because NaN has many bit patterns and is unequal to itself; it is
    // checked with isnan instead.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetInt("overwritten", 1);
    Preferences::SetInt("overwritten", 2);

    ASSERT_NO_FATAL_FAILURE(Reopen());
    // The default of 42 is not among the stored values, so a missing entry cannot pass for a read
    // one. The float and string loops do the same.
    for (int i = 0; i < std::ssize(ints); ++i)
        EXPECT_EQ(Preferences::GetInt(fmt::format("int {}", i), 42), ints[i]);
    for (int i = 0; i < std::ssize(floats); ++i) {
        float read = Preferences::GetFloat(fmt::format("float {}", i), 42.0f);
        // Compared as bits, since 0.0 == -0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(floats[i]))
            << floats[i] << " read as " << read;
    }
    for (int i = 0; i < std::ssize(strings); ++i) {
        EXPECT_EQ(Preferences::GetString(fmt::format("string {}", i), "default"), strings[i]) << "case " << i;
    }
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan", 42.0f)));
    EXPECT_EQ(Preferences::GetInt("overwritten"), 2);
}

TEST_F(PreferencesTest, NewStoreIsCreatedWholeInWriteAheadMode) {
    // A creation cut short leaves its draft behind; the next creation starts afresh without it.
    storage_test::WriteFile(folder / "preferences.db.new", "half a store");
    ASSERT_NO_FATAL_FAILURE(Open());
    Preferences::SetInt("first", 1);
    // Closing folds the write-ahead log into the main file, so the listing below finds one file
    // and its bytes can be inspected directly.
    Preferences::Close();
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"preferences.db"}) << "no draft is left behind";
    const std::string bytes = storage_test::ReadFile(File());
    // A SQLite header takes 100 bytes; the fixed offsets below need at least that much.
    ASSERT_GE(bytes.size(), 100u);
    // The explicit length includes the terminating NUL, which is part of the signature.
    EXPECT_EQ(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(bytes[18], 2) << "write-ahead logging is recorded in the header";
    // Bytes 18 and 19 are the write and read format versions; both are 2 in write-ahead mode.
    EXPECT_EQ(bytes[19], 2);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Preferences::GetInt("first"), 1);

    Preferences::Close();
    const auto missingFolder = folder / "no such folder" / "preferences.db";
    std::optional<std::string> error = Preferences::Open(missingFolder);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(missingFolder.string()), std::string::npos) << *error;
    // Open creates a missing file but not a missing folder, and its error names the path.
    EXPECT_FALSE(std::filesystem::exists(folder / "no such folder"));
}

TEST_F(PreferencesTest, ReadingAnotherKindGivesTheDefault) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Preferences::SetInt("int", 5);
    Preferences::SetFloat("float", 2.5f);
    Preferences::SetString("string", "text");
    // A key has one kind at a time: the string replaces the integer instead of standing beside it,
    // so GetInt later gives its default.
    Preferences::SetInt("changes kind", 1);
    Preferences::SetString("changes kind", "now a string");

    // The same checks run against memory first and then against what was loaded from the file, so
    // the two cannot disagree about kinds.
    for (bool reopened : {false, true}) {
        if (reopened) {
            ASSERT_NO_FATAL_FAILURE(Reopen());
        }
        SCOPED_TRACE(reopened ? "after reopening" : "before reopening");
        EXPECT_EQ(Preferences::GetInt("int", 7), 5);
        // Kinds are not converted: the integer 5 is not read as 5.0, and further down 2.5 is not
        // cut to 2.
        EXPECT_EQ(Preferences::GetFloat("int", 7.5f), 7.5f);
        EXPECT_EQ(Preferences::GetString("int", "default"), "default");
        EXPECT_EQ(Preferences::GetInt("float", 7), 7);
        EXPECT_EQ(Preferences::GetString("float", "default"), "default");
        EXPECT_EQ(Preferences::GetInt("string", 7), 7);
        EXPECT_EQ(Preferences::GetFloat("string", 7.5f), 7.5f);
        EXPECT_EQ(Preferences::GetInt("changes kind", 7), 7);
        EXPECT_EQ(Preferences::GetString("changes kind"), "now a string");
        for (const char* key : {"int", "float", "string", "changes kind"})
            EXPECT_TRUE(Preferences::HasKey(key)) << key;
        EXPECT_FALSE(Preferences::HasKey("never set"));
        EXPECT_EQ(Preferences::GetInt("never set"), 0);
        EXPECT_EQ(Preferences::GetString("never set"), "");
    }
}

TEST_F(PreferencesTest, DeletionsPersist) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Preferences::SetInt("a", 1);
    Preferences::SetFloat("b", 2.0f);
    Preferences::SetString("c", "3");
    Preferences::DeleteKey("b");
    // Deleting a key that does not exist is accepted and leaves the other entries alone.
    Preferences::DeleteKey("never set");
    EXPECT_FALSE(Preferences::HasKey("b"));

    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_EQ(Preferences::GetFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("c"), "3");

    Preferences::DeleteAll();
    // Looked at both before and after the reopen, as clearing memory alone would pass here and
    // bring the entries back from the file.
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    // The store still takes writes after DeleteAll, and the earlier deletion does not swallow the
    // new value.
    Preferences::SetInt("a", 4);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Preferences::GetInt("a"), 4);
}

TEST_F(PreferencesTest, KeysMayHoldAnyCharacters) {
    // Each key must find its own entry: near-equal keys included.
    const std::string keys[] = {"a+b/c=",
                                "a+b",
                                "A+B/C=",
                                "Zm9vYmFy+/9==",
                                "ключ",
                                "鍵🔑",
                                "",
                                " spaced key ",
                                std::string("nul\0key", 7),
                                std::string("nul", 3),
                                "'; DROP TABLE preferences; --",
                                "%_*?"};
    ASSERT_NO_FATAL_FAILURE(Open());
    // Values start at 100, so neither a neighbour's value nor the default of 0 can pass for the
    // right one.
    for (int i = 0; i < std::ssize(keys); ++i) Preferences::SetInt(keys[i], i + 100);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    for (int i = 0; i < std::ssize(keys); ++i)
        EXPECT_EQ(Preferences::GetInt(keys[i]), i + 100) << "key " << keys[i];
}

TEST_F(PreferencesTest, KilledWriterLosesNoAcknowledgedWrite) {
    const std::filesystem::path file = File();
    auto key = [](int i) { return fmt::format("key {}", i); };
    // Stays at -1 until an index arrives, so the check after the kill covers exactly the writes
    // that were reported.
    int lastAcknowledged = -1;
    {
        ChildProcess writer([&](int reportFd) {
            if (Preferences::Open(file)) return 2;
            // Has no end of its own: the writer runs until it is killed or its report fails, so
            // the kill lands while it is busy.
            for (int i = 0;; ++i) {
                Preferences::SetInt(key(i), i);
                // Sent after SetInt has returned, so an index the parent reads stands for a write
                // the store has already accepted. Reporting first would count writes that might
                // not have happened.
                if (!ChildProcess::Report(reportFd, i)) return 3;
            }
        });
        // Reads 200 reports in order while the writer runs ahead, so keys above 199 may exist as
        // well.
        for (int acknowledged = 0; acknowledged < 200; ++acknowledged) {
            std::optional<int> index = writer.Read();
            ASSERT_TRUE(index) << "the writer stopped early";
            ASSERT_EQ(*index, acknowledged);
            lastAcknowledged = *index;
        }
        writer.Kill();
        // Wait gives the negated signal number for a killed process. Waiting also makes sure the
        // writer is gone, and its lock with it, before the parent opens the store.
        ASSERT_EQ(writer.Wait(), -SIGKILL);
    }

    // The writer had no chance to close, so this open has to recover from the log it left behind.
    ASSERT_NO_FATAL_FAILURE(Open());
    int missing = 0;
    // The default of -1 matches no index, so an absent key counts as missing.
    for (int i = 0; i <= lastAcknowledged; ++i) missing += Preferences::GetInt(key(i), -1) == i ? 0 : 1;
    EXPECT_EQ(missing, 0);
    // Writes past the last one read may or may not have landed, but only whole and in order.
    int i = lastAcknowledged + 1;
    // Walks over the unread writes to the first gap. If key 200 and key 201 landed, i stops at
    // 202.
    while (Preferences::HasKey(key(i))) {
        EXPECT_EQ(Preferences::GetInt(key(i), -1), i);
        ++i;
    }
    // Had a later write landed without an earlier one, its key would appear beyond the gap. ASSERT
    // stops at the first such key instead of reporting up to 20000.
    for (int later = i; later < i + 20000; ++later) ASSERT_FALSE(Preferences::HasKey(key(later))) << later;
}

TEST_F(PreferencesTest, OpenRefusesFilesThatAreNotIntactStores) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    auto randomBytes = [&](size_t count) {
        std::string bytes(count, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        return bytes;
    };
    // A real store spanning several pages, then one of its pages overwritten.
    ASSERT_NO_FATAL_FAILURE(Open());
    // 500 values of 50 bytes make 25000 bytes of text, more than six pages of 4096.
    for (int i = 0; i < 500; ++i) Preferences::SetString(fmt::format("key {}", i), std::string(50, 'v'));
    Preferences::Close();
    std::string damaged = storage_test::ReadFile(File());
    // Makes sure that the replaced range lies inside the file and that more data follows it.
    ASSERT_GT(damaged.size(), 3 * 4096u);
    // Offset 8192 is the third page of 4096 bytes. The first page, with the header, stays intact,
    // so the file still passes for a database and is refused as malformed, unlike the wholly
    // random one.
    damaged.replace(2 * 4096, 4096, randomBytes(4096));

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"random bytes", randomBytes(8192), "file is not a database"},
        {"a damaged page", damaged, "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage_test::TempFolder caseFolder;
        const auto file = caseFolder / "preferences.db";
        storage_test::WriteFile(file, c.bytes);

        std::optional<std::string> error = Preferences::Open(file);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_FALSE(Preferences::IsOpen());
        // EXPECT_TRUE on the comparison keeps thousands of raw bytes out of the output when it
        // fails.
        EXPECT_TRUE(storage_test::ReadFile(file) == c.bytes) << "the file was changed";
        // A refused open must leave no log, draft or other companion file beside the original.
        EXPECT_EQ(caseFolder.Listing(), std::vector<std::string>{"preferences.db"});
    }

    std::filesystem::create_directory(folder / "a folder");
    std::optional<std::string> error = Preferences::Open(folder / "a folder");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("a folder: unable to open database file"), std::string::npos) << *error;
}

TEST_F(PreferencesTest, OpenFailsWhileAnotherProcessHoldsTheStore) {
    const std::filesystem::path file = File();
    ChildProcess holder([&](int reportFd) {
        if (Preferences::Open(file)) return 2;
        Preferences::SetInt("written by the holder", 1);
        // Reported after the write, so the parent's attempt comes when the store is certainly open
        // and in use.
        ChildProcess::Report(reportFd, 1);
        // Keeps the store open until the kill; the loop is there because pause returns once a
        // handled signal has been dealt with.
        for (;;) pause();
    });
    ASSERT_EQ(holder.Read(), 1);

    std::optional<std::string> error = Preferences::Open(file);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
    EXPECT_NE(error->find("locked"), std::string::npos) << *error;
    EXPECT_FALSE(Preferences::IsOpen());

    holder.Kill();
    // The kernel drops a process's file locks when it ends, so the parent waits for that end
    // before it tries again.
    holder.Wait();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Preferences::GetInt("written by the holder"), 1);
}

// A full disk, made real in a child process by a file-size limit: the write fails, the log line names the
// kind and not the value, the value stays in memory, and Save writes it once there is room again.
TEST_F(PreferencesTest, FailedWriteIsLoggedWithoutTheValueAndSavedLater) {
    const std::filesystem::path file = File();
    // Over 200000 bytes, well past the 64 KiB limit set in the child, with a short prefix that the
    // log can be searched for.
    const std::string secret = "secret-" + std::string(200000, 's');
    // Runs in a child, so the signal setting and the limit do not reach the test process. The
    // child lowers just the soft limit and leaves the hard one, which is why it can raise the
    // limit again before Save.
    EXPECT_EXIT(
        {
            auto check = [](bool ok, const char* what) {
                if (!ok) {
                    // The parent judges the child by its exit status alone, so a failed check
                    // exits with 1 and names itself on stderr.
                    fprintf(stderr, "failed: %s\n", what);
                    _exit(1);
                }
            };
            signal(SIGXFSZ, SIG_IGN);  // over the limit, write() then fails with EFBIG instead of killing us
            check(!Preferences::Open(file), "open");
            LogCapture capture;
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            rlimit tight = limit;
            tight.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &tight);

            Preferences::SetString("token", secret);
            check(capture.Count(LogLevel::Error, "could not save a string entry") == 1,
                  "one line naming the kind");
            check(!capture.Contains("secret-"), "the value stays out of the log");
            check(Preferences::GetString("token") == secret, "the value is kept in memory");
            Preferences::SetInt("still running", 1);  // small enough to fit
            check(Preferences::GetInt("still running") == 1, "later writes work");

            setrlimit(RLIMIT_FSIZE, &limit);
            Preferences::Save();
            _exit(0);  // no Close: only what Save wrote reaches the parent
        },
        ::testing::ExitedWithCode(0), "");
    // The child left without closing, so this open has to find the saved value in the files as
    // they stood at its exit.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Preferences::GetString("token") == secret) << "Save did not write the kept value";
    EXPECT_EQ(Preferences::GetInt("still running"), 1);
}

// The disk fills mid-run and every write fails: said once, not per write; counted for the caller's verdict;
// and Close says whether the file caught up. The file keeps the last value written before the disk filled.
TEST_F(PreferencesTest, AFullDiskIsSaidOnceAndCloseTellsWhetherTheFileCaughtUp) {
    struct Case {
        bool roomAgainBeforeClose;
        // The level the parent should find: 10 was written before the limit, and 31 is the last
        // value held in memory, which Close can write only if there is room.
        int storedLevel;
    } cases[] = {{false, 10}, {true, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roomAgainBeforeClose ? "room again before Close" : "full until the end");
        // The second round starts without a store. remove_all accepts a path that is not there, as
        // in the first round.
        std::filesystem::remove_all(folder.Path() / "preferences.db");
        std::filesystem::remove_all(folder.Path() / "preferences.db-wal");
        const std::filesystem::path file = File();
        // Levels 11 to 31 are 21 writes, all refused, hence the count of 21 before Save. After
        // Close the check is for at least 21, since the failed Save, and Close itself, may add to
        // it.
        EXPECT_EXIT(
            {
                auto check = [](bool ok, const char* what) {
                    if (!ok) {
                        fprintf(stderr, "failed: %s\n", what);
                        _exit(1);
                    }
                };
                signal(SIGXFSZ, SIG_IGN);
                check(!Preferences::Open(file), "open");
                Preferences::SetInt("CurrentLevel", 10);
                LogCapture capture;
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                rlimit full = limit;
                // No file may grow any more: the write-ahead log can take no new frame.
                full.rlim_cur = std::max(std::filesystem::file_size(file),
                                         std::filesystem::file_size(file.string() + "-wal"));
                setrlimit(RLIMIT_FSIZE, &full);

                for (int level = 11; level <= 31; ++level) Preferences::SetInt("CurrentLevel", level);
                check(capture.Count(LogLevel::Error) == 1, "one line for the whole run of failures");
                check(Preferences::FailedWrites() == 21, "every failure counted");
                check(Preferences::GetInt("CurrentLevel") == 31, "memory keeps the latest");
                Preferences::Save();  // fails again, silently: the fall behind was said
                check(capture.Count(LogLevel::Error) == 1, "a failed Save adds no line");

                if (c.roomAgainBeforeClose) setrlimit(RLIMIT_FSIZE, &limit);
                const bool saved = Preferences::Close();
                check(saved == c.roomAgainBeforeClose, "Close says whether the file caught up");
                check(capture.Count(LogLevel::Error, "lost") == (saved ? 0 : 1), "a loss is said once");
                check(Preferences::FailedWrites() >= 21, "the count outlives Close");
                _exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Preferences::GetInt("CurrentLevel"), c.storedLevel);
        EXPECT_EQ(Preferences::FailedWrites(), 0) << "a new Open starts counting afresh";
        // Closed here so that the next round does not delete the files of an open store.
        Preferences::Close();
    }
}

TEST_F(PreferencesTest, CallsBeforeOpen) {
#ifdef NDEBUG
    // With NDEBUG, early calls do not stop the program: the write is dropped, so GetInt gives its
    // default 3 and not 1, and four calls together log one line.
    LogCapture capture;
    Preferences::SetInt("a", 1);
    EXPECT_EQ(Preferences::GetInt("a", 3), 3);
    EXPECT_EQ(Preferences::GetString("a", "default"), "default");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "before the preference store was opened"), 1);
#else
    // Without NDEBUG the same misuse ends the process, which EXPECT_DEATH observes in a child.
    EXPECT_DEATH(Preferences::GetInt("a"), "open the preference store before use");
#endif
}

}  // namespace
