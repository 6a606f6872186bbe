/*
 * Reads and writes the player's audio and vibration switches by name. Vibration goes to
 * MyVibrationManager; audio goes to the functions given to UseAudioSwitch, or to the stored master
 * mute parameter when there are none.
 */
#include "toolkit/GameConfig.h"

#include <utility>

#include "toolkit/AudioVolumeSetting.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/RegisterParameter.h"

namespace TovariUtilities {
namespace {

struct AudioSwitch {
    std::function<bool()> isEnabled;
    std::function<void(bool)> setEnabled;
};
// One switch shared by all GameConfig objects, created empty on first use.
AudioSwitch& Audio() {
    static AudioSwitch audio;
    return audio;
}

}  // namespace

// Give both functions or neither: each is tested on its own, so with just one, reads and writes
// would go to different places.
void GameConfig::UseAudioSwitch(std::function<bool()> isEnabled, std::function<void(bool)> setEnabled) {
    Audio().isEnabled = std::move(isEnabled);
    Audio().setEnabled = std::move(setEnabled);
}

bool GameConfig::AudioEnabled() const {
    const auto& audio = Audio();
    if (audio.isEnabled) return audio.isEnabled();
    // The parameter stores mute, the opposite of enabled, so it is negated here and again in
    // SetAudioEnable.
    return !RegisterBoolParameter(AudioMuteKey(AudioVolumeSettingType::Master), false).GetValue();
}

bool GameConfig::GetValue(ConfigValueName name) const {
    switch (name) {
        case ConfigValueName::AudioEnable: return AudioEnabled();
        case ConfigValueName::UseVibration: return MyVibrationManager::Instance().Enable();
    }
    return false;
}

void GameConfig::OnChangeValue(ConfigValueName name, bool value) {
    switch (name) {
        case ConfigValueName::AudioEnable: SetAudioEnable(value); break;
        case ConfigValueName::UseVibration: SetVibration(value); break;
    }
}

void GameConfig::SetVibration(bool value) {
    auto& vibration = MyVibrationManager::Instance();
    vibration.SetEnable(value);
    // Switching on is answered with one impact, after the enable is set.
    if (value) vibration.Vibrate(VibrationType::ImpactMedium, false);
}

void GameConfig::SetAudioEnable(bool value) {
    auto& audio = Audio();
    if (audio.setEnabled) {
        audio.setEnabled(value);
    } else {
        RegisterBoolParameter(AudioMuteKey(AudioVolumeSettingType::Master), false).SetValue(!value);
    }
}

}  // namespace TovariUtilities
