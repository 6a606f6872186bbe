#include "toolkit/AudioVolumeSetting.h"

#include <string>

namespace TovariUtilities {

std::string_view AudioVolumeSettingTypeName(AudioVolumeSettingType type) {
    switch (type) {
        case AudioVolumeSettingType::Master: return "Master";
        case AudioVolumeSettingType::MasterBGM: return "MasterBGM";
        case AudioVolumeSettingType::MasterSE: return "MasterSE";
    }
    return "";
}

AudioVolumeSetting::AudioVolumeSetting(AudioVolumeSettingType type, float defaultVolume)
    : type(type),
      volume(std::string(AudioVolumeSettingTypeName(type)) + "Volume", defaultVolume),
      mute(std::string(AudioVolumeSettingTypeName(type)) + "Mute", false) {}

}  // namespace TovariUtilities
