// AudioVolumeSetting: one saved volume with its mute flag, under the keys "<Type>Volume" and "<Type>Mute"
// (MasterVolume, MasterMute, MasterBGMVolume, ...). Volumes are linear gains, 1 = full.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/RegisterParameter.h"

namespace TovariUtilities {

enum class AudioVolumeSettingType : int { Master = 0, MasterBGM = 1, MasterSE = 2 };

// The enumeration value's name, the stem of the preference keys; "" for a value outside it.
std::string_view AudioVolumeSettingTypeName(AudioVolumeSettingType type);
// The preference keys of a setting, also read by the settings menu before the audio manager wakes.
std::string AudioVolumeKey(AudioVolumeSettingType type);
std::string AudioMuteKey(AudioVolumeSettingType type);

class AudioVolumeSetting {
public:
    AudioVolumeSetting(AudioVolumeSettingType type, float defaultVolume);

    AudioVolumeSettingType Type() const { return type; }

    // The stored volume, or 0 while muted.
    float Volume() const { return mute.GetValue() ? 0.0f : volume.GetValue(); }
    // Stores the raw volume; the mute flag is left as it is.
    void SetVolume(float value) { volume.SetValue(value); }
    bool IsMute() const { return mute.GetValue(); }
    void SetIsMute(bool value) { mute.SetValue(value); }

private:
    AudioVolumeSettingType type;
    RegisterFloatParameter volume;
    RegisterBoolParameter mute;
};

}  // namespace TovariUtilities
