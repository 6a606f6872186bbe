// The social network's data-processing options follow the player's answer: limited data use for a player
// who refused, lifted for one who consented.
#include "monetisation/consent/FacebookConsentSetter.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/facebook/AudienceNetwork.h"
#include "support/World.h"

namespace {

using platform::facebook::AdSettings;
using platform::facebook::DataProcessingOptions;
using VirovIvevez::FacebookConsentSetter;

// The host's end forgets the setter's object, the stand-in's record and the platform a test chose.
class FacebookConsent : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(FacebookConsent, ARefusalLimitsDataUseAndAConsentLiftsIt) {
    FacebookConsentSetter::SetConsent(false);
    EXPECT_EQ(AdSettings::Current(), (DataProcessingOptions{{"LDU"}, 0, 0}));
    FacebookConsentSetter::SetConsent(true);
    EXPECT_EQ(AdSettings::Current(), (DataProcessingOptions{{}, std::nullopt, std::nullopt}));
    EXPECT_EQ(AdSettings::Calls(), 2);
}

TEST_F(FacebookConsent, OnIosTheOptionsAreLeftAloneAndTheTrackingCallIsAWarning) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    engine::LogCapture log;
    FacebookConsentSetter::SetConsent(false);
    EXPECT_EQ(AdSettings::Calls(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "FacebookConsentSetter: You must remove coment-out if it is production."),
              1);
}

}  // namespace
