// Ads for tests that play the real game in-process: a fresh ad manager over the ad-network stand-in (a
// release build) or the dummy ads (a development build), started as the consent step starts it, with the
// game's own ad rules attached to it. Make it before the World (it sets the device the World's objects
// read) and Start it before the scene's first frame; end it after the World has gone.
#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/DisplayMetricsUtil.h"
#include "framework/MainThreadActionContainer.h"
#include "game/flow/MyAdManager.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/ads/AdTemplates.h"
#include "monetisation/consent/ConsentManager.h"
#include "platform/ads/AdNetwork.h"
#include "services/user/UserDataManager.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace engine::testing {

class TestAds {
public:
    // The stand-in answers quickly: loads in a tenth of a second, a 1 s interstitial countdown, 2 s videos.
    static platform::ads::NetworkSettings Quick() {
        platform::ads::NetworkSettings settings;
        settings.initSeconds = 0.05f;
        settings.loadSeconds = 0.1f;
        settings.interstitialSeconds = 1;
        settings.rewardedSeconds = 2;
        return settings;
    }

    // The ad state of earlier tests went with their hosts. Nothing starts until Start. The device is an
    // Android phone, the platform the shipped ad ids are for.
    explicit TestAds(platform::ads::NetworkSettings network = Quick()) {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        platform::ads::AdNetwork::SetSettings(network);
    }
    ~TestAds() { VirovIvevez::ConsentManager::SetDecidedForTests(std::nullopt); }
    TestAds(const TestAds&) = delete;
    TestAds& operator=(const TestAds&) = delete;

    // Starts the ad manager as the consent step does. Loads go on the manager's tick of loadTick seconds
    // of scaled time (the settings' 5 s when 0).
    VirovIvevez::AdManager& Start(float loadTick = 0.5f) {
        // Started here in place of the consent flow, as it starts them once the player has answered.
        VirovIvevez::ConsentManager::SetDecidedForTests(true);
        // The manager's first tick is set when it initialises: the tick goes into the cached asset first.
        if (auto* shipped = engine::Resources::LoadSettings<VirovIvevez::AdManager>("Settings/AdManager");
            shipped && loadTick > 0) {
            shipped->intervalAdLoadRoutine =
                VirovIvevez::SerializableTimeSpan::CreateFromTotalSeconds(loadTick);
        }
        auto& ads = VirovIvevez::AdManager::Instance();
        ads.dummyInsterstitialAdsTemplate = std::string(VirovIvevez::DummyAdsTemplatePath);
        MyAdManager::Instance().AttachAdManager();
        ads.InitAdMediation();
        ads.InitAdUnits();
        return ads;
    }

    static VirovIvevez::AdManager& Manager() { return VirovIvevez::AdManager::Instance(); }
};

}  // namespace engine::testing
