// Two runs of the real game in one process, one host after the other, with nothing reset by hand between
// them: the second finds everything the first changed back at its defaults, and the saved data on disk.
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/VibrationManager.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "platform/haptics/Haptics.h"
#include "services/user/InGameItemLogger.h"
#include "services/user/LocalDateTime.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"

namespace {

TEST(TwoHosts, TheSecondFindsTheDefaultsAndTheSavedDataWithNoResetBetween) {
    engine::testing::TempFolder folder;
    engine::testing::RealStageParts realParts;
    RegisterGameScene();
    bool impactMediumAtStart = false;
    {
        // As main starts a run: the folders and the flags first, then the host.
        ASSERT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        engine::Application::SetDevelopmentBuild(true);
        engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
        engine::testing::World world;
        world.host().LoadScene(kGameSceneName);
        world.Step(5);
        GameManager::Instance().CurrentLevel = 7;
        GameManager::Instance().currentState = GameState::InGame;
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::Screen::SetSize(1080, 1920);
        auto& vibration = VirovIvevez::VibrationManager::Instance();
        impactMediumAtStart = vibration.impactMedium;
        vibration.impactMedium = !impactMediumAtStart;  // in memory only
        platform::haptics::Device::SetSdkInt(25);
        InGameItemLogger::Instance().LogOmmitTypeForGet().insert("skin");
        engine::Preferences::SetInt("TwoHostsProbe", 5);
    }

    EXPECT_FALSE(engine::DataFolder::IsOpen());
    EXPECT_FALSE(engine::Preferences::IsOpen());

    // A new run opens the same store, and finds what the first one saved.
    ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
    engine::testing::World second;
    EXPECT_EQ(engine::Preferences::GetInt("TwoHostsProbe"), 5);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    EXPECT_EQ(GameManager::Instance().currentState, GameState::Ready);
    EXPECT_FALSE(engine::Application::isDevelopmentBuild());
    EXPECT_EQ(engine::Application::platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine::Screen::width(), 414);
    EXPECT_EQ(VirovIvevez::VibrationManager::Instance().impactMedium, impactMediumAtStart);
    EXPECT_EQ(platform::haptics::Device::SdkInt(), 33);
    EXPECT_TRUE(InGameItemLogger::Instance().LogOmmitTypeForGet().empty());
}

// A clock set before a host is that run's: the next host reads the system's local time again.
TEST(TwoHosts, AClockSetBeforeAHostLastsUntilItsEnd) {
    using VirovIvevez::LocalDateTime;
    const auto fixed = *LocalDateTime::FromCivil(2001, 2, 3, 4, 5, 6);
    LocalDateTime::SetClock([fixed] { return fixed; });
    {
        engine::testing::World world;
        world.Step(3);
        EXPECT_EQ(LocalDateTime::Now().Ticks(), fixed.Ticks());
    }
    engine::testing::World second;
    EXPECT_GT(LocalDateTime::Now().Ticks(), LocalDateTime::FromCivil(2020, 1, 1, 0, 0, 0)->Ticks());
}

}  // namespace
