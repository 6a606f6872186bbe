/*
 * Checks which haptic calls a vibration request leads to, by reading back what a simulated device
 * recorded. The fixture opens the preferences and the data folder in one temporary folder and
 * starts a host on them, and it can do so again to play a second run over the same saved files. A
 * request first has to pass the manager's switches; the device's abilities and an asset flag then
 * decide between effects and legacy calls. The last two tests cover the separate iOS feedback
 * component, which sends calls only when the platform is an iPhone.
 */
#include "framework/VibrationManager.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/IOUtility.h"
#include "framework/iOSHapticFeedback.h"
#include "platform/haptics/Haptics.h"
#include "support/TempFolder.h"
#include "support/World.h"

namespace {

using platform::haptics::Call;
using platform::haptics::Device;
using VirovIvevez::VibrationManager;
using VirovIvevez::VibrationType;

// Amplitude 45 goes with every one-shot, whatever its length: the kinds of impact differ in
// duration only.
Call OneShot(std::int64_t ms) { return {.kind = "oneShot", .milliseconds = ms, .amplitude = 45}; }
// Timings alternate between waiting and vibrating, as Android reads them, and start with a wait:
// {0, 15, 60, 15} buzzes at once for 15 ms, pauses for 60 and buzzes for 15 again. A repeat of −1
// plays the pattern once.
Call Waveform(std::vector<std::int64_t> timings) {
    return {.kind = "waveform", .timings = timings, .repeat = -1};
}
Call Legacy(std::int64_t ms) { return {.kind = "vibrate", .milliseconds = ms}; }
Call LegacyPattern(std::vector<std::int64_t> timings) {
    return {.kind = "vibratePattern", .timings = timings, .repeat = -1};
}

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    // A new run on the same device: the last host's end took the manager and closed the stores.
    void Restart() {
        // The order matters: the old host's end closes the stores, so it has to go before they are
        // opened again, and the new host starts only once they are open.
        world.reset();
        // Open gives back an error if there is one, so a false value means success.
        ASSERT_FALSE(engine::Preferences::Open(folder / "preferences.db"));
        ASSERT_FALSE(engine::DataFolder::Open(folder.Path()));
        world.emplace();
    }
    // What one Vibrate call sent to the device.
    std::vector<Call> Played(VibrationManager& manager, VibrationType type, bool expectedResult = true) {
        // Emptied first, so the result holds this call's output alone and nothing from Init or an
        // earlier Vibrate.
        Device::ClearCalls();
        EXPECT_EQ(manager.Vibrate(type), expectedResult) << static_cast<int>(type);
        return Device::Calls();
    }

    // Declared before world and therefore destroyed after it: the host's end still has to close
    // stores that live in this folder.
    engine::testing::TempFolder folder;
    std::optional<engine::testing::World> world;  // its end forgets the device, the manager and the store
};

