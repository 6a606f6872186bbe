/*
 * Checks how a settings type gets its one shared object: from a JSON asset in the Settings folder
 * when there is one, otherwise from the class defaults, with Init run before the object is handed
 * out. Two small settings types count their Init calls in static fields, so a test has to start
 * from cleared counters and a cleared cache. The fixture points the resource root at a temporary
 * folder and takes it back afterwards. The last test covers the creators, which build separate
 * objects and leave them uninitialised.
 */
#include "framework/SettingsObject.h"

#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/EditorUtil.h"
#include "framework/SettingsAssetCreator.h"
#include "support/TempFolder.h"

using namespace VirovIvevez;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

namespace {

class CountingSettings : public SettingsObject<CountingSettings> {
public:
    static constexpr std::string_view typeName = "CountingSettings";
    static inline int initCalls = 0;
    static inline int setUps = 0;
    int lives = 3;

    void Init() override {
        // Counted before the check, so calls that return early are seen too: Instance followed by
        // an explicit Init gives initCalls 2 but setUps 1.
        ++initCalls;
        if (IsInitialized()) return;
        ++setUps;
        SetIsInitialized(true);
    }
    // nlohmann finds this friend by argument-dependent lookup, so the conversion works without the
    // base template knowing the type's fields.
    friend void from_json(const nlohmann::json& json, CountingSettings& settings) {
        engine::ReadField(json, "lives", settings.lives);
    }
};

class SettingsObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(resources / "Settings");
        Resources::SetRoot(resources.Path());
        Resources::ClearCache();
        // The shared instance is static and outlives a test. Left in place, it would be returned
        // again and initCalls would stay 0 where a test expects 1.
        CountingSettings::ResetForTests();
        CountingSettings::initCalls = 0;
        CountingSettings::setUps = 0;
    }
    // Runs before the fixture's members are destroyed, so the root no longer points at the
    // temporary folder when that folder goes.
    void TearDown() override {
        CountingSettings::ResetForTests();
        Resources::ClearCache();
        Resources::SetRoot({});
    }
    // The file stem has to equal typeName, since that is the name the asset is looked up by.
    void WriteAsset(const std::string& json) {
        engine::testing::WriteFile(resources / "Settings" / "CountingSettings.json", json);
    }
    engine::testing::TempFolder resources;
};

TEST_F(SettingsObjectTest, MissingAssetGivesClassDefaultsInitialisedOnce) {
    LogCapture capture;
    EXPECT_FALSE(CountingSettings::Exists());
    auto& first = CountingSettings::Instance();
    auto& second = CountingSettings::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.lives, 3);
    EXPECT_EQ(first.name(), "CountingSettings");
    EXPECT_TRUE(first.IsInitialized());
    EXPECT_EQ(CountingSettings::initCalls, 1) << "the second access runs nothing";
    EXPECT_TRUE(capture.Entries().empty()) << "a missing asset is not an error";
}

TEST_F(SettingsObjectTest, AssetIsReadFromSettingsFolderByTypeName) {
    WriteAsset(R"({"lives": 5})");
    EXPECT_TRUE(CountingSettings::Exists());
    EXPECT_EQ(CountingSettings::initCalls, 0) << "Exists resolves and initialises nothing";
    auto& settings = CountingSettings::Instance();
    EXPECT_EQ(settings.lives, 5);
    EXPECT_EQ(settings.name(), "CountingSettings");
    CountingSettings::Instance();
    EXPECT_EQ(CountingSettings::initCalls, 1);
}

TEST_F(SettingsObjectTest, ExplicitInitAfterInstanceSetsUpOnce) {
    // As the start-up hook does: Instance already ran Init, the explicit call returns at once.
    CountingSettings::Instance().Init();
    EXPECT_EQ(CountingSettings::initCalls, 2);
    EXPECT_EQ(CountingSettings::setUps, 1);
}

// Fails its first set-up (a store that is locked, say), then succeeds; reaches its own Instance inside Init.
class FlakySettings : public SettingsObject<FlakySettings> {
public:
    static constexpr std::string_view typeName = "FlakySettings";
    static inline int failuresLeft = 0;
    static inline int initCalls = 0;
    static inline FlakySettings* seenInside = nullptr;

    void Init() override {
        ++initCalls;
        if (IsInitialized()) return;
        // Reached while this object is still uninitialised: Instance has to hand back the object
        // under set-up, because starting another Init from here would recurse without end.
        seenInside = &Instance();
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("the store is locked");
        }
        SetIsInitialized(true);
    }
    friend void from_json(const nlohmann::json&, FlakySettings&) {}
};

TEST_F(SettingsObjectTest, InitThatThrowsCachesNothingAndTheNextAccessRetries) {
    for (bool fromAsset : {false, true}) {
        SCOPED_TRACE(fromAsset ? "from an asset" : "from class defaults");
        // Instance and resource cache are both dropped, so the pass with an asset reuses nothing
        // from the pass with class defaults.
        FlakySettings::ResetForTests();
        Resources::ClearCache();
        if (fromAsset) engine::testing::WriteFile(resources / "Settings" / "FlakySettings.json", "{}");
        // Attempts one and two throw and bring this to 0, the third succeeds: three Init calls and
        // two error entries by the end of the pass.
        FlakySettings::failuresLeft = 2;
        FlakySettings::initCalls = 0;
        LogCapture capture;

        EXPECT_THROW(FlakySettings::Instance(), std::runtime_error);
        EXPECT_EQ(capture.Count(LogLevel::Error, "FlakySettings: Init failed"), 1);
        // The exception's text stands in the same entry as "Init failed", which is why two failed
        // attempts leave two errors in all.
        EXPECT_EQ(capture.Count(LogLevel::Error, "the store is locked"), 1);
        EXPECT_THROW(FlakySettings::Instance(), std::runtime_error) << "tried again, not cached";
        EXPECT_EQ(capture.Count(LogLevel::Error, "FlakySettings: Init failed"), 2) << "one line per attempt";

        auto& settings = FlakySettings::Instance();
        EXPECT_TRUE(settings.IsInitialized());
        EXPECT_EQ(FlakySettings::seenInside, &settings)
            << "Init reaching Instance gets the object it sets up";
        EXPECT_EQ(&FlakySettings::Instance(), &settings);
        EXPECT_EQ(FlakySettings::initCalls, 3) << "cached once Init succeeded: no further Init";
        EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    }
    // The fixture resets CountingSettings only, so this type's static instance has to be dropped
    // here.
    FlakySettings::ResetForTests();
}

TEST_F(SettingsObjectTest, AssetCreatorNamesObjectAndAnnouncesAsset) {
    LogCapture capture;
    auto created = SettingsAssetCreator::CreateAsset<CountingSettings>("Assets/Resources/Settings");
    EXPECT_EQ(created->name(), "CountingSettings");
    EXPECT_EQ(created->lives, 3);
    EXPECT_FALSE(created->IsInitialized());
    EXPECT_EQ(capture.Count(LogLevel::Info, "Creating CountingSettings asset at Assets/Resources/Settings."),
              1);

    // The editor's menu command makes it the same way, and hands it back.
    auto fromEditor = EditorUtil::CreateSettingsAsset<CountingSettings>("Assets/Settings");
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(fromEditor, nullptr);
    EXPECT_NE(fromEditor.get(), created.get());
    EXPECT_EQ(fromEditor->name(), "CountingSettings");
    EXPECT_EQ(fromEditor->lives, 3);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Creating CountingSettings asset at Assets/Settings."), 1);
    EXPECT_EQ(CountingSettings::initCalls, 0) << "neither initialises what it makes";
}

}  // namespace
