/*
 * Tests a key-value store that keeps its pairs in memory as text and saves them as one enciphered
 * JSON file per store. Expected files are built with a cipher oracle and compared byte for byte,
 * which fixes the order of keys as well as their text forms. Reloading after a simulated restart
 * shows what really reached the disk. Further tests cover damaged files, batched and refused
 * saves, dropped changes, and the overwriting store that asks a checker before it replaces a
 * value.
 */
#include "framework/KeyValueStore.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/framework/StorageFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::testing::ReadFile;
using engine::testing::WriteFile;
using VirovIvevez::AutoOverwriteValueStore;
using VirovIvevez::KeyValueStore;
using VirovIvevez::ObjectStorage;
using VirovIvevez::OverwriteCheckers;

struct Point {
    int x = 0;
    int y = 0;
};
void to_json(nlohmann::ordered_json& json, const Point& point) { json = {{"x", point.x}, {"y", point.y}}; }
// Unlike a read with defaults, at() throws when a member is missing.
void from_json(const nlohmann::json& json, Point& point) {
    point.x = json.at("x").get<int>();
    point.y = json.at("y").get<int>();
}

class KeyValueStoreTest : public framework_test::StorageFixture {
protected:
    // The store's key is used directly as the file name.
    std::filesystem::path PathOf(const std::string& key) const { return StorageFolder() / key; }
    // The file as the oracle would write it.
    std::string Expected(const nlohmann::ordered_json& json) const { return oracle.Encrypt(json.dump()); }
    // The store as the next run reads it.
    KeyValueStore& Reloaded(const std::string& key) {
        // Restart comes first so that Get has to build the store from its file. Tests fetch their
        // stores again afterwards and leave references from before it alone.
        Restart();
        return KeyValueStore::Get(key);
    }
};

TEST_F(KeyValueStoreTest, FirstRunIsEmptyQuietAndSavesEachSet) {
    LogCapture capture;
    KeyValueStore& store = KeyValueStore::Get("DefaultKVS");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "ObjectStorage"));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.AutoSave());
    EXPECT_EQ(capture.Entries().size(), 0u);
    EXPECT_EQ(&KeyValueStore::Get("DefaultKVS"), &store) << "one shared store per key";

    store.Set("a", 3);
    // A single Set already writes the complete file, with values as strings: the number 3 is
    // stored as "3".
    EXPECT_EQ(ReadFile(PathOf("DefaultKVS")), Expected({{"keys", {"a"}}, {"values", {"3"}}}));
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(KeyValueStoreTest, ValuesAreStoredAsTheirTextFormsInDictionaryOrder) {
    KeyValueStore& store = KeyValueStore::Get("kvs");
    store.Set("int", -7);
    store.Set("long", std::int64_t{1} << 40);
    store.Set("bool", true);
    store.Set("float", 0.5f);
    store.Set("double", 0.1);
    store.Set("string", std::string("ü \"q\""));
    store.Set("record", Point{1, 2});
    // Removal leaves a gap in the second place, and the next new key fills it instead of going to
    // the end. That is why "late" stands between "int" and "bool" in the expected file.
    store.Remove("long");
    store.Set("late", std::string("takes the freed slot"));
    store.Set("int", 8);  // replacing keeps the place
    EXPECT_EQ(
        ReadFile(PathOf("kvs")),
        Expected({{"keys", {"int", "late", "bool", "float", "double", "string", "record"}},
                  {"values",
                   {"8", "takes the freed slot", "True", "0.5", "0.1", "ü \"q\"", R"({"x":1,"y":2})"}}}));

    // The order must also survive a reload, since it follows the file.
    KeyValueStore& again = Reloaded("kvs");
    EXPECT_EQ(again.Keys(),
              (std::vector<std::string>{"int", "late", "bool", "float", "double", "string", "record"}));
    EXPECT_EQ(again.Get<int>("int"), 8);
    EXPECT_TRUE(again.Get<bool>("bool"));
    EXPECT_EQ(again.Get<float>("float"), 0.5f);
    EXPECT_EQ(again.Get<double>("double"), 0.1);
    EXPECT_EQ(again.Get<std::string>("string"), "ü \"q\"");
    EXPECT_EQ(again.Get<Point>("record").y, 2);
    EXPECT_EQ(again.Get<int>("absent"), 0);
}

