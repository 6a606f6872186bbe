// A fresh data folder with no stores cached from another test, the analytics manager and its stand-ins
// fresh, the log captured, and the independent cipher the object files are checked against.
#pragma once

#include <string>
#include <vector>

#include "tests/framework/StorageFixture.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace user_testing {

class PlayerStoreFixture : public framework_test::StorageFixture {
protected:
    void SetUp() override {
        engine::Application::SetDevelopmentBuild(false);
        analytics_testing::ResetAnalytics();
        StorageFixture::SetUp();
    }
    void TearDown() override {
        StorageFixture::TearDown();
        analytics_testing::ResetAnalytics();
    }

    // A fresh repository, as after a restart: the next store read comes from its file.
    static void Restart() { VirovIvevez::KeyValueStore::SetRepository(nullptr); }
    // The file as the oracle enciphers the compact JSON.
    std::string Expected(const nlohmann::ordered_json& json) const { return oracle.Encrypt(json.dump()); }

    // The analytics events the log adapter wrote since the last call, each as "name, p=v, ...".
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        const std::string prefix = "AnalyticsEvent:";
        for (const auto& entry : log.Entries())
            if (entry.message.starts_with(prefix)) events.push_back(entry.message.substr(prefix.size()));
        log.Clear();
        return events;
    }

    engine::LogCapture log;
};

}  // namespace user_testing
