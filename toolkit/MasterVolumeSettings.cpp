/*
 * Gives access by type to the three saved settings. Volume reads go through the getters that apply
 * the master's scale, while writes and mute flags go through SettingOf straight to the setting
 * itself.
 */
#include "toolkit/MasterVolumeSettings.h"

namespace TovariUtilities {

MasterVolumeSettings::MasterVolumeSettings()
    : masterVolumeSetting(AudioVolumeSettingType::Master, 1),
      masterBGMVolumeSetting(AudioVolumeSettingType::MasterBGM, 1),
      masterSEVolumeSetting(AudioVolumeSettingType::MasterSE, 1) {}

// Music stored at 0.5 under a master of 0.8 reads 0.4. Storing that result back would make the
// next read 0.32, so a value read here is not one to write back.
float MasterVolumeSettings::GetMasterVolume(AudioVolumeSettingType type) const {
    switch (type) {
        case AudioVolumeSettingType::Master: return MasterVolume();
        case AudioVolumeSettingType::MasterBGM: return MasterBGMVolume();
        case AudioVolumeSettingType::MasterSE: return MasterSEVolume();
    }
    return 0;
}

bool MasterVolumeSettings::GetMuteMasterVolume(AudioVolumeSettingType type) const {
    const auto* setting = SettingOf(type);
    return setting && setting->IsMute();
}

void MasterVolumeSettings::SetMasterVolume(AudioVolumeSettingType type, float value) {
    if (auto* setting = SettingOf(type)) setting->SetVolume(value);
}

void MasterVolumeSettings::SetMute(AudioVolumeSettingType type, bool mute) {
    if (auto* setting = SettingOf(type)) setting->SetIsMute(mute);
}

AudioVolumeSetting* MasterVolumeSettings::SettingOf(AudioVolumeSettingType type) {
    // The cast removes only the const added on this line, since this overload is called on a
    // non-const object.
    return const_cast<AudioVolumeSetting*>(static_cast<const MasterVolumeSettings*>(this)->SettingOf(type));
}

const AudioVolumeSetting* MasterVolumeSettings::SettingOf(AudioVolumeSettingType type) const {
    switch (type) {
        case AudioVolumeSettingType::Master: return &masterVolumeSetting;
        case AudioVolumeSettingType::MasterBGM: return &masterBGMVolumeSetting;
        case AudioVolumeSettingType::MasterSE: return &masterSEVolumeSetting;
    }
    return nullptr;
}

}  // namespace TovariUtilities
