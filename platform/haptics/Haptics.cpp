/*
 * Each haptic request becomes a Call whose kind names the operation, and Record writes it as a
 * JSON line and then keeps it in one shared in-memory list. The Android, handheld and iOS entry
 * points differ in the kind and fields they fill in; the iOS ones check the platform first and
 * drop the call elsewhere. The device answers sit in the same State as the list but do not filter
 * anything here: a vibration is recorded even when HasVibrator is false.
 */
#include "platform/haptics/Haptics.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "platform/SdkRecord.h"

namespace platform::haptics {
namespace {

struct State {
    std::mutex mutex;
    int sdkInt = 33;
    bool hasAmplitudeControl = true;
    bool hasVibrator = true;
    std::vector<Call> calls;
};

State& TheState() {
    static State state;
    return state;
}

// Writes the fields that belong to the kind, so unused defaults do not show up in the file. A new
// kind needs its fields added here, or its line carries the kind alone.
nlohmann::ordered_json ToJson(const Call& call) {
    nlohmann::ordered_json line = {{"kind", call.kind}};
    if (call.kind == "oneShot" || call.kind == "vibrate") line["milliseconds"] = call.milliseconds;
    if (call.kind == "oneShot") line["amplitude"] = call.amplitude;
    if (call.kind == "waveform" || call.kind == "vibratePattern") {
        line["timings"] = call.timings;
        // Both waveform overloads share one kind; a non-empty amplitude list is what tells them
        // apart in the file.
        if (!call.amplitudes.empty()) line["amplitudes"] = call.amplitudes;
        line["repeat"] = call.repeat;
    }
    if (call.kind.starts_with("ios")) line["feedbackType"] = call.feedbackType;
    if (call.kind == "iosTrigger") line["advanced"] = call.advanced;
    return line;
}

// Calls kept in memory for tests: the newest ones, so a soak run does not grow without end.
constexpr std::size_t keptCalls = 1024;

void Record(Call call) {
    static SdkRecord file("haptics");
    // The line is built from the call before the call is moved into the list below.
    file.Append(ToJson(call));
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // At 1024 kept calls the oldest 512 go in one step, and the new call makes 513. Dropping half
    // means the remaining calls are shifted once in 512 calls, not on every one.
    if (state.calls.size() >= keptCalls)
        state.calls.erase(state.calls.begin(), state.calls.begin() + keptCalls / 2);
    state.calls.push_back(std::move(call));
}

}  // namespace

int Device::SdkInt() { return TheState().sdkInt; }
void Device::SetSdkInt(int apiLevel) { TheState().sdkInt = apiLevel; }
bool Device::HasAmplitudeControl() { return TheState().hasAmplitudeControl; }
void Device::SetHasAmplitudeControl(bool value) { TheState().hasAmplitudeControl = value; }
bool Device::HasVibrator() { return TheState().hasVibrator; }
void Device::SetHasVibrator(bool value) { TheState().hasVibrator = value; }

const std::vector<Call>& Device::Calls() { return TheState().calls; }
void Device::ClearCalls() {
    std::lock_guard lock(TheState().mutex);
    TheState().calls.clear();
}
// ClearCalls locks the mutex itself and the mutex is not recursive, so it must not be held here.
// The values repeat the initialisers in State and have to change with them.
void Device::Reset() {
    ClearCalls();
    SetSdkInt(33);
    SetHasAmplitudeControl(true);
    SetHasVibrator(true);
}

void AndroidVibrator::Vibrate(std::int64_t milliseconds) {
    Record({.kind = "vibrate", .milliseconds = milliseconds});
}
void AndroidVibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Record({.kind = "vibratePattern", .timings = pattern, .repeat = repeat});
}
void AndroidVibrator::Vibrate() { Record({.kind = "vibrateDefault"}); }
void AndroidVibrator::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
    Record({.kind = "oneShot", .milliseconds = milliseconds, .amplitude = amplitude});
}
void AndroidVibrator::VibrateWaveform(const std::vector<std::int64_t>& timings, int repeat) {
    Record({.kind = "waveform", .timings = timings, .repeat = repeat});
}
void AndroidVibrator::VibrateWaveform(const std::vector<std::int64_t>& timings,
                                      const std::vector<int>& amplitudes, int repeat) {
    Record({.kind = "waveform", .timings = timings, .amplitudes = amplitudes, .repeat = repeat});
}
void AndroidVibrator::Cancel() { Record({.kind = "cancel"}); }

void Handheld::Vibrate() { Record({.kind = "handheld"}); }

bool IOSFeedbackGenerators::IsSupported() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}
void IOSFeedbackGenerators::Instantiate(int feedbackType) {
    if (IsSupported()) Record({.kind = "iosInstantiate", .feedbackType = feedbackType});
}
void IOSFeedbackGenerators::Prepare(int feedbackType) {
    if (IsSupported()) Record({.kind = "iosPrepare", .feedbackType = feedbackType});
}
void IOSFeedbackGenerators::Trigger(int feedbackType, bool advanced) {
    if (IsSupported()) Record({.kind = "iosTrigger", .feedbackType = feedbackType, .advanced = advanced});
}
void IOSFeedbackGenerators::Release(int feedbackType) {
    if (IsSupported()) Record({.kind = "iosRelease", .feedbackType = feedbackType});
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { Device::Reset(); }};
}  // namespace

}  // namespace platform::haptics
