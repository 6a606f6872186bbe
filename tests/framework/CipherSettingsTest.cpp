// Without valid cipher settings nothing enciphered is written, read, replaced or deleted, and no log line
// quotes a byte of the settings file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/Enc.h"
#include "framework/IOUtility.h"
#include "framework/ObjectStorage.h"
#include "tests/framework/CipherOracle.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using engine::Resources;
using VirovIvevez::CipherSettings;
using VirovIvevez::ObjectStorage;
using VirovIvevez::IOUtility::Prefs;

// The object saved and loaded by the tests. The JSON library finds the two functions below by
// argument-dependent lookup, so they must stay in the same namespace as the type.
struct Record {
    int coins = 0;
};
void to_json(nlohmann::ordered_json& json, const Record& record) { json = {{"coins", record.coins}}; }
void from_json(const nlohmann::json& json, Record& record) { engine::ReadField(json, "coins", record.coins); }

// Every row of the preference store, read by python3's sqlite3, not by the code under test. The store
// holds its file exclusively while open, so it is closed for the look and opened again.
std::string StoreRows(const fs::path& database) {
    Preferences::Close();
    // Opened with mode=ro, the look can neither change nor create the database, and sorting makes
    // two looks comparable as plain text.
    std::string command =
        "python3 -c \"import sqlite3,sys; c=sqlite3.connect('file:'+sys.argv[1]+'?mode=ro', uri=True); "
        "print(sorted(c.execute('select key, kind, value from preferences').fetchall()))\" '" +
        database.string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "<popen failed>";
    std::string out;
    char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    if (pclose(pipe) != 0) out = "<python3 failed>";
    // Opened again even when python3 failed, because the caller goes on to use the store. Open
    // returns an error text, or nothing on success.
    if (auto error = Preferences::Open(database)) out = "<store did not open again: " + *error + ">";
    return out;
}

// Starts each test with two enciphered preferences and one enciphered file already in place, made
// by the oracle and not by the code under test, so a settings file can then be damaged around
// them.
class CipherSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(resources / "Settings");
        Resources::SetRoot(resources.Path());
        ASSERT_FALSE(Preferences::Open(data / "preferences.db"));
        ASSERT_FALSE(engine::DataFolder::Open(data.Path()));
        // Saved earlier by a correctly built game.
        Preferences::SetString(preferences.Encrypt("UserData"), preferences.Encrypt(R"({"coins":7})"));
        // The entry's name is enciphered as well as its value. The same name gives the same cipher
        // text each time, which is how an entry can be found again.
        Preferences::SetString(preferences.Encrypt("reengagement"), preferences.Encrypt("4"));
        fs::create_directories(data / "ObjectStorage");
        // The file name stays in the clear; only the content is enciphered, with the storage pass
        // phrase and the folder's name as salt.
        engine::testing::WriteFile(data / "ObjectStorage" / "Scores", storage.Encrypt(R"({"coins":9})"));
    }
    // Runs before the fixture's members are destroyed, so the store and data folder are closed
    // while their temporary folders still exist. The cached resources and cipher settings are
    // dropped so that the next test does not inherit them.
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetRoot({});
        CipherSettings::ReloadForTests();
        engine::DataFolder::Close();
        Preferences::Close();
    }
    // The settings file as shipped, damaged by edit; the next use of the cipher reads it.
    void UseSettingsFile(const std::string* content) {
        // Removed first, so a null content means a missing file, while an empty string writes a
        // file of no bytes.
        fs::remove(resources / "Settings/CipherSettings.json");
        if (content) engine::testing::WriteFile(resources / "Settings/CipherSettings.json", *content);
        Resources::ClearCache();
        CipherSettings::ReloadForTests();
    }

    // Members are initialised in this order: the shipped settings must be read before the pass
    // phrases and salt are taken from them, and those before the two ciphers are built.
    engine::testing::TempFolder resources, data;
    nlohmann::json shipped = framework_test::CipherSettingsFile();
    std::string pass = shipped.at("preferencePassPhrase").get<std::string>();
    std::string salt = shipped.at("preferenceSalt").get<std::string>();
    std::string storagePass = shipped.at("storagePassPhrase").get<std::string>();
    framework_test::CipherOracle preferences{pass, salt};
    framework_test::CipherOracle storage{storagePass, "ObjectStorage"};
};

