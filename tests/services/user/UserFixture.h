// A fresh preference store, a clock the test sets, fresh player-data managers and analytics, and the log
// captured (every analytics event is one "AnalyticsEvent:" line in it).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "services/user/AchievementManager.h"
#include "services/user/InGameItemLogger.h"
#include "services/user/LocalDateTime.h"
#include "services/user/UserDataManager.h"
#include "support/AnalyticsLog.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "tests/framework/CipherOracle.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace user_testing {

using VirovIvevez::LocalDateTime;

inline LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return *LocalDateTime::FromCivil(year, month, day, hour, minute, second);
}

class UserTest : public ::testing::Test {
protected:
    UserTest() {
        auto error = engine::Preferences::Open(folder / "preferences.db");
        EXPECT_FALSE(error) << *error;
        LocalDateTime::SetClock([this] { return now; });
        ResetManagers();
    }
    ~UserTest() override {
        ResetManagers();
        LocalDateTime::SetClock({});
    }

    // As at a new start of the application: the managers are resolved and initialised afresh.
    static void ResetManagers() {
        VirovIvevez::UserDataManager::ResetForTests();
        VirovIvevez::AchievementManager::ResetForTests();
        engine::Resources::ClearCache();
        analytics_testing::ResetAnalytics();
        InGameItemLogger::Instance().LogOmmitTypeForGet().clear();
        InGameItemLogger::Instance().LogOmmitTypeForConsume().clear();
    }

    // The analytics events logged since the last call, as the log adapter writes them (without the prefix).
    std::vector<std::string> TakeEvents() { return engine::testing::TakeAnalyticsEvents(log); }

    // The stored value of an enciphered entry, named as the oracle names it.
    std::string Stored(const std::string& key) {
        return engine::Preferences::GetString(oracle.Encrypt(key), "<missing>");
    }

    engine::testing::TempFolder folder;
    LocalDateTime now = At(2026, 3, 14, 9, 30, 5);
    engine::testing::World world;
    engine::LogCapture log;
    nlohmann::json cipherSettings = framework_test::CipherSettingsFile();
    framework_test::CipherOracle oracle{cipherSettings.at("preferencePassPhrase").get<std::string>(),
                                        cipherSettings.at("preferenceSalt").get<std::string>()};
};

}  // namespace user_testing
