/*
 * Checks the start-up sequence: InitializeBeforeSceneLoad creates the main-thread queue, sets up
 * the registered managers in a fixed order and runs the login step last. The test managers write
 * their names to a shared journal, so one vector comparison shows which steps ran and in what
 * order. SetUp registers six managers and a login step for each test, which then varies an asset,
 * a failure, a registration or the locale. A step that throws is logged and the ones after it
 * still run.
 */
#include "framework/RuntimeInitializer.h"

#include <array>
#include <clocale>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/MainThreadActionContainer.h"
#include "framework/SettingsObject.h"
#include "support/TempFolder.h"
#include "support/World.h"

using namespace VirovIvevez;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using Step = RuntimeInitializer::Step;

namespace {

std::vector<std::string> journal;

// Indexed by the Id of TestManager, so the order must match the aliases below: Consent has Id 1
// and takes "ConsentManager". ShipAsset builds its file names from the same texts.
constexpr std::array<std::string_view, 6> ManagerNames{
    "UserDataManager",         "ConsentManager",     "ReengagementNotificationManager",
    "CrossPromotionAdManager", "AchievementManager", "AdjustEventManager",
};

// Stands in for a framework manager until the real one lands: notes its one set-up in the journal.
template <int Id>
class TestManager : public SettingsObject<TestManager<Id>> {
public:
    static constexpr std::string_view typeName = ManagerNames[Id];
    // Each instantiation has its own static, so making Consent fail leaves the other managers
    // alone.
    static inline bool failInit = false;

    // The guard keeps a repeated call from adding a second journal entry. The throw comes before
    // both the entry and the flag, so a failed manager stays uninitialised and absent from the
    // journal.
    void Init() override {
        if (this->IsInitialized()) return;
        if (failInit) throw std::runtime_error("no consent dialog");
        journal.push_back(std::string(typeName));
        this->SetIsInitialized(true);
    }
    // Reads nothing, so an asset holding {} is enough: what the tests vary is whether the file
    // exists.
    friend void from_json(const nlohmann::json&, TestManager&) {}
};

using UserData = TestManager<0>;
using Consent = TestManager<1>;
using Reengagement = TestManager<2>;
using CrossPromotion = TestManager<3>;
using Achievement = TestManager<4>;
using Adjust = TestManager<5>;

// A numeric facet that writes "1,5": what a device language with a decimal comma would give.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class RuntimeInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        std::filesystem::create_directories(resources / "Settings");
        Resources::SetRoot(resources.Path());
        RuntimeInitializer::UseManager<UserData>(Step::UserDataManager);
        RuntimeInitializer::UseManager<Consent>(Step::ConsentManager);
        RuntimeInitializer::UseManager<Reengagement>(Step::ReengagementNotificationManager);
        RuntimeInitializer::UseManager<CrossPromotion>(Step::CrossPromotionAdManager);
        RuntimeInitializer::UseManager<Achievement>(Step::AchievementManager);
        RuntimeInitializer::UseManager<Adjust>(Step::AdjustEventManager);
        RuntimeInitializer::SetLoginStep([] {
            journal.push_back("Login");
            return true;
        });
    }
    // The host's end forgets the start-up steps, the managers and the main-thread queue; the test's own
    // switch and the process's locale are set back here.
    void TearDown() override {
        Consent::failInit = false;
        std::locale::global(std::locale::classic());
    }
    void ShipAsset(std::string_view typeName) {
        engine::testing::WriteFile(resources / "Settings" / (std::string(typeName) + ".json"), "{}");
    }
    // Declared before world and so destroyed after it: the folder is still there while the host
    // shuts down.
    engine::testing::TempFolder resources;
    engine::testing::World world;
};

// All six managers are registered, but the Reengagement and CrossPromotion ones are left out
// because their assets are missing. The other four run without an asset.
TEST_F(RuntimeInitializerTest, WithoutOptionalAssetsInitialisesTheFourManagersThenLogsIn) {
    EXPECT_FALSE(RuntimeInitializer::IsNewLogin());
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(journal, (std::vector<std::string>{"UserDataManager", "ConsentManager", "AchievementManager",
                                                 "AdjustEventManager", "Login"}));
    EXPECT_TRUE(RuntimeInitializer::IsNewLogin());
    EXPECT_TRUE(UserData::Instance().IsInitialized()) << "a default object without an asset";
}

