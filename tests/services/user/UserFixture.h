// A fresh preference store, a clock the test sets, the player-data managers and analytics as a new run finds
// them, and the log captured (every analytics event is one "AnalyticsEvent:" line in it).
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
    UserTest() { UserTest::SetUpRun(); }

    // As at a new start of the application: the last run's host ends and takes its managers, assets and clock
    // with it; the next run opens the same store and resolves and initialises the managers afresh.
    void Restart() {
        world.Restart([this] { SetUpRun(); });
    }
    virtual void SetUpRun() {
        auto error = engine::Preferences::Open(folder / "preferences.db");
        EXPECT_FALSE(error) << *error;
        LocalDateTime::SetClock([this] { return now; });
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
