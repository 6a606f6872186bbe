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

// Registrations last for the process: these write to a log of their own, and only while armed.
std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}
bool armed = false;      // the order test's holders
bool lateArmed = false;  // the late holder test's
bool throwOnce = false;
void Note(const char* name) { Ran().push_back(name); }

TEST(HostStateRegistry, ResetsRunNewestFirstThenTheStoresAndOneThatThrowsStopsNone) {
    static const bool registered = [] {
        engine::HostState::OnHostEndAfterHolders([] {
            if (armed) Note("store");
        });
        engine::HostState::OnHostEnd([] {
            if (armed) Note("older");
        });
        engine::HostState::OnHostEnd([] {
            if (std::exchange(throwOnce, false)) throw std::runtime_error("broken holder");
        });
        engine::HostState::OnHostEnd([] {
            if (armed) Note("newer");
        });
        return true;
    }();
    (void)registered;
    engine::LogCapture log;
    Ran().clear();
    armed = throwOnce = true;
    { engine::Host host; }
    armed = false;
    EXPECT_EQ(Ran(), (std::vector<std::string>{"newer", "older", "store"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken holder"), 1);
}

TEST(HostStateRegistry, AHolderFirstMadeByAnothersResetIsResetInTheSameEnd) {
    // Made afresh on each run of this test, so the late holder is new each time; earlier runs' stay quiet.
    static int runs = 0;
    const int run = ++runs;
    engine::HostState::OnHostEnd([run] {
        if (!lateArmed || run != runs) return;
        Note("maker");
        engine::HostState::OnHostEnd([run] {
            if (lateArmed && run == runs) Note("made");
        });
    });
    Ran().clear();
    lateArmed = true;
    { engine::Host host; }
    lateArmed = false;
    EXPECT_EQ(Ran(), (std::vector<std::string>{"maker", "made"}));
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
