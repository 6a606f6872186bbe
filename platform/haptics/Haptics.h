// Haptics stand-in: what the Android vibrator service (and its vibration effects), the engine's handheld
// vibration and the iOS feedback generators would be asked to do. Every call that would reach the device is
// recorded in memory (the newest few thousand) and, while the data folder is open, as one JSON line in
// <data>/sdk/haptics.jsonl (platform/SdkRecord.h).
// The device's answers (API level, amplitude control, vibrator present) are settable for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::haptics {

// One call that reached the device. Fields a kind does not use stay at their defaults.
struct Call {
    std::string kind;  // "oneShot", "waveform", "vibrate", "vibratePattern", "vibrateDefault", "cancel",
                       // "handheld", "iosInstantiate", "iosPrepare", "iosTrigger", "iosRelease"
    std::int64_t milliseconds = 0;      // oneShot, vibrate
    int amplitude = 0;                  // oneShot (1-255)
    std::vector<std::int64_t> timings;  // waveform, vibratePattern
    std::vector<int> amplitudes;        // waveform with amplitudes
    int repeat = 0;                     // waveform, vibratePattern; -1: no repeat
    int feedbackType = 0;               // ios*
    bool advanced = false;              // iosTrigger

    bool operator==(const Call&) const = default;
};

class Device {
public:
    static int SdkInt();  // 33 unless set
    static void SetSdkInt(int apiLevel);
    static bool HasAmplitudeControl();  // true unless set
    static void SetHasAmplitudeControl(bool value);
    static bool HasVibrator();  // true unless set
    static void SetHasVibrator(bool value);

    static const std::vector<Call>& Calls();
    static void ClearCalls();
    // Device answers back to their defaults, and no calls.
    static void Reset();
};

// The system vibrator service.
class AndroidVibrator {
public:
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Vibrate();
    // VibrationEffect.createOneShot / createWaveform handed to vibrate (API level 26 and above).
    static void VibrateOneShot(std::int64_t milliseconds, int amplitude);
    static void VibrateWaveform(const std::vector<std::int64_t>& timings, int repeat);
    static void VibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>& amplitudes,
                                int repeat);
    static void Cancel();
};

// The engine's default handheld vibration.
class Handheld {
public:
    static void Vibrate();
};

// The iOS feedback generators. They reach a device only on the iPhone platform; elsewhere they do nothing.
class IOSFeedbackGenerators {
public:
    static bool IsSupported();
    static void Instantiate(int feedbackType);
    static void Prepare(int feedbackType);
    static void Trigger(int feedbackType, bool advanced);
    static void Release(int feedbackType);
};

}  // namespace platform::haptics
