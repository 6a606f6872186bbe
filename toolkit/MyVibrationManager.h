// MyVibrationManager: the toolkit's front of the framework's haptics. It keeps the player's switch in
// "VibrationEnable" and maps the toolkit's vibration types onto the framework's.
#pragma once

#include <memory>

#include "framework/VibrationManager.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/Singleton.h"

namespace TovariUtilities {

enum class VibrationType : int {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    NotificationSuccess = 4,
    NotificationWarning = 5,
    NotificationFailure = 6,
    EngineVibrate = 7,
};

class MyVibrationManager : public Singleton<MyVibrationManager> {
public:
    static constexpr const char* EnableKey = "VibrationEnable";

    // Reads the saved switch and hands it to the framework's manager, so the two agree from the start.
    // Public so tests can build one against a fresh store; the game uses Instance().
    MyVibrationManager();

    bool Enable() const { return enable && enable->GetValue(); }
    bool IsSupported() const;
    // Saved when it changes, then passed to the framework's manager.
    void SetEnable(bool value);
    // Plays through the framework when the device supports haptics or vibrateUnSupported is set; the
    // framework's manager plays nothing while its switch is off.
    void Vibrate(VibrationType type, bool vibrateUnSupported = false);

    // 1..7 keep their number; 0 and anything outside 1..7 become SelectionChange.
    static VirovIvevez::VibrationType ToVelmoraVivrationType(VibrationType type);

    RegisterBoolParameter* EnableParameter() { return enable.get(); }

private:
    std::unique_ptr<RegisterBoolParameter> enable;
};

}  // namespace TovariUtilities
