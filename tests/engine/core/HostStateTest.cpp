// The end of a host returns what its run left in the engine's stores to their defaults.
#include "engine/core/HostState.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

struct Probe {
    int count = 0;
    friend void from_json(const nlohmann::json& json, Probe& probe) {
        engine::ReadField(json, "count", probe.count);
    }
};

// Registrations last for the process: these write to a log of their own, and misbehave only when armed.
std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}
bool throwOnce = false;

TEST(HostStateRegistry, ResetsRunNewestFirstThenTheStoresAndOneThatThrowsStopsNone) {
    static const bool registered = [] {
        engine::HostState::OnHostEndAfterHolders([] { Ran().push_back("store"); });
        engine::HostState::OnHostEnd([] { Ran().push_back("older"); });
        engine::HostState::OnHostEnd([] {
            if (std::exchange(throwOnce, false)) throw std::runtime_error("broken holder");
        });
        engine::HostState::OnHostEnd([] {
            Ran().push_back("newer");
            // A holder first made by another's reset is reset in the same end.
            static const bool late = [] {
                engine::HostState::OnHostEnd([] { Ran().push_back("late"); });
                return true;
            }();
            (void)late;
        });
        return true;
    }();
    (void)registered;
    engine::LogCapture log;
    throwOnce = true;
    Ran().clear();
    { engine::Host host; }
    EXPECT_EQ(Ran(), (std::vector<std::string>{"newer", "older", "late", "store"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken holder"), 1);

    Ran().clear();
    { engine::Host host; }
    EXPECT_EQ(Ran(), (std::vector<std::string>{"late", "newer", "older", "store"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "armed once";
}

// What a run sets before and during its host is gone when the host ends; what it saved is on disk.
TEST(HostStateRegistry, TheNextHostFindsTheEngineStoresAtTheirDefaults) {
    engine::testing::TempFolder folder;
    engine::testing::TempFolder resources;
    std::filesystem::create_directories(resources / "Settings");
    engine::testing::WriteFile(resources / "Settings" / "Probe.json", R"({"count": 3})");
    const auto defaultRoot = engine::Resources::Root();
    {
        ASSERT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        engine::Resources::SetRoot(resources.Path());
        engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
        engine::Application::SetDevelopmentBuild(true);
        engine::Application::SetUrlOpenerEnabled(false);
        engine::Screen::SetSize(1080, 1920);
        engine::testing::World world;
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        engine::Application::OpenURL("https://example.com/");
        engine::Preferences::SetInt("Coins", 12);
        ASSERT_NE(engine::Resources::LoadSettings<Probe>("Settings/Probe"), nullptr);
        engine::Resources::LoadSettings<Probe>("Settings/Probe")->count = 99;  // changed in memory only
    }
    EXPECT_FALSE(engine::Preferences::IsOpen());
    EXPECT_FALSE(engine::DataFolder::IsOpen());
    EXPECT_EQ(engine::Resources::Root(), defaultRoot);

    engine::testing::World second;
    EXPECT_EQ(engine::Application::platform(), engine::RuntimePlatform::Android);
    EXPECT_FALSE(engine::Application::isDevelopmentBuild());
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(engine::Application::openedUrls().empty());
    EXPECT_EQ(engine::Screen::width(), 414);
    EXPECT_EQ(engine::Screen::height(), 736);
    ASSERT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
    EXPECT_EQ(engine::Preferences::GetInt("Coins"), 12) << "saved data survives the host";
    engine::Resources::SetRoot(resources.Path());
    ASSERT_NE(engine::Resources::LoadSettings<Probe>("Settings/Probe"), nullptr);
    EXPECT_EQ(engine::Resources::LoadSettings<Probe>("Settings/Probe")->count, 3) << "read afresh";
}

}  // namespace
