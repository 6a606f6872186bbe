// A fresh data folder and preference store with no stores cached from another test, the player-data and
// stage-score managers and the analytics manager fresh, the log captured, and the independent cipher the
// object files are checked against.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "services/user/AchievementManager.h"
#include "services/user/StageScoreManager.h"
#include "services/user/UserDataManager.h"
#include "support/AnalyticsLog.h"
#include "tests/framework/StorageFixture.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace user_testing {

class PlayerStoreFixture : public framework_test::StorageFixture {
protected:
    void SetUp() override {
        engine::Application::SetDevelopmentBuild(false);
        StorageFixture::SetUp();
        auto error = engine::Preferences::Open(folder / "preferences.db");
        ASSERT_FALSE(error) << *error;
        ResetManagers();
    }
    void TearDown() override {
        ResetManagers();
        StorageFixture::TearDown();
    }

    static void ResetManagers() {
        VirovIvevez::StageScoreManager::ResetForTests();
        VirovIvevez::UserDataManager::ResetForTests();
        VirovIvevez::AchievementManager::ResetForTests();
        engine::Resources::ClearCache();
        analytics_testing::ResetAnalytics();
    }
    // As after a restart: stores are read from their files and the managers made afresh.
    static void Restart() {
        VirovIvevez::KeyValueStore::SetRepository(nullptr);
        ResetManagers();
    }
    // The file as the oracle enciphers the compact JSON.
    std::string Expected(const nlohmann::ordered_json& json) const { return oracle.Encrypt(json.dump()); }

    // The analytics events the log adapter wrote since the last call, each as "name, p=v, ...".
    std::vector<std::string> TakeEvents() { return engine::testing::TakeAnalyticsEvents(log); }

    engine::testing::World world;
    engine::LogCapture log;
};

}  // namespace user_testing
