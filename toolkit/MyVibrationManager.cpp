/*
 * Copies the saved switch to the framework's manager on construction and sends later changes to
 * both. Vibration requests are filtered by device support, then converted to the framework's type
 * and passed on.
 */
#include "toolkit/MyVibrationManager.h"

namespace TovariUtilities {

using Framework = VirovIvevez::VibrationManager;

MyVibrationManager::MyVibrationManager() : enable(std::make_unique<RegisterBoolParameter>(EnableKey, true)) {
    Framework::Instance().SetEnable(enable->GetValue());
}

bool MyVibrationManager::IsSupported() const { return Framework::IsSupported(); }

void MyVibrationManager::SetEnable(bool value) {
    if (enable) enable->SetValue(value);
    Framework::Instance().SetEnable(value);
}

void MyVibrationManager::Vibrate(VibrationType type, bool vibrateUnSupported) {
    if (!IsSupported() && !vibrateUnSupported) return;
    Framework::Instance().Vibrate(ToVelmoraVivrationType(type));
}

VirovIvevez::VibrationType MyVibrationManager::ToVelmoraVivrationType(VibrationType type) {
    const int value = static_cast<int>(type);
    // Checked before the cast, so only the numbers 1 to 7 are carried over: 3 stays 3, while 9
    // becomes SelectionChange.
    if (value < 1 || value > 7) return VirovIvevez::VibrationType::SelectionChange;
    return static_cast<VirovIvevez::VibrationType>(value);
}

}  // namespace TovariUtilities