TEST_F(CipherSettingsTest, WithoutValidSettingsNothingEncipheredIsWrittenAndNoValueIsLogged) {
    const std::string field = "\"preferencePassPhrase\": \"" + pass + "\", \"preferenceSalt\": \"" + salt +
                              "\", \"storagePassPhrase\": \"" + storagePass + "\"";
    // Most damaged files still hold real pass phrases, so a careless error message would quote
    // them. "truncated" loses the closing quote and the eight characters before it, "short salt"
    // loses 14 characters from index 10 of the salt, and "bad storage pass" has its last character
    // replaced by '!'.
    struct Case {
        const char* name;
        std::optional<std::string> content;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"truncated", "{" + field.substr(0, field.size() - 9)},
        {"unquoted", "{\"preferencePassPhrase\": " + pass + ", \"preferenceSalt\": \"" + salt + "\"}"},
        {"wrong type",
         "{\"preferencePassPhrase\": [\"" + pass + "\"], \"preferenceSalt\": \"" + salt + "\"}"},
        {"no salt",
         "{\"preferencePassPhrase\": \"" + pass + "\", \"storagePassPhrase\": \"" + storagePass + "\"}"},
        {"short salt",
         "{" + field.substr(0, field.find(salt) + 10) + field.substr(field.find(salt) + 24) + "}"},
        {"bad storage pass", "{" + field.substr(0, field.size() - 2) + "!\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseSettingsFile(c.content ? &*c.content : nullptr);
        // Taken afresh for each case, because the CoinNum entry saved in the clear by the first
        // case stays in the store.
        const std::string rowsBefore = StoreRows(data / "preferences.db");
        // StoreRows reports failure as text, and two equal failure texts would pass the comparison
        // below; finding a known entry proves that the rows were really read.
        ASSERT_NE(rowsBefore.find(preferences.Encrypt("UserData")), std::string::npos) << rowsBefore;
        const std::string fileBefore = engine::testing::ReadFile(data / "ObjectStorage" / "Scores");
        LogCapture capture;

        EXPECT_FALSE(Prefs::LoadEncryptedObject<Record>("UserData"));
        // The stored value is 4, but without a cipher it cannot be found. The default 1 comes back
        // and must not be saved over the entry.
        EXPECT_EQ(Prefs::LoadAndSaveEncryptedInt("reengagement", 1), 1);
        EXPECT_EQ(Prefs::LoadEncryptedString("consent", "none"), "none");
        Prefs::SaveEncryptedString("consent", "yes");
        Prefs::SaveEncryptedObject("UserData", Record{100});
        Prefs::SaveEncryptedBool("Vibration", false);
        Prefs::DeleteEncryptedKey("reengagement");
        EXPECT_FALSE(Prefs::HasEncryptedKey("UserData"));
        ObjectStorage files("ObjectStorage");
        EXPECT_FALSE(files.Load<Record>("Scores"));
        EXPECT_FALSE(files.Save("Scores", Record{100}));
        EXPECT_FALSE(files.Save("Other", Record{100}));

        EXPECT_EQ(StoreRows(data / "preferences.db"), rowsBefore) << "no entry written, replaced or deleted";
        EXPECT_EQ(engine::testing::ReadFile(data / "ObjectStorage" / "Scores"), fileBefore);
        EXPECT_FALSE(fs::exists(data / "ObjectStorage" / "Other"));
        // What can be saved in the clear still is.
        Preferences::SetInt("CoinNum", 12);
        EXPECT_EQ(Preferences::GetInt("CoinNum"), 12);

        // Many calls above need the cipher, yet the fault is logged once per load of the settings;
        // the reload in UseSettingsFile lets each case log it again.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << "one error, once";
        EXPECT_EQ(capture.Count(LogLevel::Error, "CipherSettings.json is unusable"), 1);
        for (const auto& entry : capture.Entries()) {
            for (const std::string* value : {&pass, &salt, &storagePass}) {
                // Slides a window of five characters over the value, so a partial quote is caught
                // too: 24 characters give 20 windows. Writing i + 5 <= size avoids the unsigned
                // wrap of size - 5 for a shorter value.
                for (std::size_t i = 0; i + 5 <= value->size(); ++i) {
                    EXPECT_EQ(entry.message.find(value->substr(i, 5)), std::string::npos)
                        << "a log line quotes the settings: " << entry.message;
                }
            }
        }
    }

    // The entries are still there for a correctly built game.
    const std::string valid = "{" + field + "}";
    UseSettingsFile(&valid);
    // A new capture, so the last check covers only the loads made with valid settings, which must
    // log nothing at all.
    LogCapture capture;
    auto record = Prefs::LoadEncryptedObject<Record>("UserData");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coins, 7);
    EXPECT_EQ(Prefs::LoadEncryptedInt("reengagement", 0), 4);
    auto scores = ObjectStorage("ObjectStorage").Load<Record>("Scores");
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->coins, 9);
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