TEST_F(KeyValueStoreTest, TypedReadsOfOddTextGiveDefaults) {
    // Built directly instead of through Get, so it is not the shared instance; with auto-save off
    // its sets stay in memory.
    KeyValueStore store("odd", ObjectStorage::Default());
    store.SetAutoSave(false);
    store.Set("lower", std::string(" true "));
    store.Set("one", std::string("1"));
    store.Set("word", std::string("x"));
    // Boolean text is read without regard to case or surrounding blanks, although it is written as
    // "True".
    EXPECT_TRUE(store.GetBool("lower", false));
    EXPECT_FALSE(store.GetBool("one", false)) << "\"1\" is not a boolean text";
    EXPECT_EQ(store.GetInt("word", 4), 4);
    EXPECT_EQ(store.GetFloat("word", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("absent", "d"), "d");

    LogCapture capture;
    EXPECT_EQ(store.Get<int>("word"), 0);
    EXPECT_EQ(store.Get<Point>("word").x, 0);
    // The stored text "1" would fit a short, but the type itself is not supported, so the result
    // is 0 and an error naming the type.
    EXPECT_EQ(store.Get<short>("one"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Unsupported primitive type:Int16"), 1);
}

TEST_F(KeyValueStoreTest, DamagedFilesReadAsEmptyOrPartialStores) {
    // Pairs are taken over one at a time until the first problem. With keys a, b, a the third pair
    // fails and a and b stay; with two keys but one value only a is complete. Content that cannot
    // be deciphered or parsed leaves the store empty.
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> keysAfter;
    } cases[] = {
        {"garbage", "garbage!", {}},
        {"wrong key", "AAAAAAAAAAAAAAAAAAAAAA==", {}},
        {"not JSON", oracle.Encrypt("{\"keys\":[\"a\""), {}},
        {"keys not strings", oracle.Encrypt(R"({"keys":[1],"values":["1"]})"), {}},
        {"duplicate key", oracle.Encrypt(R"({"keys":["a","b","a"],"values":["1","2","3"]})"), {"a", "b"}},
        {"values short", oracle.Encrypt(R"({"keys":["a","b"],"values":["1"]})"), {"a"}},
    };
    // No store has been opened yet, so the folder for the hand-written files has to be made here.
    std::filesystem::create_directories(folder / "ObjectStorage");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(PathOf("scores"), c.content);
        LogCapture capture;
        // The restart drops the store of the previous case; without it the shared instance would
        // be returned and the new file never read.
        KeyValueStore& store = Reloaded("scores");
        EXPECT_EQ(store.Keys(), c.keysAfter) << "pairs read before the failure stay";
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Fail to parse json for key:scores"), 1);
        EXPECT_EQ(ReadFile(PathOf("scores")), c.content) << "not overwritten by reading";
    }
}

TEST_F(KeyValueStoreTest, MultiKeyScopeWritesOnceAtTheEnd) {
    KeyValueStore& store = KeyValueStore::Get("batch");
    // Auto-save is off while the callback runs and gets its earlier value back afterwards,
    // followed by one save for all three keys.
    store.SetMultiKeysScope([&] {
        store.Set("a", 1);
        store.Set("b", 2);
        store.Set("c", 3);
        EXPECT_FALSE(std::filesystem::exists(PathOf("batch"))) << "nothing written inside the scope";
    });
    EXPECT_TRUE(store.AutoSave());
    EXPECT_EQ(ReadFile(PathOf("batch")), Expected({{"keys", {"a", "b", "c"}}, {"values", {"1", "2", "3"}}}));

    // The exception passes through to the caller. The value set before it stays in memory unsaved,
    // which is why the store is still dirty.
    EXPECT_THROW(store.SetMultiKeysScope([&] {
        store.Set("d", 4);
        throw std::runtime_error("scope failed");
    }),
                 std::runtime_error);
    EXPECT_TRUE(store.AutoSave()) << "restored after a throwing scope";
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(KeyValueStoreTest, ARefusedSaveIsReportedAndKeepsTheStoreDirty) {
    // The slash in the key makes the storage refuse it, so each attempt to save fails while the
    // values remain readable in memory.
    KeyValueStore& store = KeyValueStore::Get("up/one");
    LogCapture capture;
    EXPECT_FALSE(store.Set("a", 1));
    EXPECT_FALSE(store.SetMultiKeysScope([&] { store.Set("b", 2); }));
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("b", 0), 2) << "kept in memory";
    // One error comes from the first Set and one from the save at the end of the scope; the Set
    // inside the scope does not try to save.
    EXPECT_EQ(capture.Count(LogLevel::Error, "refused the key \"up/one\""), 2);

    KeyValueStore& empty = KeyValueStore::Get("..Til0");  // a dotted name is a plain file name
    EXPECT_TRUE(empty.Set("0", 1));
    EXPECT_TRUE(empty.SetMultiKeysScope([&] { empty.Set("1", 2); }));
    EXPECT_EQ(ReadFile(PathOf("..Til0")), Expected({{"keys", {"0", "1"}}, {"values", {"1", "2"}}}));
}

TEST_F(KeyValueStoreTest, LoadDropsUnsavedChangesAndRemoveAllDeletesTheFile) {
    KeyValueStore& store = KeyValueStore::Get("kvs");
    store.Set("kept", 1);
    store.SetAutoSave(false);
    store.Set("unsaved", 2);
    LogCapture capture;
    store.Load();
    EXPECT_EQ(capture.Count(LogLevel::Info, "KVS:kvs is marked dirty"), 1);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"});

    // Acts on the disk at once even though auto-save was switched off above, and deletes the file
    // instead of writing an empty one.
    store.RemoveAll();
    EXPECT_EQ(capture.Count(LogLevel::Info, "Remove all keys of KVS:kvs"), 1);
    EXPECT_FALSE(std::filesystem::exists(PathOf("kvs")));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(KeyValueStoreTest, AutoOverwriteWritesOnlyWhatTheCheckerAllows) {
    // Uses the same "DefaultKVS" file as the plain default store, which is how the saved value can
    // be checked through KeyValueStore below.
    auto& store = AutoOverwriteValueStore::Default();
    EXPECT_TRUE(store.Set("best", 5));
    EXPECT_FALSE(store.Set("best", 3)) << "int keeps the greater value";
    EXPECT_EQ(store.Get<int>("best"), 5);
    EXPECT_TRUE(store.Set("best", 6));
    EXPECT_TRUE(store.Set("name", std::string("a")));
    EXPECT_FALSE(store.Set("name", std::string("a")));
    EXPECT_EQ(Reloaded("DefaultKVS").GetInt("best", 0), 6) << "saved at once";

    // Fetched again because Reloaded has restarted the storage since store was obtained.
    auto& fresh = AutoOverwriteValueStore::Default();
    fresh.RegisterChecker<float>("speed", OverwriteCheckers::FloatNotSame);
    EXPECT_TRUE(fresh.Set("speed", 0.001f));
    const float nearby = std::nextafter(0.001f, 1.0f);  // about 1e-10 above: another float
    ASSERT_NE(nearby, 0.001f);
    EXPECT_FALSE(fresh.Set("speed", nearby)) << "a change within the checker's 1e-8 is no change";
    // The sum lies about 2e-8 above the stored 0.001, twice the tolerance, so this write goes
    // through.
    EXPECT_TRUE(fresh.Set("speed", 0.001f + 2e-8f)) << "past 1e-8 it is one";
    EXPECT_TRUE(fresh.Set("speed", 0.5f)) << "not-same allows a smaller value";
    fresh.RegisterChecker<int>("lowest", OverwriteCheckers::IntLess);
    // A key without a value accepts the first one, whatever its checker would say. After that 4
    // replaces 10, but 8 is not less than 4 and is refused.
    EXPECT_TRUE(fresh.Set("lowest", 10));
    EXPECT_TRUE(fresh.Set("lowest", 4));
    EXPECT_FALSE(fresh.Set("lowest", 8));
    // A key's checker of another type falls back to the type's own.
    EXPECT_TRUE(fresh.Set("lowest", 9.5f)) << "float greater than the stored 4";

    try {
        fresh.Set("flag", true);
        // Reached only if Set did not throw, so a silent success is reported as a failure.
        ADD_FAILURE() << "no checker for bool";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "OverwriterChcker's type and passed value type aren't match'");
    }

    LogCapture capture;
    // The level is global, so it is set back right after the two writes to keep later tests from
    // logging more than usual. The first write of a key is logged as a save, a replacement as an
    // update.
    VirovIvevez::StorageLogLevel = VirovIvevez::LogLevel::Vorbose;
    fresh.Set("count", 1);
    fresh.Set("count", 2);
    VirovIvevez::StorageLogLevel = VirovIvevez::LogLevel::Info;
    EXPECT_EQ(capture.Count(LogLevel::Info, "Save value for count to 1"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Update value for count to 2"), 1);
}

}  // namespace
