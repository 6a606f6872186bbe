/*
 * Turns a requested kind of feedback into a timed pulse or a pattern and sends it to one of two
 * Android wrappers. Vibrate first checks the player's choice and the game's settings, then picks
 * the duration or pattern; OneShot and Pattern ask UsesEffects on each call which wrapper to use.
 * Init has to run before Vibrate can play anything, because enable is false until the saved choice
 * is loaded.
 */
#include "framework/VibrationManager.h"

#include "engine/resources/SettingsJson.h"
#include "framework/AndroidHapticFeedback.h"
#include "framework/IOUtility.h"
#include "platform/haptics/Haptics.h"

namespace VirovIvevez {

// The enable field is left out on purpose of the format: it belongs to the player and comes from
// the preferences, while the asset supplies only its default.
void from_json(const nlohmann::json& json, VibrationManager& manager) {
    engine::ReadField(json, "enableDefault", manager.enableDefault);
    engine::ReadField(json, "selectionChange", manager.selectionChange);
    engine::ReadField(json, "impactLight", manager.impactLight);
    engine::ReadField(json, "impactMedium", manager.impactMedium);
    engine::ReadField(json, "impactHeavy", manager.impactHeavy);
    engine::ReadField(json, "notificationSuccess", manager.notificationSuccess);
    engine::ReadField(json, "notificationWarning", manager.notificationWarning);
    engine::ReadField(json, "notificationFailure", manager.notificationFailure);
    engine::ReadField(json, "isNewAndroidVibrator", manager.isNewAndroidVibrator);
    engine::ReadField(json, "isVibratingOnNonSupportedHapticFeedback",
                      manager.isVibratingOnNonSupportedHapticFeedback);
}

void VibrationManager::Init() {
    if (IsInitialized()) return;
    SetIsInitialized(true);
    // enableDefault is used here, so the settings have to be filled in before Init; changing the
    // default later has no effect on enable.
    enable = IOUtility::Prefs::LoadEncryptedBool(VibrationKey, enableDefault);
    AndroidHapticFeedback2::Init();
}

void VibrationManager::SetEnable(bool value) {
    IOUtility::Prefs::SaveEncryptedBool(VibrationKey, value);
    enable = value;
}

bool VibrationManager::IsSetType(VibrationType type) const {
    switch (type) {
        case VibrationType::SelectionChange: return selectionChange;
        case VibrationType::ImpactLight: return impactLight;
        case VibrationType::ImpactMedium: return impactMedium;
        case VibrationType::ImpactHeavy: return impactHeavy;
        case VibrationType::NotificationSuccess:
        case VibrationType::NotificationWarning:
        case VibrationType::NotificationFailure:
            // The three notifications share one generator on iOS: any of them switches them on.
            return notificationSuccess || notificationWarning || notificationFailure;
        case VibrationType::EngineVibrate: return true;
    }
    // Reached only by a number outside the enum, cast to VibrationType; it counts as not wanted.
    return false;
}

// Turning isNewAndroidVibrator off forces the older vibrate even on a device that supports
// effects.
bool VibrationManager::UsesEffects() const {
    return isNewAndroidVibrator && AndroidHapticFeedback2::IsSupported();
}

void VibrationManager::OneShot(std::int64_t milliseconds) const {
    if (UsesEffects()) {
        AndroidHapticFeedback2::CreateOneShot(milliseconds, AndroidHapticFeedback2::defaultAmplitude);
    } else {
        AndroidHapticFeedback::Vibrate(milliseconds);
    }
}

// The -1 is Android's repeat index for playing a pattern once. {0, 15, 60, 15} starts at once,
// buzzes 15 ms, rests 60 ms and buzzes 15 ms, 90 ms in all.
void VibrationManager::Pattern(const std::vector<std::int64_t>& pattern) const {
    if (UsesEffects()) {
        AndroidHapticFeedback2::CreateWaveform(pattern, -1);
    } else {
        AndroidHapticFeedback::Vibrate(pattern, -1);
    }
}

bool VibrationManager::Vibrate(VibrationType type) {
    if (!enable || !IsSetType(type)) return false;
    switch (type) {
        case VibrationType::SelectionChange: OneShot(DurationForSelectionChange); break;
        case VibrationType::ImpactLight: OneShot(DurationForImpactLight); break;
        case VibrationType::ImpactMedium: OneShot(DurationForImpactMedium); break;
        case VibrationType::ImpactHeavy: OneShot(DurationForImpactHeavy); break;
        // A notification whose own setting is off passed the check through another one: nothing plays.
        case VibrationType::NotificationSuccess:
            if (notificationSuccess) Pattern(PatternForNotificationSuccess);
            break;
        case VibrationType::NotificationWarning:
            if (notificationWarning) Pattern(PatternForNotificationWarning);
            break;
        case VibrationType::NotificationFailure:
            if (notificationFailure) Pattern(PatternForNotificationFailure);
            break;
        // This kind has no setting of its own and uses neither wrapper; only enable can silence
        // it.
        case VibrationType::EngineVibrate: platform::haptics::Handheld::Vibrate(); break;
    }
    // True says that the request passed the check above, not that the device moved.
    return true;
}

}  // namespace VirovIvevez
