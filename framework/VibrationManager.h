// VibrationManager: the haptics switchboard. Keeps the player's on/off choice in the enciphered preference
// "Vibration", knows which kinds of feedback the game wants (settings asset Settings/VibrationManager), and
// plays each kind on the Android vibrator: as a vibration effect where the device has amplitude control,
// else through the older timed vibrate.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/SettingsObject.h"

namespace VirovIvevez {

enum class VibrationType : int {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    NotificationSuccess = 4,
    NotificationWarning = 5,
    NotificationFailure = 6,
    EngineVibrate = 7,  // the engine's plain handheld vibration
};

class VibrationManager : public SettingsObject<VibrationManager> {
public:
    static constexpr std::string_view typeName = "VibrationManager";
    static constexpr std::string_view VibrationKey = "Vibration";
    // Milliseconds.
    static constexpr std::int64_t DurationForSelectionChange = 15;
    static constexpr std::int64_t DurationForImpactLight = 20;
    static constexpr std::int64_t DurationForImpactMedium = 30;
    static constexpr std::int64_t DurationForImpactHeavy = 40;
    // Milliseconds, alternating off and on, starting with off.
    static inline const std::vector<std::int64_t> PatternForNotificationSuccess = {0, 15, 60, 15};
    static inline const std::vector<std::int64_t> PatternForNotificationWarning = {0, 15, 120, 15};
    static inline const std::vector<std::int64_t> PatternForNotificationFailure = {0, 15, 50, 15, 50, 20};

    // Instance() is the asset Settings/VibrationManager (the class defaults when missing). Init, once, on
    // first use: reads the choice (enableDefault before the player made one) and asks the device what it
    // supports.
    void Init() override;
    bool Enable() const { return enable; }
    // Saves the choice at once.
    void SetEnable(bool value);
    static bool IsSupported() { return true; }
    bool IsSetType(VibrationType type) const;
    // False, playing nothing, when switched off or the kind is not wanted.
    bool Vibrate(VibrationType type);

    // Settings.
    bool enableDefault = true;
    bool selectionChange = true;
    bool impactLight = true;
    bool impactMedium = true;
    bool impactHeavy = true;
    bool notificationSuccess = true;
    bool notificationWarning = true;
    bool notificationFailure = true;
    bool isNewAndroidVibrator = true;
    bool isVibratingOnNonSupportedHapticFeedback = false;  // kept in the asset; nothing reads it

private:
    void OneShot(std::int64_t milliseconds) const;
    void Pattern(const std::vector<std::int64_t>& pattern) const;
    bool UsesEffects() const;

    bool enable = false;
};

void from_json(const nlohmann::json& json, VibrationManager& manager);

}  // namespace VirovIvevez
