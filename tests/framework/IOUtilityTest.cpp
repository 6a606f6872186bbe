/*
 * Exercises the enciphered preferences by comparing what they store with an independent cipher
 * oracle, and by feeding them entries the oracle or the test wrote. Both the entry's name and its
 * value are enciphered, so a test reaches the raw entry by enciphering the plain key with the same
 * pass phrase and salt. Every fixture test runs on its own preferences database in a temporary
 * folder, opened before the test and closed after it. The cases cover the stored bytes, older
 * wrapped text, defaults, damaged entries and the separation from plain keys.
 */
#include "framework/IOUtility.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "engine/storage/Preferences.h"
#include "tests/framework/CipherOracle.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using VirovIvevez::IOUtility::Prefs;

struct Record {
    int coins = 0;
    std::string name;
    bool flag = false;
};
// The ordered JSON type keeps the members in the order written here, which the byte-for-byte
// comparison of a stored Record relies on.
void to_json(nlohmann::ordered_json& json, const Record& record) {
    json = {{"coins", record.coins}, {"name", record.name}, {"flag", record.flag}};
}
// ReadField leaves a member untouched when the JSON lacks it, so the initial values of Record
// serve as defaults.
void from_json(const nlohmann::json& json, Record& record) {
    engine::ReadField(json, "coins", record.coins);
    engine::ReadField(json, "name", record.name);
    engine::ReadField(json, "flag", record.flag);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open returns an error only on failure; the fatal assert keeps a test from running
        // without a database.
        auto error = Preferences::Open(folder / "preferences.db");
        ASSERT_FALSE(error) << *error;
    }
    // Runs before the fixture's members are destroyed, so the database is closed by the time its
    // folder goes away.
    void TearDown() override { Preferences::Close(); }

    // The stored entry as the oracle names it.
    std::string StoredValue(const std::string& plainKey) {
        // Works only because enciphering the same text twice gives the same result; otherwise no
        // entry could be found by name. The "<missing>" fallback makes an absent entry differ from
        // any expected ciphertext.
        return Preferences::GetString(oracle.Encrypt(plainKey), "<missing>");
    }

    engine::testing::TempFolder folder;
    // Must stay declared above oracle, whose initializer reads the pass phrase and salt from it.
    nlohmann::json settings = framework_test::CipherSettingsFile();
    framework_test::CipherOracle oracle{settings.at("preferencePassPhrase").get<std::string>(),
                                        settings.at("preferenceSalt").get<std::string>()};
};

TEST_F(PrefsTest, NameAndValueAreStoredEncipheredByteForByte) {
    Prefs::SaveEncryptedInt("reengagement", 3);
    Prefs::SaveEncryptedBool("Vibration", false);
    Prefs::SaveEncryptedString("a much longer key of 16+ bytes", "hello");
    Prefs::SaveEncryptedFloat("ratio", 0.1f);
    Prefs::SaveEncryptedObject("UserData", Record{42, "Ann \"A\"", true});

    EXPECT_EQ(StoredValue("reengagement"), oracle.Encrypt("3"));
    EXPECT_EQ(StoredValue("Vibration"), oracle.Encrypt("0"));
    EXPECT_EQ(StoredValue("a much longer key of 16+ bytes"), oracle.Encrypt("hello"));
    // The float is stored as the short text that reads back to the same value, not as its longer
    // decimal expansion.
    EXPECT_EQ(StoredValue("ratio"), oracle.Encrypt("0.1"));
    EXPECT_EQ(StoredValue("UserData"), oracle.Encrypt(R"({"coins":42,"name":"Ann \"A\"","flag":true})"));
    // Twelve bytes are padded to 16 and become 24 Base64 characters; the 30 bytes of the longer
    // key are padded to 32 and become 44.
    EXPECT_EQ(oracle.Encrypt("reengagement").size(), 24u);
    EXPECT_EQ(oracle.Encrypt("a much longer key of 16+ bytes").size(), 44u);

    auto record = Prefs::LoadEncryptedObject<Record>("UserData");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coins, 42);
    EXPECT_EQ(record->name, "Ann \"A\"");
    EXPECT_TRUE(record->flag);
    EXPECT_EQ(Prefs::LoadEncryptedInt("reengagement", 0), 3);
    EXPECT_FLOAT_EQ(Prefs::LoadEncryptedFloat("ratio", 0), 0.1f);
}

TEST_F(PrefsTest, ReadsEntriesStoredWithLineBreaks) {
    Preferences::SetString(oracle.Encrypt("reengagement"), oracle.EncryptWrapped("7"));
    Preferences::SetString(oracle.Encrypt("UserData"),
                           oracle.EncryptWrapped(R"({"name":")" + std::string(80, 'n') + R"(","coins":7})"));
    LogCapture capture;

    // The load-and-save form rewrites an entry it could read, which turns the wrapped value into
    // the one-line form checked below.
    EXPECT_EQ(Prefs::LoadAndSaveEncryptedInt("reengagement", 0), 7);
    auto record = Prefs::LoadEncryptedObject<Record>("UserData");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, std::string(80, 'n'));
    EXPECT_EQ(StoredValue("reengagement"), oracle.Encrypt("7")) << "saved again in the one-line form";
    // Line breaks are an accepted form of the entry, so reading them must not log a damage
    // warning.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(PrefsTest, ReadsEntriesWrittenByTheOracle) {
    Preferences::SetString(oracle.Encrypt("UserData"), oracle.Encrypt(R"({"name":"Bo","coins":7})"));
    auto record = Prefs::LoadEncryptedObject<Record>("UserData");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coins, 7);
    EXPECT_FALSE(record->flag) << "a member absent from the JSON keeps its default";
}

