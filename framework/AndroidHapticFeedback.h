// The two ways the framework reaches the Android vibrator: AndroidHapticFeedback, the older timed
// vibrate calls, and AndroidHapticFeedback2, vibration effects with an amplitude (API level 26 and above,
// on devices with amplitude control). Device failures are not caught here.
#pragma once

#include <cstdint>
#include <vector>

namespace VirovIvevez {

class AndroidHapticFeedback {
public:
    static void Vibrate(std::int64_t milliseconds);
    // repeat: the index to repeat from, -1 for none.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Vibrate();
    static void Cancel();
    static bool isAndroid() { return true; }
};

class AndroidHapticFeedback2 {
public:
    static constexpr int defaultAmplitude = 45;  // on Android's scale of 1 to 255

    // Asks the device for its API level and amplitude control; IsSupported follows.
    static void Init();
    static bool IsSupported();
    static int getSDKInt();
    static bool HasAmplituideControl();
    // The effect calls do nothing while IsSupported is false.
    static void CreateOneShot(std::int64_t milliseconds);
    static void CreateOneShot(std::int64_t milliseconds, int amplitude);
    static void CreateWaveform(const std::vector<std::int64_t>& timings, int repeat);
    static void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                               int repeat);
    static bool HasVibrator();
    static void Cancel();
    static bool isAndroid() { return true; }

private:
    static bool& isSupported();
    static bool& hasVibrationEffectClass();
};

}  // namespace VirovIvevez
