/*
 * Checks how resource files are found under a root folder, read as JSON into typed settings
 * structs and cached. The root and the cache are process-wide state, so the fixture points them at
 * a temporary folder before a test and resets both after it. Loading fills the structs through the
 * from_json overloads here, which hand their fields to ReadField, some with a range rule. Log
 * captures are made after the test files are written and just before the calls under test, so the
 * counted lines belong to those calls.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

// The initialisers are the defaults: a field the file leaves out keeps its value from here, and a
// file with a fault gives back an object equal to a fresh one. Choosing a default that a test also
// writes would hide a failed read.
struct ProbeSettings {
    struct Spawn {
        float delaySeconds = 0.5f;
        int count = 2;
        // Needed by the outer defaulted comparison, which would be deleted if Spawn could not be
        // compared.
        bool operator==(const Spawn&) const = default;
    };
    int lives = 3;
    float speed = 2.5f;
    bool vibrate = true;
    std::string title = "default";
    std::vector<int> levels{1, 2};
    Spawn spawn;
    bool operator==(const ProbeSettings&) const = default;
};

// Reached through the "spawn" field of the outer struct. Faults found here are reported with the
// outer name in front, as in "spawn.count".
void from_json(const nlohmann::json& json, ProbeSettings::Spawn& spawn) {
    engine::ReadField(json, "delaySeconds", spawn.delaySeconds);
    // NonNegative admits zero: a count of 0 is read, while -3 is a fault.
    engine::ReadField(json, "count", spawn.count, engine::NonNegative);
}

void from_json(const nlohmann::json& json, ProbeSettings& settings) {
    engine::ReadField(json, "lives", settings.lives);
    // Positive shuts zero out: 0 and -1 are faults, 1e-3 is read.
    engine::ReadField(json, "speed", settings.speed, engine::Positive);
    engine::ReadField(json, "vibrate", settings.vibrate);
    engine::ReadField(json, "title", settings.title);
    engine::ReadField(json, "levels", settings.levels);
    engine::ReadField(json, "spawn", settings.spawn);
}

// A second type read from the same file, to show the cache keeps types apart.
struct TitleOnly {
    std::string title = "none";
};

void from_json(const nlohmann::json& json, TitleOnly& settings) {
    engine::ReadField(json, "title", settings.title);
}

// A resource root of its own in a fresh temporary folder, with an "outside" folder beside it holding files
// that an escaping path would reach, so a rejection cannot pass for a missing file.
class ResourcesTest : public ::testing::Test {
protected:
    // The cache is emptied as well, because an object loaded earlier under the same relative name
    // would otherwise be returned instead of this test's file.
    void SetUp() override {
        root = base.Path() / "root";
        fs::create_directories(root / "Settings");
        Resources::SetRoot(root);
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::ClearCache();
        // An empty path withdraws the override, so Root falls back to the environment or the
        // built-in folder.
        Resources::SetRoot({});
    }
    // Parents are made first, since ofstream creates no folders. The stream is a temporary that
    // closes at the end of its statement, so the file is complete before the caller loads it.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    engine::testing::TempFolder base;
    // Lies one level below base, so that "../x" names a file the test can really create.
    fs::path root;
};

TEST_F(ResourcesTest, PresentFileReadsGivenFieldsAndKeepsDefaultsForTheRest) {
    // Leaves out fields at both depths: speed, vibrate and levels outside, delaySeconds inside
    // spawn.
    Write(root / "Settings/ProbeSettings.json", R"({"lives": 5, "title": "hello", "spawn": {"count": 9}})");
    LogCapture capture;

    auto* settings = Resources::LoadSettings<ProbeSettings>("Settings/ProbeSettings");

    ASSERT_NE(settings, nullptr);
    ProbeSettings expected;
    expected.lives = 5;
    expected.title = "hello";
    expected.spawn.count = 9;
    EXPECT_EQ(*settings, expected);
    EXPECT_TRUE(capture.Entries().empty());
    // Spelling out the extension reaches the same cached object, since LoadSettings adds ".json"
    // to the name it is given.
    EXPECT_EQ(Resources::Load<ProbeSettings>("Settings/ProbeSettings.json"), settings);
}

TEST_F(ResourcesTest, MissingFileIsNullWithoutALogLine) {
    LogCapture capture;

    EXPECT_EQ(Resources::LoadSettings<ProbeSettings>("Settings/ProbeSettings"), nullptr);
    EXPECT_FALSE(Resources::Exists("Settings/ProbeSettings", ".json"));
    EXPECT_FALSE(Resources::Resolve("Settings", "").has_value());  // a folder is not a resource file
    EXPECT_TRUE(capture.Entries().empty());

    // Not remembered as missing: an asset written later is found.
    Write(root / "Settings/ProbeSettings.json", R"({"lives": 1})");
    auto* settings = Resources::LoadSettings<ProbeSettings>("Settings/ProbeSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->lives, 1);
}

// Nested arrays around a value, depth levels deep.
std::string Nested(int depth, const std::string& inner = "") {
    // Depth 2 with inner "1" gives [[1]]; without an inner value it gives [[]].
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST_F(ResourcesTest, UnusableContentGivesDefaultsAndOneWarningNamingFileAndFault) {
    // The integers are chosen by width: 4294967296 is 2^32, which would wrap to 0 in a 32-bit int,
    // and 10000000000000000000 is above the signed 64-bit maximum but fits an unsigned one. In
    // DeepUnclosed the 257th bracket is the first past the limit of 256, hence column 257.
    struct Case {
        // Doubles as the file's base name, so the cases cannot meet each other's cached object and
        // the warning can be searched for it.
        const char* name;
        std::string content;
        // Positions count from 1. In BadSecondLine, nope starts at column 11 and parts from null
        // at its second letter, which gives column 12.
        const char* fault;  // a fragment the warning must carry
    } cases[] = {
        {"Truncated", R"({"lives": 5,)", "not valid JSON"},
        {"Empty", "", "empty, not JSON"},
        {"Blank", " \n\t", "empty, not JSON"},
        {"NotJson", "lives = 5\n", "not valid JSON at line 1, column 1"},
        {"BadSecondLine", "{\"lives\": 5,\n \"title\": nope}", "not valid JSON at line 2, column 12"},
        {"StringForInt", R"({"lives": "many"})", "\"lives\": expected an integer, found string \"many\""},
        // A valid field before a bad one must not survive: the result is all defaults.
        {"LaterFieldBad", R"({"lives": 9, "title": 5})", "\"title\""},
        {"FloatForInt", R"({"lives": 2.5})", "\"lives\""},
        {"BoolForInt", R"({"lives": true})", "\"lives\""},
        {"NumberForBool", R"({"vibrate": 1})", "\"vibrate\""},
        {"IntOutOfRange", R"({"lives": 4294967296})", "out of range"},
        {"HugeIntegerForInt", R"({"lives": 10000000000000000000})", "\"lives\": integer out of range"},
        {"HugeFloatForInt", R"({"lives": 1e19})", "\"lives\": expected an integer"},
        {"HugeFloatForFloat", R"({"speed": 1e19})", "\"speed\": number out of range"},
        {"NegativeSpeed", R"({"speed": -1})", "\"speed\": must be above 0, found number -1"},
        {"ZeroSpeed", R"({"speed": 0})", "\"speed\": must be above 0"},
        {"NegativeNestedCount", R"({"spawn": {"count": -3}})", "\"spawn.count\": must be at least 0"},
        {"BadArrayElement", R"({"levels": [1, "two"]})", "\"levels\""},
        {"NestedField", R"({"spawn": {"delaySeconds": "soon"}})", "\"spawn.delaySeconds\""},
        {"NotAnObject", R"([1, 2])", "not an object"},
        // Within the depth limit a nested value is reported without printing all of it.
        {"ArrayForInt", "{\"lives\": " + Nested(200, "1") + "}",
         "\"lives\": expected an integer, found array"},
        {"DeepInNumberField", "{\"lives\": " + Nested(100000, "1") + "}", "nested deeper than 256 levels"},
        {"DeepInStringField", "{\"title\": " + Nested(100000) + "}", "nested deeper than 256 levels"},
        {"DeepUnclosed", std::string(100000, '['), "nested deeper than 256 levels at line 1, column 257"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("Settings/") + c.name;
        Write(root / (path + ".json"), c.content);
        LogCapture capture;

        auto* settings = Resources::LoadSettings<ProbeSettings>(path);
        // Defaults made for a faulty file are cached like a good result; parsing again would warn
        // again.
        auto* again = Resources::LoadSettings<ProbeSettings>(path);

        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(*settings, ProbeSettings{});
        EXPECT_EQ(again, settings);
        // Fatal on a wrong count, because the lines below index the first entry.
        ASSERT_EQ(capture.Entries().size(), 1u) << "one line, and none again on the cached load";
        EXPECT_EQ(capture.Count(LogLevel::Warning, std::string(c.name) + ".json"), 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, c.fault), 1) << capture.Entries()[0].message;
        EXPECT_LT(capture.Entries()[0].message.size(), 300u) << "an excerpt, not the file";
    }
}

TEST_F(ResourcesTest, ValuesInRangeAndBracketsInsideStringsAreRead) {
    // The title holds 1000 brackets, an escaped quote and a brace. Counting brackets inside
    // strings would pass the depth limit of 256, and taking the escaped quote for the string's end
    // would misread the brace after it.
    Write(root / "Settings/Probe.json",
          "{\"speed\": 1e-3, \"spawn\": {\"count\": 0}, \"title\": \"" + std::string(1000, '[') + "\\\"{\"}");
    LogCapture capture;

    auto* settings = Resources::LoadSettings<ProbeSettings>("Settings/Probe");

    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->speed, 1e-3f);
    EXPECT_EQ(settings->spawn.count, 0) << "zero is not negative";
    EXPECT_EQ(settings->title, std::string(1000, '[') + "\"{");
    EXPECT_TRUE(capture.Entries().empty());
}

// Settings holding secrets: a warning names the file, the field and the fault, and quotes nothing.
struct SecretProbe {
    // A compile-time mark on the type. ProbeSettings gets "expected an integer, found string" with
    // the value; for this type the warning must stop short of the value.
    static constexpr bool confidentialSettings = true;
    std::string pass = "default";
    int rounds = 1;
};

void from_json(const nlohmann::json& json, SecretProbe& settings) {
    engine::ReadField(json, "pass", settings.pass);
    engine::ReadField(json, "rounds", settings.rounds, engine::Positive);
}

TEST_F(ResourcesTest, ConfidentialSettingsWarningsQuoteNoValue) {
    // The secret sits in a different place each time: in a cut-off string, as a bare word, and in
    // a valid field before a bad one. In Unquoted the bare word starts at column 10, where parsing
    // stops.
    struct Case {
        const char* name;
        const char* content;
        const char* fault;
    } cases[] = {
        {"Truncated", R"({"pass": "Secret7Word)", "not valid JSON"},
        {"Unquoted", R"({"pass": Secret7Word})", "not valid JSON at line 1, column 10"},
        {"WrongType", R"({"pass": "Secret7Word", "rounds": "Secret7Word"})",
         "\"rounds\": expected an integer"},
        {"OutOfRange", R"({"pass": "Secret7Word", "rounds": -777})", "\"rounds\": must be above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("Settings/Secret") + c.name;
        Write(root / (path + ".json"), c.content);
        LogCapture capture;

        auto* settings = Resources::LoadSettings<SecretProbe>(path);

        ASSERT_NE(settings, nullptr);
        // In the last two cases pass itself was valid, yet it returns to its default because a
        // fault discards the whole object.
        EXPECT_EQ(settings->pass, "default");
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Count(LogLevel::Warning, c.fault), 1) << capture.Entries()[0].message;
        // Searches for "Secret7" rather than "Secret", since the file names begin with Secret and
        // the warning may name the file.
        EXPECT_EQ(capture.Count("Secret7"), 0) << capture.Entries()[0].message;
        EXPECT_EQ(capture.Count("777"), 0) << capture.Entries()[0].message;
    }
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRejectedWithOneWarning) {
    // Targets that exist, so a confinement miss would show up as a found file.
    Write(base / "x.json", "{}");
    Write(base / "b.json", "{}");
    // A backslash is an ordinary file-name character on this platform, so this is one file
    // directly in the root.
    Write(root / "a\\b.json", "{}");
    // Creates the folder a, so that "a/../../b" can be walked by the file system and would reach
    // b.json in base.
    Write(root / "a/placeholder", "");
    struct Case {
        // A std::string, because one path contains a NUL. Its explicit length of 12 keeps the
        // "\0y" that a plain literal would lose.
        std::string path;
        std::string extension;
    } cases[] = {
        {"../x", ".json"},
        {"/etc/passwd", ""},
        {"a/../../b", ".json"},
        {"a/..", ""},
        {"a\\b", ".json"},
        {"", ".json"},
        {std::string("Settings/x\0y", 12), ".json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        LogCapture capture;

        EXPECT_FALSE(Resources::Resolve(c.path, c.extension).has_value());
        EXPECT_EQ(capture.Count(LogLevel::Warning, "rejected resource path"), 1);
        EXPECT_FALSE(Resources::Exists(c.path, c.extension));
        EXPECT_EQ(Resources::LoadSettings<ProbeSettings>(c.path), nullptr);
        // One warning each from Resolve, Exists and LoadSettings: a rejection is reported again on
        // later calls.
        EXPECT_EQ(capture.Entries().size(), 3u);
    }
    LogCapture capture;
    // The extension is checked too: "x" alone would be acceptable, but the NUL behind it is not.
    EXPECT_FALSE(Resources::Resolve("x", std::string("\0", 1)).has_value());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "rejected resource path"), 1);
}

TEST_F(ResourcesTest, PathsInsideTheRootResolveToTheFile) {
    Write(root / "Settings/Probe.json", "{}");
    Write(root / "Audios/Spring1.tone", "");
    LogCapture capture;

    EXPECT_EQ(Resources::Resolve("Settings/Probe", ".json"), root / "Settings/Probe.json");
    // A leading "./" and a doubled slash are normalised away, so different spellings give one
    // path.
    EXPECT_EQ(Resources::Resolve("./Settings//Probe", ".json"), root / "Settings/Probe.json");
    EXPECT_TRUE(Resources::Exists("Audios/Spring1", ".tone"));
    EXPECT_TRUE(Resources::Exists("Settings/Probe.json", ""));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ResourcesTest, CacheKeepsOneObjectPerTypeAndFile) {
    Write(root / "Settings/Probe.json", R"({"title": "first"})");

    auto* probe = Resources::LoadSettings<ProbeSettings>("Settings/Probe");
    ASSERT_NE(probe, nullptr);
    probe->lives = 42;  // callers share the one object
    EXPECT_EQ(Resources::LoadSettings<ProbeSettings>("Settings//Probe"), probe);
    // The file has no lives field and the default is 3, so 42 can come only from the shared
    // object.
    EXPECT_EQ(Resources::LoadSettings<ProbeSettings>("Settings/Probe")->lives, 42);

    auto* title = Resources::LoadSettings<TitleOnly>("Settings/Probe");
    ASSERT_NE(title, nullptr);
    // Cast to void* because pointers to unrelated types cannot be compared directly.
    EXPECT_NE(static_cast<void*>(title), static_cast<void*>(probe));
    EXPECT_EQ(title->title, "first");

    // The file is read once; after ClearCache it is read again.
    Write(root / "Settings/Probe.json", R"({"title": "second"})");
    EXPECT_EQ(Resources::LoadSettings<ProbeSettings>("Settings/Probe")->title, "first");
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadSettings<ProbeSettings>("Settings/Probe")->title, "second");
}

TEST_F(ResourcesTest, RootComesFromSetRootThenEnvironmentThenBuild) {
    EXPECT_EQ(Resources::Root(), root);

    Resources::SetRoot({});
    const char* previous = std::getenv("SPRINGLINE_RESOURCES");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    setenv("SPRINGLINE_RESOURCES", base.Path().c_str(), 1);
    // The variable is read at the time of the call, so a change made after start-up counts.
    EXPECT_EQ(Resources::Root(), base.Path());
    unsetenv("SPRINGLINE_RESOURCES");
    EXPECT_EQ(Resources::Root(), fs::path(SPRINGLINE_RESOURCE_DIR));
    // Reached even if a check above fails, since EXPECT does not leave the test. A variable that
    // was unset stays unset.
    if (previous) setenv("SPRINGLINE_RESOURCES", saved.c_str(), 1);
}

}  // namespace