TEST_F(RuntimeInitializerTest, OptionalManagersRunInTheirPlaceWhenTheirAssetsShip) {
    ShipAsset("ReengagementNotificationManager");
    ShipAsset("CrossPromotionAdManager");
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(journal, (std::vector<std::string>{"UserDataManager", "ConsentManager",
                                                 "ReengagementNotificationManager", "CrossPromotionAdManager",
                                                 "AchievementManager", "AdjustEventManager", "Login"}));
}

TEST_F(RuntimeInitializerTest, OnlyTheShippedOptionalManagerRuns) {
    ShipAsset("CrossPromotionAdManager");
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"UserDataManager", "ConsentManager", "CrossPromotionAdManager",
                                        "AchievementManager", "AdjustEventManager", "Login"}));
}

TEST_F(RuntimeInitializerTest, FailingManagerIsLoggedAndStartUpGoesOn) {
    Consent::failInit = true;
    LogCapture capture;
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(journal, (std::vector<std::string>{"UserDataManager", "AchievementManager",
                                                 "AdjustEventManager", "Login"}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "start-up step ConsentManager failed: no consent dialog"), 1);
    EXPECT_TRUE(RuntimeInitializer::IsNewLogin());
}

TEST_F(RuntimeInitializerTest, FailingLoginLeavesNewLoginFalse) {
    // The return type is spelled out because a body that only throws would be deduced as void.
    RuntimeInitializer::SetLoginStep([]() -> bool { throw std::runtime_error("no clock"); });
    LogCapture capture;
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_FALSE(RuntimeInitializer::IsNewLogin());
    EXPECT_EQ(capture.Count(LogLevel::Error, "start-up step Login failed: no clock"), 1);
}

TEST_F(RuntimeInitializerTest, UnregisteredStepsAreSkipped) {
    // Drops what SetUp registered, the login step included, so one manager is left to run and
    // IsNewLogin stays false.
    RuntimeInitializer::ResetForTests();
    RuntimeInitializer::UseManager<Achievement>(Step::AchievementManager);
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(journal, (std::vector<std::string>{"AchievementManager"}));
    EXPECT_FALSE(RuntimeInitializer::IsNewLogin());
}

TEST_F(RuntimeInitializerTest, RunsOnceAndCreatesTheMainThreadQueueFirst) {
    EXPECT_FALSE(MainThreadActionContainer::IsInstantiated());
    // Replaces the manager that SetUp registered for this step, and notes whether the queue
    // already exists when the first step runs.
    RuntimeInitializer::SetStep(Step::UserDataManager, [] {
        journal.push_back(MainThreadActionContainer::IsInstantiated() ? "queue" : "none");
    });
    RuntimeInitializer::InitializeBeforeSceneLoad();
    // The managers would skip a second Init by themselves, so it is a second "queue" or "Login"
    // entry that would give a repeated run away.
    RuntimeInitializer::InitializeBeforeSceneLoad();
    EXPECT_EQ(journal, (std::vector<std::string>{"queue", "ConsentManager", "AchievementManager",
                                                 "AdjustEventManager", "Login"}));
}

TEST_F(RuntimeInitializerTest, NumbersUseAPointAfterStartUp) {
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream before;
    before << 1.5;
    ASSERT_EQ(before.str(), "1,5") << "the test's own locale took effect";

    RuntimeInitializer::InitializeBeforeSceneLoad();
    // A stream takes the global locale when it is constructed, so a new one is needed; the stream
    // named before would go on writing a comma.
    std::ostringstream written;
    written << 1.5;
    EXPECT_EQ(written.str(), "1.5");
    std::istringstream read("2.25");
    double parsed = 0;
    // With a comma as the decimal mark, reading would stop at the point and give 2.
    read >> parsed;
    EXPECT_EQ(parsed, 2.25);
    // The C library has its own locale setting, used by printf and strtod, so it is checked
    // separately from the streams.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

}  // namespace
