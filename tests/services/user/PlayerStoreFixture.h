// A fresh data folder and preference store on a headless host, the player-data, stage-score and analytics
// managers as a new run finds them, the log captured, and the independent cipher the object files are
// checked against.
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
    // Restart() is a new start: stores are read from their files and the managers made afresh.
    void SetUpRun() override {
        engine::Application::SetDevelopmentBuild(false);
        StorageFixture::SetUpRun();
        auto error = engine::Preferences::Open(folder / "preferences.db");
        ASSERT_FALSE(error) << *error;
    }
    // The file as the oracle enciphers the compact JSON.
    std::string Expected(const nlohmann::ordered_json& json) const { return oracle.Encrypt(json.dump()); }

    // The analytics events the log adapter wrote since the last call, each as "name, p=v, ...".
    std::vector<std::string> TakeEvents() { return engine::testing::TakeAnalyticsEvents(log); }

    engine::LogCapture log;
};

}  // namespace user_testing