TEST_F(PrefsTest, TypedLoadsFallBackToTheirDefaults) {
    EXPECT_EQ(Prefs::LoadEncryptedInt("never", 9), 9);
    EXPECT_FALSE(Prefs::HasEncryptedKey("never")) << "a plain load writes nothing";
    // For a missing key this form stores the default itself, so the check for an absent entry has
    // to come first.
    EXPECT_EQ(Prefs::LoadAndSaveEncryptedInt("never", 9), 9);
    EXPECT_EQ(StoredValue("never"), oracle.Encrypt("9"));
    EXPECT_EQ(Prefs::LoadAndSaveEncryptedString("empty", ""), "");
    EXPECT_FALSE(Prefs::HasEncryptedKey("empty")) << "an empty string result is not saved";
    EXPECT_FALSE(Prefs::LoadEncryptedObject<Record>("none"));

    // Integer text may have blanks around it but must otherwise be a whole number within int
    // range: "1.5" is not cut to 1, and "99999999999" does not wrap. The bool default is used only
    // when no readable entry exists, so "abc" gives false and not true.
    struct Case {
        std::string stored;
        int asInt;    // default 5
        bool asBool;  // default true
    } cases[] = {
        {"0", 0, false},  // stored "0" is false even with a true default
        {"1", 1, true},
        {" -12 ", -12, false},
        {"abc", 5, false},  // any bool text other than "1" is false
        {"99999999999", 5, false},
        {"1.5", 5, false},
    };
    for (const auto& c : cases) {
        Prefs::SetEncryptedString("value", c.stored);
        EXPECT_EQ(Prefs::LoadEncryptedInt("value", 5), c.asInt) << c.stored;
        EXPECT_EQ(Prefs::LoadEncryptedBool("value", true), c.asBool) << c.stored;
    }
    Prefs::SetEncryptedString("value", "NaN");
    // NaN never compares equal, even to itself, hence isnan instead of an equality check.
    EXPECT_TRUE(std::isnan(Prefs::LoadEncryptedFloat("value", 1)));
    Prefs::SetEncryptedFloat("value", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::LoadEncryptedFloat("value", 1), -std::numeric_limits<float>::infinity());
    Prefs::SetEncryptedFloat("value", 1.0f / 3.0f);
    EXPECT_EQ(Prefs::LoadEncryptedFloat("value", 1), 1.0f / 3.0f) << "the text form reads back exactly";
}

// Each case fails at a later stage than the one before: Base64, padding, UTF-8, JSON syntax and
// finally the shape of the JSON. The outcome is the same every time: no object, one warning with
// the plain key, and an unchanged entry.
TEST_F(PrefsTest, DamagedEntriesReadAsDefaultsAndAreKeptUntilSaved) {
    struct Case {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not Base64", "%%%%not base64"},
        {"wrong padding", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"not UTF-8", oracle.Encrypt("\xc3\x28")},
        {"not JSON", oracle.Encrypt("{\"coins\":")},
        {"JSON of another shape", oracle.Encrypt("[1,2]")},
    };
    const std::string name = oracle.Encrypt("UserData");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::SetString(name, c.stored);
        LogCapture capture;
        EXPECT_FALSE(Prefs::LoadEncryptedObject<Record>("UserData"));
        EXPECT_EQ(capture.Count(LogLevel::Warning, "\"UserData\""), 1);
        // The warning may name the key, but the pass phrase must not appear in any log entry.
        for (const auto& entry : capture.Entries()) {
            EXPECT_EQ(entry.message.find(settings.at("preferencePassPhrase").get<std::string>()),
                      std::string::npos);
        }
        EXPECT_EQ(Preferences::GetString(name), c.stored) << "left for inspection";
    }

    // Typed loads of a damaged entry: the default, and even the load-and-save forms leave it alone.
    const std::string damaged = "AAAAAAAAAAAAAAAAAAAAAA==";
    Preferences::SetString(oracle.Encrypt("count"), damaged);
    LogCapture capture;
    EXPECT_EQ(Prefs::LoadEncryptedInt("count", 4), 4);
    EXPECT_TRUE(Prefs::LoadEncryptedBool("count", true));
    EXPECT_EQ(Prefs::LoadEncryptedString("count", "d"), "d");
    // A missing key would get its default stored here; a damaged one must not, as that would
    // overwrite the only copy of the data.
    EXPECT_EQ(Prefs::LoadAndSaveEncryptedInt("count", 4), 4);
    EXPECT_EQ(Prefs::LoadAndSaveEncryptedBool("count", true), true);
    // One warning for each of the five loads above, so a damaged entry is reported again every
    // time it is read.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "\"count\""), 5);
    EXPECT_EQ(StoredValue("count"), damaged);
    Prefs::SaveEncryptedInt("count", 6);
    EXPECT_EQ(Prefs::LoadEncryptedInt("count", 4), 6) << "the next save replaces it";
}

TEST_F(PrefsTest, EncipheredAndPlainNamesNeverCollide) {
    Preferences::SetInt("Vibration", 1);  // written by other code under the plain name
    EXPECT_FALSE(Prefs::HasEncryptedKey("Vibration"));
    Prefs::SaveEncryptedBool("Vibration", true);
    EXPECT_TRUE(Prefs::HasEncryptedKey("Vibration"));
    // Removes only the entry with the enciphered name; the plain one of the same key survives.
    Prefs::DeleteEncryptedKey("Vibration");
    EXPECT_FALSE(Prefs::HasEncryptedKey("Vibration"));
    EXPECT_TRUE(Preferences::HasKey("Vibration"));

    Prefs::SaveEncryptedInt("UserData", 1);
    // Clears the whole preferences database, not just the enciphered entries.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasEncryptedKey("UserData"));
    EXPECT_FALSE(Preferences::HasKey("Vibration")) << "plain entries of other modules go too";
}

}  // namespace
