// The game's own settings assets, damaged in a copy of the resource folder: each one reads as its defaults
// with one warning naming the file and the field, and the game goes on.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySkinShopSettings.h"
#include "game/scene/FollowerPoolBuilder.h"
#include "game/scene/GameSceneSettings.h"
#include "game/world/CameraSettings.h"
#include "game/world/GameManager.h"
#include "game/world/LineSettings.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerSettings.h"
#include "game/world/StageGenerateSettings.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

// Each test damages files in its own copy of the resource folder, never in the real one. The
// members are destroyed in reverse order, so the world goes before the folders it reads from.
class DamagedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy must be made while Root() still names the source folder. The cache is cleared
        // after the switch, or an asset loaded earlier would be served instead of the copy's.
        fs::copy(Resources::Root(), resources.Path(), fs::copy_options::recursive);
        Resources::SetRoot(resources.Path());
        Resources::ClearCache();
        ASSERT_FALSE(engine::Preferences::Open(data / "preferences.db"));
    }
    void TearDown() override {}
    // Takes the asset path without its extension, as the loaders do, and replaces the whole file.
    void Damage(const std::string& asset, const std::string& content) {
        engine::testing::WriteFile(resources / (asset + ".json"), content);
    }

    engine::testing::TempFolder resources, data;
    engine::testing::World world;
};

TEST_F(DamagedSettingsTest, ADamagedSkinGroupLeavesTheShopEmptyAndTheGameRunning) {
    // WrongType holds a usable skin list, yet 0 skins are expected: one bad field drops the whole
    // asset. DeepList opens 100000 brackets, which would exhaust the stack of a parser that
    // recursed without a limit.
    struct Case {
        const char* name;
        std::string content;
        int skins;  // in the group afterwards
    } cases[] = {
        {"Empty", "", 0},
        {"NotJson", "GroupID: Character", 0},
        {"WrongType", R"({"GroupID": 5, "SkinList": ["Default"]})", 0},
        {"DeepList", R"({"GroupID": "Character", "SkinList": )" + std::string(100000, '['), 0},
        // Valid, but the pages' skins are in no group: they have no saved flags to read.
        {"OnlyDefault", R"({"GroupID": "Character", "SkinList": ["Default"]})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resources::ClearCache();
        Damage("Settings/Skins/Character", c.content);
        // Enough for every page to want to unlock its skins.
        TovariUtilities::MyPrefs::SaveInt("CoinNum", 100000);
        GameManager::Instance().CurrentLevel = 100;
        // Starts after the damage and before anything is loaded, so the counts below belong to
        // this case alone.
        LogCapture capture;

        RegisterSkinTemplates();
        auto& manager = BuildSkinManager();
        manager.CheckUnlockedSkin();  // what the title screen does at every start

        // The group itself is still there when its file is unusable; it is just empty, so code
        // that looks it up finds an object.
        ASSERT_EQ(manager.skinGroups.size(), 1u);
        EXPECT_EQ(manager.skinGroups[0]->TotalSkinCount(), c.skins);
        // Only the coin page's free default can still be listed.
        EXPECT_EQ(manager.shopSettings[0]->SkinList().size(), c.skins);
        EXPECT_TRUE(manager.shopSettings[1]->SkinList().empty());
        // Despite the coins and the level, a skin that belongs to no group must not be announced
        // as unlocked.
        EXPECT_TRUE(manager.NewUnlockedSkinList.empty());
        if (c.skins == 0) {
            EXPECT_FALSE(manager.ContainsNew());
            EXPECT_EQ(capture.Count(LogLevel::Warning, "Character.json is unusable"), 1);
        }
        // Each shop page gives one warning that names all its skins without a group, not one per
        // skin. When the group does list Default, that name drops out of the coin page's message.
        EXPECT_EQ(
            capture.Count(LogLevel::Warning, c.skins == 0 ? "no skin group lists Default, Mint, Sky, Grape"
                                                          : "no skin group lists Mint, Sky, Grape"),
            1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "no skin group lists Berry, Lemon, Ocean"), 1);

        // Built after the skin manager, since the hero asks for its skin on its first frame and
        // must stay active even if there is none to wear.
        auto& hero = BuildPlayer(world.host(), PlayerSettings{});
        world.Step(3);  // the hero dresses (or not) on its first frame
        EXPECT_EQ(hero.gameObject().activeSelf(), true);
        // Hero and manager both go before the next case, which builds its own pair from a
        // differently damaged file.
        engine::Destroy(hero.gameObject());
        engine::Destroy(manager.gameObject());
        world.Step();
    }
}

