// A headless main loop with the analytics manager, its services and the SDK stand-ins as a new run finds
// them, and the log captured. The Firebase-style SDK becomes ready only when a test activates analytics.
#pragma once

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/KeyValueStore.h"
#include "framework/MainThreadActionContainer.h"
#include "platform/attribution/Adjust.h"
#include "platform/engineanalytics/EngineAnalytics.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/Crashlytics.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseInstallations.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/user/UserDataManager.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace analytics_testing {

// Activates the manager and waits, in real time, for the dependency check's worker to mark the SDK ready.
inline bool ActivateAndWaitUntilReady(VirovIvevez::AnalyticsManager& manager) {
    manager.Activate(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!VirovIvevez::AnalyticsServices::Instance().IsFirebaseAnalyticsInited()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Activation in a release build starts the attribution milestones, which read the player's data: a fresh
// data folder and preference store are open throughout.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { SetUpRun(); }

    // As a new start on the same device: the last run's host ends and takes the managers, their assets
    // and the stand-ins' records with it; the next run opens the same folder and store.
    void Restart() {
        world.Restart([this] { SetUpRun(); });
    }
    void SetUpRun() {
        engine::Application::SetDevelopmentBuild(false);
        EXPECT_EQ(engine::DataFolder::Open(folder.Path()), std::nullopt);
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
    }

    engine::testing::TempFolder folder;
    engine::testing::World world;
    engine::LogCapture log;
};

}  // namespace analytics_testing
