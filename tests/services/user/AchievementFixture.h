// The user fixture with a resource folder of the test's own, so each test ships the achievement and skin
// catalogues it needs, and starts the application through the real start-up hook.
#pragma once

#include <filesystem>
#include <string>

#include "engine/resources/Resources.h"
#include "framework/MainThreadActionContainer.h"
#include "framework/RuntimeInitializer.h"
#include "services/user/SkinManager.h"
#include "services/user/UserStartUp.h"
#include "tests/services/user/UserFixture.h"

namespace user_testing {

class AchievementTest : public UserTest {
protected:
    AchievementTest() {
        std::filesystem::create_directories(resources / "Settings");
        std::filesystem::copy_file(
            std::filesystem::path(SPRINGLINE_RESOURCE_DIR) / "Settings/CipherSettings.json",
            resources / "Settings/CipherSettings.json");
        engine::Resources::SetRoot(resources.Path());
    }
    void SetUpRun() override {
        UserTest::SetUpRun();
        engine::Resources::SetRoot(resources.Path());
    }

    void Ship(const std::string& typeName, const std::string& json) {
        engine::testing::WriteFile(resources / "Settings" / (typeName + ".json"), json);
    }

    // A start of the application: fresh managers from the shipped assets and the saved records, through the
    // start-up hook. Returns the hook's IsNewLogin.
    bool Start() {
        Restart();
        VirovIvevez::RegisterUserStartUpSteps();
        VirovIvevez::RuntimeInitializer::InitializeBeforeSceneLoad();
        return VirovIvevez::RuntimeInitializer::IsNewLogin();
    }

    static VirovIvevez::UserDataManager& User() { return VirovIvevez::UserDataManager::Instance(); }
    static VirovIvevez::AchievementManager& Achievements() {
        return VirovIvevez::AchievementManager::Instance();
    }
    static VirovIvevez::SkinManager& Skins() { return VirovIvevez::SkinManager::Instance(); }

    engine::testing::TempFolder resources;
};

}  // namespace user_testing