TEST_F(VibrationTest, EachKindReachesTheDeviceAsTheTableSays) {
    struct Case {
        VibrationType type;
        Call withEffects;  // API level 26+ with amplitude control
        Call legacy;       // older devices
    } cases[] = {
        {VibrationType::SelectionChange, OneShot(15), Legacy(15)},
        {VibrationType::ImpactLight, OneShot(20), Legacy(20)},
        {VibrationType::ImpactMedium, OneShot(30), Legacy(30)},
        {VibrationType::ImpactHeavy, OneShot(40), Legacy(40)},
        {VibrationType::NotificationSuccess, Waveform({0, 15, 60, 15}), LegacyPattern({0, 15, 60, 15})},
        {VibrationType::NotificationWarning, Waveform({0, 15, 120, 15}), LegacyPattern({0, 15, 120, 15})},
        {VibrationType::NotificationFailure, Waveform({0, 15, 50, 15, 50, 20}),
         LegacyPattern({0, 15, 50, 15, 50, 20})},
        {VibrationType::EngineVibrate, Call{.kind = "handheld"}, Call{.kind = "handheld"}},
    };
    struct DeviceKind {
        const char* name;
        int sdk;
        bool amplitudeControl;
        bool newVibrator;
        // The expected outcome, not a device property. Effects need all three conditions at once,
        // API level 26 or higher, amplitude control and the asset's flag; each of the last three
        // rows fails exactly one of them.
        bool effects;
    } devices[] = {
        {"API 33 with amplitude control", 33, true, true, true},
        {"API 25", 25, true, true, false},
        {"no amplitude control", 30, false, true, false},
        {"effects switched off in the asset", 33, true, false, false},
    };
    for (const auto& device : devices) {
        SCOPED_TRACE(device.name);
        Device::SetSdkInt(device.sdk);
        Device::SetHasAmplitudeControl(device.amplitudeControl);
        // A local manager instead of the shared Instance, so the flag set for one device does not
        // carry over to the next.
        VibrationManager manager;
        manager.isNewAndroidVibrator = device.newVibrator;
        manager.Init();
        for (const auto& c : cases) {
            // EngineVibrate has the same handheld call in both columns, as the choice between
            // effects and legacy does not touch it.
            EXPECT_EQ(Played(manager, c.type), std::vector<Call>{device.effects ? c.withEffects : c.legacy})
                << static_cast<int>(c.type);
        }
    }
    // Each call is also a JSON line for tools outside the process.
    auto lines = engine::testing::ReadFile(folder / "sdk" / "haptics.jsonl");
    // ClearCalls empties the list in memory but not this file, so a one-shot from the first device
    // and a legacy pattern from a later one are both found.
    EXPECT_NE(lines.find(R"({"kind":"oneShot","milliseconds":15,"amplitude":45})"), std::string::npos);
    EXPECT_NE(lines.find(R"({"kind":"vibratePattern","timings":[0,15,60,15],"repeat":-1})"),
              std::string::npos);
}

TEST_F(VibrationTest, SettingsAndTheSwitchDecideWhatPlays) {
    VibrationManager manager;
    manager.impactMedium = false;
    manager.notificationSuccess = false;
    manager.Init();
    EXPECT_TRUE(Played(manager, VibrationType::ImpactMedium, false).empty());
    // One past the last kind, as they run from 0 to 7: an unknown value is refused and plays
    // nothing.
    EXPECT_TRUE(Played(manager, static_cast<VibrationType>(8), false).empty());
    // Passes the check through the other notifications, plays nothing, and still says true.
    EXPECT_TRUE(Played(manager, VibrationType::NotificationSuccess, true).empty());

    VibrationManager quiet;
    // The notifications share one check. Above, two switches still on were enough to let Success
    // through; with all three off, Warning is refused, while EngineVibrate does not depend on
    // them.
    quiet.notificationSuccess = quiet.notificationWarning = quiet.notificationFailure = false;
    EXPECT_FALSE(quiet.IsSetType(VibrationType::NotificationWarning));
    EXPECT_TRUE(quiet.IsSetType(VibrationType::EngineVibrate));
}

TEST_F(VibrationTest, TheChoiceIsSavedEncipheredAndSurvivesARestart) {
    VibrationManager& first = VibrationManager::Instance();
    EXPECT_TRUE(first.IsInitialized());
    EXPECT_TRUE(first.Enable()) << "enableDefault before the player chose";
    EXPECT_FALSE(VirovIvevez::IOUtility::Prefs::HasEncryptedKey("Vibration"))
        << "nothing written on first run";

    first.SetEnable(false);
    // The manager ends with the old host, so the reference first must not be used from here on and
    // the instance is fetched anew.
    Restart();
    VibrationManager& restarted = VibrationManager::Instance();
    EXPECT_FALSE(restarted.Enable());
    // The main switch comes before the switches of the single kinds: all eight are refused,
    // EngineVibrate included.
    for (int type = 0; type <= 7; ++type) {
        EXPECT_TRUE(Played(restarted, static_cast<VibrationType>(type), false).empty());
    }
    // The fallback passed in is true, so a false can only come from the stored value.
    EXPECT_FALSE(VirovIvevez::IOUtility::Prefs::LoadEncryptedBool("Vibration", true));
}

