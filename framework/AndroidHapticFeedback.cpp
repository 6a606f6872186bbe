/*
 * Passes vibration requests on to the platform layer. The plain calls go straight through, while
 * the effect calls first check a support flag that starts false and is set by Init, so before Init
 * they are silently dropped. Cancel and HasVibrator work regardless of that flag.
 */
#include "framework/AndroidHapticFeedback.h"

#include "platform/haptics/Haptics.h"

namespace VirovIvevez {

using platform::haptics::AndroidVibrator;
using platform::haptics::Device;

void AndroidHapticFeedback::Vibrate(std::int64_t milliseconds) { AndroidVibrator::Vibrate(milliseconds); }
void AndroidHapticFeedback::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    AndroidVibrator::Vibrate(pattern, repeat);
}
void AndroidHapticFeedback::Vibrate() { AndroidVibrator::Vibrate(); }
void AndroidHapticFeedback::Cancel() { AndroidVibrator::Cancel(); }

// Returns a reference to a function-local static, so Init can assign through the call and the
// value lasts for the whole process.
bool& AndroidHapticFeedback2::isSupported() {
    static bool value = false;
    return value;
}
bool& AndroidHapticFeedback2::hasVibrationEffectClass() {
    static bool value = false;
    return value;
}

void AndroidHapticFeedback2::Init() {
    // VibrationEffect exists from API level 26.
    hasVibrationEffectClass() = getSDKInt() > 25;
    isSupported() = HasAmplituideControl();
}

bool AndroidHapticFeedback2::IsSupported() { return isSupported(); }
int AndroidHapticFeedback2::getSDKInt() { return Device::SdkInt(); }
bool AndroidHapticFeedback2::HasAmplituideControl() {
    // The API level is tested first, so at level 25 the amplitude query is never made and the
    // result is false.
    return getSDKInt() >= 26 && Device::HasAmplitudeControl();
}

void AndroidHapticFeedback2::CreateOneShot(std::int64_t milliseconds) {
    CreateOneShot(milliseconds, defaultAmplitude);
}
void AndroidHapticFeedback2::CreateOneShot(std::int64_t milliseconds, int amplitude) {
    if (IsSupported()) AndroidVibrator::VibrateOneShot(milliseconds, amplitude);
}
void AndroidHapticFeedback2::CreateWaveform(const std::vector<std::int64_t>& timings, int repeat) {
    // An unsupported device gets no vibration at all; there is no fallback to the timed calls.
    if (IsSupported()) AndroidVibrator::VibrateWaveform(timings, repeat);
}
void AndroidHapticFeedback2::CreateWaveform(const std::vector<std::int64_t>& timings,
                                            const std::vector<int>& amplitudes, int repeat) {
    if (IsSupported()) AndroidVibrator::VibrateWaveform(timings, amplitudes, repeat);
}
bool AndroidHapticFeedback2::HasVibrator() { return Device::HasVibrator(); }
void AndroidHapticFeedback2::Cancel() { AndroidVibrator::Cancel(); }

}  // namespace VirovIvevez