// The reference must outlive the call, so the fallback is a static, one per settings type. A null
// result is recorded as a failure and the defaults are returned, so callers can read a field
// without a check. ASSERT_NE cannot be used here because it needs a function returning void.
template <typename T>
const T& Load(const char* path) {
    const T* settings = Resources::LoadSettings<T>(path);
    EXPECT_NE(settings, nullptr);
    static const T defaults{};
    return settings ? *settings : defaults;
}

// Numbers the game would divide by, size bodies or move with: out of range reads as the defaults.
TEST_F(DamagedSettingsTest, OutOfRangeNumbersGiveTheDefaults) {
    // Where a row has two fields, the check reads the valid one: maxPower 5 must not survive
    // beside a lineWidth of -0.6, which shows that the whole asset falls back and not just the bad
    // field. The rows with one field check that field. Values can be out of range at the top too,
    // as with the radius of 1e19.
    struct Case {
        const char* asset;
        std::string content;
        const char* field;
        bool (*keptDefaults)();
    } cases[] = {
        {LineSettings::Path, R"({"maxPower": 5, "lineWidth": -0.6})", "\"lineWidth\"",
         [] { return Load<LineSettings>(LineSettings::Path).maxPower == LineSettings{}.maxPower; }},
        {PlayerSettings::Path, R"({"jumpPower": 12, "mass": 0})", "\"mass\"",
         [] { return Load<PlayerSettings>(PlayerSettings::Path).jumpPower == PlayerSettings{}.jumpPower; }},
        {PlayerSettings::Path, R"({"colliderRadius": 1e19})", "\"colliderRadius\"",
         [] {
             return Load<PlayerSettings>(PlayerSettings::Path).colliderRadius ==
                    PlayerSettings{}.colliderRadius;
         }},
        {CameraSettings::Path, R"({"orthographicSize": 0})", "\"orthographicSize\"",
         [] {
             return Load<CameraSettings>(CameraSettings::Path).orthographicSize ==
                    CameraSettings{}.orthographicSize;
         }},
        {GameSceneSettings::Path, R"({"sideWallThickness": -4})", "\"sideWallThickness\"",
         [] {
             return Load<GameSceneSettings>(GameSceneSettings::Path).sideWallThickness ==
                    GameSceneSettings{}.sideWallThickness;
         }},
        {StageGeneratorSettings::Path, R"({"relief": 0})", "\"relief\"",
         [] {
             return Load<StageGeneratorSettings>(StageGeneratorSettings::Path).relief ==
                    StageGeneratorSettings{}.relief;
         }},
        {StageGeneratorSettings::Path, R"({"stageGenerateSettings": [{"minStageLength": -2}]})",
         "\"stageGenerateSettings.minStageLength\"",
         [] {
             // Entry 0 must exist after the fallback, so this relies on the default settings
             // having at least one entry. The warning names a nested field by its dotted path.
             return Load<StageGeneratorSettings>(StageGeneratorSettings::Path)
                        .stageGenerateSettings[0]
                        .minStageLength == StageGenerateSettings{}.minStageLength;
         }},
        {FollowerPoolSettings::Path, R"({"speed": 0})", "\"speed\"",
         [] {
             return Load<FollowerPoolSettings>(FollowerPoolSettings::Path).speed ==
                    FollowerPoolSettings{}.speed;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // Some assets appear in two rows. Without this the second row would get the cached result
        // of the first, and its load would log nothing.
        Resources::ClearCache();
        Damage(c.asset, c.content);
        LogCapture capture;

        // The asset is loaded inside this call, so it has to come after the capture has started.
        EXPECT_TRUE(c.keptDefaults());

        // The asset paths have no extension, so a path such as Settings/Skins/Character would give
        // Character.json, the name the warning uses.
        const std::string file = fs::path(c.asset).filename().string() + ".json";
        // Exactly one message of any level is allowed. It is an assertion because the lines below
        // read entry 0 and must not run on an empty list. Files damaged by earlier rows stay
        // damaged, but each row loads only its own asset, so they add nothing here.
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Count(LogLevel::Warning, file), 1) << capture.Entries()[0].message;
        // The field is matched with its quotes, so a longer name that merely contains it does not
        // count.
        EXPECT_EQ(capture.Count(LogLevel::Warning, c.field), 1) << capture.Entries()[0].message;
    }
}

}  // namespace