TEST_F(VibrationTest, TheInstanceIsTheShippedAssetInitialisedOnce) {
    engine::testing::TempFolder resources;
    std::filesystem::create_directories(resources / "Settings");
    engine::testing::WriteFile(resources / "Settings" / "VibrationManager.json",
                               R"({"impactMedium": false, "isNewAndroidVibrator": false})");
    // The root has to be set before the first Instance call, because the object made then is kept.
    engine::Resources::SetRoot(resources.Path());
    VibrationManager& manager = VibrationManager::Instance();
    EXPECT_EQ(&VibrationManager::Instance(), &manager);
    EXPECT_EQ(manager.name(), "VibrationManager");
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_FALSE(manager.impactMedium);
    EXPECT_TRUE(manager.impactLight) << "a field the asset leaves out keeps its default";
    EXPECT_TRUE(Played(manager, VibrationType::ImpactMedium, false).empty());
    EXPECT_EQ(Played(manager, VibrationType::ImpactLight), std::vector<Call>{Legacy(20)})
        << "the asset switched the effects off";
}

TEST_F(VibrationTest, IosGeneratorsDoNothingOnAndroid) {
    // Instance hands back a component on Android as well, so callers need no platform check before
    // Trigger, which then sends nothing.
    auto& feedback = VirovIvevez::iOSHapticFeedback::Instance();
    EXPECT_FALSE(VirovIvevez::iOSHapticFeedback::IsSupported());
    feedback.Trigger(VirovIvevez::iOSFeedbackType::ImpactLight);
    EXPECT_TRUE(Device::Calls().empty());
    EXPECT_EQ(&VirovIvevez::iOSHapticFeedback::Instance(), &feedback);
}

TEST_F(VibrationTest, IosGeneratorsOnAnIPhone) {
    // Set before the first Instance call, since the generators are instantiated when the component
    // is created.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    {
        engine::LogCapture capture;
        auto& feedback = VirovIvevez::iOSHapticFeedback::Instance();
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning,
                                "No iOS Haptic Feedback instance available. Creating one."),
                  1);
        EXPECT_EQ(feedback.gameObject().name(), "iOS Haptic Feedback");
        // Selection, three impacts, and one generator for the notifications.
        EXPECT_EQ(std::count_if(Device::Calls().begin(), Device::Calls().end(),
                                [](const Call& call) { return call.kind == "iosInstantiate"; }),
                  5);
        Device::ClearCalls();
        // The flag also counts at trigger time: the generator for this type was made above, yet
        // with the flag off the trigger logs the error and sends nothing. The one recorded call is
        // the Warning.
        feedback.usedFeedbackTypes.ImpactHeavy = false;
        feedback.Trigger(VirovIvevez::iOSFeedbackType::Warning);
        feedback.Trigger(VirovIvevez::iOSFeedbackType::ImpactHeavy);
        EXPECT_EQ(Device::Calls(), (std::vector<Call>{{.kind = "iosTrigger", .feedbackType = 5}}));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error,
                                "You cannot trigger a feedback generator without instantiating it first"),
                  1);

        auto& second = engine::CreateObject("second").AddComponent<VirovIvevez::iOSHapticFeedback>();
        EXPECT_EQ(
            capture.Count(engine::LogLevel::Warning, "There is already an instance of iOSHapticFeedback."),
            1);
        // The extra component is gone after the next step, which leaves the plain reference second
        // dangling. The Ref can still be asked and then gives null, while the first instance stays
        // in place.
        engine::Ref<VirovIvevez::iOSHapticFeedback> secondRef(second);
        world->Step();
        EXPECT_FALSE(secondRef.Get());
        EXPECT_EQ(&VirovIvevez::iOSHapticFeedback::Instance(), &feedback);
    }
}

}  // namespace
