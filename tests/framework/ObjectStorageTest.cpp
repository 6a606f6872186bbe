/*
 * Checks the storage that keeps one file per key, enciphered JSON unless told otherwise, by
 * looking at the files as well as at return values and the log. Load builds a new object from a
 * file, while Overwrite fills one the caller already holds. An oracle supplies the expected
 * enciphered bytes, so a fault shared by Save and Load would still show. Failures are expected as
 * a false or empty result plus log entries, not as exceptions.
 */
#include "framework/ObjectStorage.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "framework/KeyValueStore.h"
#include "tests/framework/StorageFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::testing::ReadFile;
using engine::testing::WriteFile;
using VirovIvevez::AutoOverwriteValueStore;
using VirovIvevez::KeyValueStore;
using VirovIvevez::ObjectStorage;

struct Score {
    int best = 0;
    std::string stage = "none";
    // The file name when no key is given: plain.Save(Score{3, "x"}) writes Plain/Springline.Score.
    static constexpr std::string_view FullName = "Springline.Score";
};
// ordered_json keeps the members in the order given here. The tests compare whole files, so
// swapping best and stage would break them.
void to_json(nlohmann::ordered_json& json, const Score& score) {
    json = {{"best", score.best}, {"stage", score.stage}};
}
void from_json(const nlohmann::json& json, Score& score) {
    engine::ReadField(json, "best", score.best);
    engine::ReadField(json, "stage", score.stage);
}

using StorageTest = framework_test::StorageFixture;

