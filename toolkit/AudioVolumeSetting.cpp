/*
 * Builds the preference keys from the type's name and ties a stored volume and a stored mute flag
 * to them.
 */
#include "toolkit/AudioVolumeSetting.h"

namespace TovariUtilities {

std::string_view AudioVolumeSettingTypeName(AudioVolumeSettingType type) {
    switch (type) {
        case AudioVolumeSettingType::Master: return "Master";
        case AudioVolumeSettingType::MasterBGM: return "MasterBGM";
        case AudioVolumeSettingType::MasterSE: return "MasterSE";
    }
    // Reached only by a value cast from outside the enumeration; the keys then shrink to "Volume"
    // and "Mute".
    return "";
}

std::string AudioVolumeKey(AudioVolumeSettingType type) {
    return std::string(AudioVolumeSettingTypeName(type)) + "Volume";
}
std::string AudioMuteKey(AudioVolumeSettingType type) {
    return std::string(AudioVolumeSettingTypeName(type)) + "Mute";
}

// With nothing saved, a setting is unmuted and at defaultVolume.
AudioVolumeSetting::AudioVolumeSetting(AudioVolumeSettingType type, float defaultVolume)
    : type(type), volume(AudioVolumeKey(type), defaultVolume), mute(AudioMuteKey(type), false) {}

}  // namespace TovariUtilities
