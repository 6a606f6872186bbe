/*
 * Checks the asset store, the saved user counters and coins, vibration and the config switches.
 * The asset tests share the MyAssetStore singleton and tell cached results from fresh loads by
 * comparing pointers and entry counts. The user data tests open the preferences and the data
 * folder inside a temporary folder, write the saved values they need, and then create the object
 * that reads them. Effects are checked on both sides: in the object itself and in the preferences,
 * the captured log or the recorded haptic calls.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/VibrationManager.h"
#include "game/flow/CoinPresenter.h"
#include "platform/haptics/Haptics.h"
#include "services/user/InGameItemLogger.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/GameConfig.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/MyCoin.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/MyVibrationManager.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using namespace TovariUtilities;

namespace {

// ---- asset store ----

// The host's end empties the store and takes the test's templates and resource folder with it.
class AssetStoreTest : public ::testing::Test {
protected:
    // The builder is empty because these tests compare a template's pointer and path and do not
    // build an object from it.
    static void RegisterTemplate(const std::string& path) {
        engine::Templates::Register(path, [](engine::SceneObject&) {});
    }
    engine::testing::World world;
};

TEST_F(AssetStoreTest, SecondCallServesTheCachedAssetWhateverTheFolder) {
    auto& store = MyAssetStore::Instance();
    RegisterTemplate("Particles/StoreSpark");
    RegisterTemplate("Dialogs/StoreSpark");  // same name in another folder: never reached
    const auto* first = store.GetAsset<const engine::Template*>("StoreSpark", AssetFolder::Particles);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, "Particles/StoreSpark");
    // The folder matters only for the first load. The name is already held, so the Particles
    // template comes back although Dialogs is asked for.
    EXPECT_EQ(store.GetAsset<const engine::Template*>("StoreSpark", AssetFolder::Dialogs), first);
    EXPECT_EQ(store.Count(), 1);
    auto* entry = store.FindAsset<const engine::Template*>("StoreSpark");
    ASSERT_NE(entry, nullptr);
    // The entry keeps the folder with its trailing slash apart from the name; joined, they give
    // the template's full path.
    EXPECT_EQ(entry->Path(), "Particles/");
    EXPECT_EQ(entry->Name(), "StoreSpark");
    EXPECT_EQ(store.FindAsset<const engine::Template*>("Elsewhere"), nullptr);
}

TEST_F(AssetStoreTest, EachKindLoadsFromItsFolder) {
    auto& store = MyAssetStore::Instance();
    // Loaded ahead of the SetRoot call below, which points the resources at a folder without this
    // clip.
    auto* clip = store.GetAsset<engine::AudioClip*>("Spring1", AssetFolder::Audios);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, engine::AudioClip::Load("Audios/Spring1"));
    EXPECT_EQ(store.GetAsset<engine::AudioClip*>("Spring1", AssetFolder::Audios), clip);

    engine::testing::TempFolder root;
    // SkinThumbnails stands for a nested folder, so the whole chain of directories has to exist
    // before the file is written.
    std::filesystem::create_directories(root / "Sprites/Skins/Thumbnails");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the store reads it.
    std::ofstream(root / "Sprites/Skins/Thumbnails/StoreThumb.json")
        << R"({"shape": {"kind": "circle", "width": 8, "height": 8}})";
    engine::Resources::SetRoot(root.Path());
    auto thumb = store.GetAsset<std::shared_ptr<engine::Sprite>>("StoreThumb", AssetFolder::SkinThumbnails);
    ASSERT_NE(thumb, nullptr);
    // Matches the width written to the file above, so the sprite was really built from it.
    EXPECT_EQ(thumb->width(), 8);
    EXPECT_EQ(store.GetAsset<std::shared_ptr<engine::Sprite>>("StoreThumb", AssetFolder::SkinThumbnails),
              thumb);
}

TEST_F(AssetStoreTest, MissIsLoggedEveryTimeAndNeverCached) {
    auto& store = MyAssetStore::Instance();
    LogCapture capture;
    // The text names the asset and its folder but not the kind of asset, so all three kinds log
    // the same line and their counts add up.
    const std::string message = "can't loaded StoreLater because not found file in SpriteAnimations/";
    // Each function returns true when the store gave back null.
    struct Case {
        const char* what;
        std::function<bool()> missed;
    } cases[] = {
        {"template",
         [&] {
             return !store.GetAsset<const engine::Template*>("StoreLater", AssetFolder::SpriteAnimations);
         }},
        {"clip",
         [&] { return !store.GetAsset<engine::AudioClip*>("StoreLater", AssetFolder::SpriteAnimations); }},
        {"sprite",
         [&] {
             return !store.GetAsset<std::shared_ptr<engine::Sprite>>("StoreLater",
                                                                     AssetFolder::SpriteAnimations);
         }},
    };
    int expected = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(c.missed()) << c.what;
        // The count must be 1, 2 and then 3: one new line for each miss, with no earlier miss
        // remembered.
        EXPECT_EQ(capture.Count(LogLevel::Error, message), ++expected) << c.what;
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 0) << "only the store's own line";
    // No entry is left behind by a miss. An entry holding null would keep the call below from
    // finding the new template.
    EXPECT_EQ(store.Count(), 0);

    // The next call looks again and finds what has appeared since.
    RegisterTemplate("SpriteAnimations/StoreLater");
    EXPECT_NE(store.GetAsset<const engine::Template*>("StoreLater", AssetFolder::SpriteAnimations), nullptr);
    // Still three, because a successful load adds no error line.
    EXPECT_EQ(capture.Count(LogLevel::Error, message), expected);
}

TEST_F(AssetStoreTest, UnloadKeepsTheEntry) {
    auto& store = MyAssetStore::Instance();
    RegisterTemplate("Particles/StoreGone");
    // Fills the cache, so that FindAsset on the next line has an entry to return.
    store.GetAsset<const engine::Template*>("StoreGone", AssetFolder::Particles);
    store.FindAsset<const engine::Template*>("StoreGone")->Unload();
    EXPECT_EQ(store.Count(), 1);
    // The template is still registered, yet null comes back: the emptied entry answers for the
    // name and no new load takes place.
    EXPECT_EQ(store.GetAsset<const engine::Template*>("StoreGone", AssetFolder::Particles), nullptr);
}

// ---- user data, vibration, config ----

class UserDataTest : public ::testing::Test {
protected:
    // Both Open calls give a result that is false on success. A failed ASSERT here keeps the test
    // body from running without its stores.
    void SetUp() override {
        ASSERT_FALSE(Preferences::Open(folder / "preferences.db"));
        ASSERT_FALSE(engine::DataFolder::Open(folder.Path()));
        // Set up before a manager is created; the coin test below looks for the logger's line in
        // the capture.
        InGameItemLogger::UseInToolkit();
    }
    MyUserDataManager& MakeManager() {
        auto& object = engine::CreateObject("UserData");
        object.SetTag("GameController");
        return object.AddComponent<MyUserDataManager>();
    }
    // Declared ahead of the world and so destroyed after it. The host shuts down while the folder
    // still exists.
    engine::testing::TempFolder folder;
    engine::testing::World world;
};

TEST_F(UserDataTest, CountersReadTheStoreFromCreation) {
    // The saved values have to be written before MakeManager, because the counters take them over
    // when the manager is created.
    Preferences::SetInt("CoinNum", 10);
    Preferences::SetInt("DeadCount", 3);
    // Read in the same frame it was made, before its first frame (this once found no counter).
    auto& manager = MakeManager();
    EXPECT_EQ(manager.CurrentCoinNum(), 10);
    EXPECT_EQ(manager.DeadCount(), 3);
    EXPECT_EQ(manager.Coin().Count(), 10);
    manager.OnDead();
    // The new count is saved within OnDead itself; no frame has been stepped yet.
    EXPECT_EQ(Preferences::GetInt("DeadCount", 0), 4);
    // The manager's first frame must leave the count alone: it stays at 4 and does not go back to
    // the 3 it was created with.
    world.Step();
    EXPECT_EQ(manager.DeadCount(), 4);
}

TEST_F(UserDataTest, EarnCoinUpdatesItemLoggerAndStoreInOrder) {
    Preferences::SetInt("CoinNum", 10);
    auto& manager = MakeManager();
    std::vector<int> changes;
    // The inner check runs while the change is being announced. It fails if the listeners hear of
    // the 15 before the coin item has gone from 10 to 15.
    manager.CoinNumParameter().OnValueChanged.AddListener([&](int value) {
        changes.push_back(value);
        EXPECT_EQ(manager.Coin().Count(), 15) << "the coin item is credited first";
    });
    LogCapture capture;
    manager.EarnCoin(5);
    // A single entry also means that one EarnCoin announces one change.
    EXPECT_EQ(changes, std::vector<int>{15});
    EXPECT_EQ(Preferences::GetInt("CoinNum", 0), 15);
    EXPECT_EQ(manager.CurrentCoinNum(), 15);
    // The logged quantity is the amount earned, not the new total of 15.
    EXPECT_EQ(capture.Count("AnalyticsEvent:virtualcoin_get, virtualcoin_id=default, quantity=5"), 1);
}

TEST_F(UserDataTest, CoinCountStopsAtTheIntMaximumInsteadOfWrapping) {
    // Seven below the maximum of 2147483647. Earning 5 still fits and gives 2147483645; another
    // 100 would pass the maximum, so the count stops there.
    Preferences::SetInt("CoinNum", 2'147'483'640);
    auto& manager = MakeManager();
    manager.EarnCoin(5);
    manager.EarnCoin(100);
    EXPECT_EQ(manager.CurrentCoinNum(), 2'147'483'647);
    EXPECT_EQ(Preferences::GetInt("CoinNum", 0), 2'147'483'647) << "the saved count is not negative";
    EXPECT_EQ(manager.Coin().Count(), 2'147'483'647);
}

TEST_F(UserDataTest, PresentCoinCreditsThroughThePresenter) {
    auto& manager = MakeManager();
    auto& presenter = engine::CreateObject("Coins").AddComponent<CoinPresenter>();
    manager.coinPresenter = &presenter;
    manager.PresentCoin(3);
    // Nothing was saved before, so the count starts at 0. The credit is saved within the call,
    // without waiting for a frame.
    EXPECT_EQ(Preferences::GetInt("CoinNum", 0), 3);

    // Without a presenter the coins still count, with a warning.
    manager.coinPresenter = nullptr;
    LogCapture capture;
    manager.PresentCoin(2);
    // The 3 coins from the presenter plus these 2.
    EXPECT_EQ(manager.CurrentCoinNum(), 5);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "no coin presenter"), 1);
}

TEST_F(UserDataTest, HumanNumberShowsOnlyAboveZero) {
    auto& manager = MakeManager();
    auto& parent = engine::CreateUiObject("HumanNum");
    auto& textObject = engine::CreateUiObject("Text", &parent.transform());
    auto& text = textObject.AddComponent<engine::Text>();
    // Both pointers are set before the first Init, since it writes the text and switches the
    // parent on or off.
    manager.humanNumTextParent = &parent;
    manager.currentHumanNumText = &textObject.AddComponent<CanvasTextBasic>();
    // The steps build on each other and must run in this order: 0, then 1, 5 and 0. Init(2) sets
    // the number instead of adding to it, and 2 - 3 gives -1, which is written as it is but
    // hidden.
    struct Step {
        std::function<void()> act;
        const char* shown;
        bool active;
    } steps[] = {
        {[&] { manager.Init(0); }, "0", false},
        {[&] { manager.AddCurrentHumanNum(1); }, "1", true},
        {[&] { manager.AddCurrentHumanNum(4); }, "5", true},
        {[&] { manager.AddCurrentHumanNum(-5); }, "0", false},
        {[&] { manager.Init(2); }, "2", true},
        {[&] { manager.AddCurrentHumanNum(-3); }, "-1", false},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(text.text(), s.shown);
        // The parent is what gets switched; the text is kept up to date even while hidden.
        EXPECT_EQ(parent.activeSelf(), s.active) << s.shown;
    }
}

TEST_F(UserDataTest, CoinSpendOnlyAnswers) {
    MyCoin coin(5);
    // 5 coins do not cover 10. After earning 10 more, 15 do, and the count is still 15 afterwards
    // because Spend subtracts nothing.
    EXPECT_FALSE(coin.Spend(10));
    coin.Earn(10);
    EXPECT_TRUE(coin.Spend(10));
    EXPECT_EQ(coin.Count(), 15);
    EXPECT_EQ(coin.ID(), "Coin");
    EXPECT_EQ(coin.Type(), ItemType::VirtualCoin);
}

TEST_F(UserDataTest, VibrationTypesMapByNumber) {
    using Framework = VirovIvevez::VibrationType;
    // Toolkit values are plain ints, cast at the call, so the table can hold 9 and -1 as well.
    // Both come out as SelectionChange, like 0.
    struct Case {
        int toolkit;
        Framework framework;
    } cases[] = {{0, Framework::SelectionChange}, {1, Framework::ImpactLight},
                 {3, Framework::ImpactHeavy},     {6, Framework::NotificationFailure},
                 {7, Framework::EngineVibrate},   {9, Framework::SelectionChange},
                 {-1, Framework::SelectionChange}};
    for (const auto& c : cases) {
        EXPECT_EQ(MyVibrationManager::ToVelmoraVivrationType(static_cast<VibrationType>(c.toolkit)),
                  c.framework)
            << c.toolkit;
    }
}

TEST_F(UserDataTest, VibrationSwitchIsSavedAndSharedWithTheFramework) {
    // Saved ahead of the construction below, which reads the switch and passes it on to the
    // framework's shared manager.
    Preferences::SetInt("VibrationEnable", 0);
    MyVibrationManager vibration;
    EXPECT_FALSE(vibration.Enable());
    EXPECT_FALSE(VirovIvevez::VibrationManager::Instance().Enable()) << "handed over at construction";
    vibration.Vibrate(VibrationType::ImpactMedium);
    EXPECT_TRUE(platform::haptics::Device::Calls().empty()) << "the framework plays nothing while off";

    vibration.SetEnable(true);
    // The fallback of -1 tells a missing key from a saved 0 or 1.
    EXPECT_EQ(Preferences::GetInt("VibrationEnable", -1), 1);
    EXPECT_TRUE(VirovIvevez::VibrationManager::Instance().Enable());
    vibration.Vibrate(VibrationType::ImpactMedium);
    // Exactly one call: the vibration asked for while off was dropped, not kept for later.
    EXPECT_EQ(platform::haptics::Device::Calls().size(), 1u);
}

TEST_F(UserDataTest, ConfigSwitchesVibrationWithOneSampleWhenTurnedOn) {
    auto& config = GameConfig::Instance();
    // The recorded calls are static, so they are cleared to make the counts below start from zero.
    platform::haptics::Device::ClearCalls();
    config.OnChangeValue(ConfigValueName::UseVibration, false);
    EXPECT_FALSE(config.GetValue(ConfigValueName::UseVibration));
    EXPECT_TRUE(platform::haptics::Device::Calls().empty());
    config.OnChangeValue(ConfigValueName::UseVibration, true);
    EXPECT_TRUE(config.GetValue(ConfigValueName::UseVibration));
    // An ASSERT, because the next check reads the first element and needs it to exist.
    ASSERT_EQ(platform::haptics::Device::Calls().size(), 1u);
    EXPECT_EQ(platform::haptics::Device::Calls()[0].milliseconds, 30) << "one medium impact";
    EXPECT_FALSE(config.GetValue(static_cast<ConfigValueName>(5)));
}

TEST_F(UserDataTest, ConfigSoundGoesToTheRegisteredSwitch) {
    auto& config = GameConfig::Instance();
    bool audio = true;
    // Both functions refer to the local variable, so they must be unregistered before this test
    // returns.
    GameConfig::UseAudioSwitch([&] { return audio; }, [&](bool value) { audio = value; });
    config.OnChangeValue(ConfigValueName::AudioEnable, false);
    EXPECT_FALSE(audio);
    // The config answers through the registered getter, so it follows the local variable.
    EXPECT_FALSE(config.GetValue(ConfigValueName::AudioEnable));
    // Takes the two functions out again. With both empty, the config has to store and report the
    // sound switch without calling them.
    GameConfig::UseAudioSwitch({}, {});
    config.SetAudioEnable(true);
    EXPECT_TRUE(config.GetValue(ConfigValueName::AudioEnable));
}

}  // namespace