TEST_F(StorageTest, RecordFilesMatchTheOracleByteForByte) {
    auto& storage = ObjectStorage::Default();
    ASSERT_TRUE(storage.Save("stage-1", Score{120, "ünï \"1\""}));
    // Holds only if the same text enciphers to the same bytes on each write, so a random salt or
    // IV per file would fail here.
    EXPECT_EQ(File("stage-1"), oracle.Encrypt(R"({"best":120,"stage":"ünï \"1\""})"));
    EXPECT_EQ(folder.Listing(), std::vector<std::string>{"ObjectStorage"});

    auto loaded = storage.Load<Score>("stage-1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->best, 120);

    // A file the oracle wrote reads back, and absent members keep the object's values.
    WriteFile(StorageFolder() / "stage-2", oracle.Encrypt(R"({"best":7})"));
    Score existing{1, "kept"};
    EXPECT_TRUE(storage.Overwrite("stage-2", existing));
    EXPECT_EQ(existing.best, 7);
    EXPECT_EQ(existing.stage, "kept");

    ObjectStorage plain("Plain");
    plain.SetEncryptData(false);
    ASSERT_TRUE(plain.Save(Score{3, "x"}));
    EXPECT_EQ(ReadFile(folder / "Plain" / "Springline.Score"), R"({"best":3,"stage":"x"})");
    EXPECT_TRUE(plain.Remove<Score>());
    EXPECT_FALSE(plain.Remove<Score>());
}

TEST_F(StorageTest, DamagedFilesReadAsDefaultsWithWarnings) {
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"not Base64", "{\"best\":5}"},
        {"wrong padding", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"not JSON", oracle.Encrypt("{\"best\":")},
        {"wrong member type", oracle.Encrypt("{\"best\":\"five\"}")},
        {"empty file", ""},
    };
    auto& storage = ObjectStorage::Default();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(storage.GetPath("score"), c.content);
        LogCapture capture;
        // 9 differs from Score's own default of 0, so an Overwrite that reset the object before
        // failing would be noticed.
        Score score{9, "default"};
        EXPECT_FALSE(storage.Overwrite("score", score));
        EXPECT_EQ(score.best, 9);
        EXPECT_FALSE(storage.Load<Score>("score"));
        // One from Overwrite and one from Load; with the exception logged beside each, the total
        // below is 4.
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Fail to parse json for key:score"), 2);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 4) << "each failure also logs its exception";
        EXPECT_EQ(File("score"), c.content) << "left as it was";
    }

    // Written enciphered, read by a storage that expects plain JSON.
    ASSERT_TRUE(storage.Save("score", Score{1, "a"}));
    // The same name as the default storage, so both use the same file and only the encipherment
    // setting differs.
    ObjectStorage plain("ObjectStorage");
    plain.SetEncryptData(false);
    LogCapture capture;
    EXPECT_FALSE(plain.Load<Score>("score"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Fail to parse json for key:score"), 1);
}

TEST_F(StorageTest, MissingFileIsQuietUnlessVerbose) {
    LogCapture capture;
    EXPECT_FALSE(ObjectStorage::Default().Load<Score>("nothing"));
    EXPECT_EQ(capture.Entries().size(), 0u);
    // A namespace-wide setting, so it is put back straight after the one call that needs it. The
    // Load before it must log nothing, this one a single entry.
    VirovIvevez::StorageLogLevel = VirovIvevez::LogLevel::Vorbose;
    EXPECT_FALSE(ObjectStorage::Default().Load<Score>("nothing"));
    VirovIvevez::StorageLogLevel = VirovIvevez::LogLevel::Info;
    EXPECT_EQ(capture.Count(LogLevel::Info, "Key:nothing not found"), 1);
}

TEST_F(StorageTest, KeysThatAreNotPlainFileNamesAreRefused) {
    auto& storage = ObjectStorage::Default();
    // The last key is built with its length, 3; from the literal alone the string would end at the
    // NUL and become the ordinary key "a".
    const std::string keys[] = {"", "a/b", "/abs", "a\\b", ".", "..", "../up", std::string("a\0b", 3)};
    for (const auto& key : keys) {
        LogCapture capture;
        EXPECT_FALSE(storage.Save(key, Score{}));
        EXPECT_FALSE(storage.Load<Score>(key));
        EXPECT_FALSE(storage.Remove(key));
        EXPECT_EQ(capture.Count(LogLevel::Error, "refused the key"), 3) << key;
    }
    EXPECT_TRUE(folder.Listing().empty()) << "nothing written anywhere, not even the folder";
}

TEST_F(StorageTest, DotsInsideAFileNameAreOrdinary) {
    // The stores of a manager with an empty name: "..Til0" and ".MetaData".
    auto& storage = ObjectStorage::Default();
    // The names "." and ".." are refused as a whole, but dots within a longer name do not lead out
    // of the folder.
    for (const std::string key : {"..Til0", ".MetaData", "x..y", "a."}) {
        LogCapture capture;
        EXPECT_TRUE(storage.Save(key, Score{7, key})) << key;
        ASSERT_TRUE(storage.Load<Score>(key)) << key;
        EXPECT_EQ(storage.Load<Score>(key)->stage, key);
        EXPECT_TRUE(std::filesystem::is_regular_file(StorageFolder() / key)) << key;
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << key;
    }
}

// Uses TEST rather than the fixture because no data folder may be open; the assertion ends the
// test if one still is.
TEST(StorageWithoutDataFolder, NeitherReadsNorWritesAndSaysSoOnce) {
    ASSERT_FALSE(engine::DataFolder::IsOpen());
    ObjectStorage storage("Elsewhere");
    LogCapture capture;
    EXPECT_FALSE(storage.Save("a", Score{}));
    EXPECT_FALSE(storage.Load<Score>("a"));
    EXPECT_FALSE(storage.RemoveAll());
    EXPECT_EQ(capture.Count(LogLevel::Error, "no data folder is open: Elsewhere"), 1);
    EXPECT_FALSE(std::filesystem::exists("/Elsewhere"));
}

TEST_F(StorageTest, WholeFileWritesLeaveNoPartialFiles) {
    auto& storage = ObjectStorage::Default();
    ASSERT_TRUE(storage.Save("a", Score{1, "one"}));
    ASSERT_TRUE(storage.Save("a", Score{2, "two"}));
    EXPECT_EQ(storage.Load<Score>("a")->best, 2);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(StorageFolder()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"a"}) << "no temporary file left behind";

    // A write that cannot take the file's place fails as a whole: the store stays dirty, nothing is lost.
    std::filesystem::create_directories(StorageFolder() / "blocked" / "inside");
    // The store's file would have the path of the directory just made. That directory has a child,
    // so a finished file cannot be moved over it, and Save must return false and leave it in
    // place.
    KeyValueStore store("blocked", storage);
    LogCapture capture;
    store.Set("k", 1);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(store.Save());
    EXPECT_GE(capture.Count(LogLevel::Error, "could not write"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(StorageFolder() / "blocked" / "inside"));
}

TEST_F(StorageTest, RemoveAllEmptiesTheFolderAndKeepsCachedStores) {
    KeyValueStore::Get("first").Set("a", 1);
    KeyValueStore::Get("second").Set("b", 2);
    LogCapture capture;
    EXPECT_TRUE(ObjectStorage::Default().RemoveAll());
    EXPECT_TRUE(capture.Contains("Remove all object in " + (StorageFolder()).string()));
    EXPECT_TRUE(std::filesystem::is_empty(StorageFolder()));
    // A store read afresh from the emptied folder would give the default 0, so 1 shows that Get
    // returned the cached store.
    EXPECT_EQ(KeyValueStore::Get("first").GetInt("a", 0), 1) << "in-memory content stays";
}

}  // namespace
