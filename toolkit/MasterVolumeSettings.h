// MasterVolumeSettings: the three saved volumes (master, music, effects) and the effective volumes the
// audio manager plays at: music and effects are each scaled by the master, and a muted setting counts 0.
#pragma once

#include "toolkit/AudioVolumeSetting.h"

namespace TovariUtilities {

class MasterVolumeSettings {
public:
    // Reads the six saved parameters; each volume defaults to 1, each mute flag to false.
    MasterVolumeSettings();

    // Getters give effective volumes; setters store the raw volume of that setting.
    float MasterVolume() const { return masterVolumeSetting.Volume(); }
    void SetMasterVolume(float value) { masterVolumeSetting.SetVolume(value); }
    float MasterBGMVolume() const { return masterBGMVolumeSetting.Volume() * MasterVolume(); }
    void SetMasterBGMVolume(float value) { masterBGMVolumeSetting.SetVolume(value); }
    float MasterSEVolume() const { return masterSEVolumeSetting.Volume() * MasterVolume(); }
    void SetMasterSEVolume(float value) { masterSEVolumeSetting.SetVolume(value); }

    bool IsMuteMasterVolume() const { return masterVolumeSetting.IsMute(); }
    void SetIsMuteMasterVolume(bool value) { masterVolumeSetting.SetIsMute(value); }
    bool IsMuteMasterBGMVolume() const { return masterBGMVolumeSetting.IsMute(); }
    void SetIsMuteMasterBGMVolume(bool value) { masterBGMVolumeSetting.SetIsMute(value); }
    bool IsMuteMasterSEVolume() const { return masterSEVolumeSetting.IsMute(); }
    void SetIsMuteMasterSEVolume(bool value) { masterSEVolumeSetting.SetIsMute(value); }

    // By type; a value outside the enumeration reads 0 (volume) or false (mute) and is not stored.
    float GetMasterVolume(AudioVolumeSettingType type) const;
    bool GetMuteMasterVolume(AudioVolumeSettingType type) const;
    void SetMasterVolume(AudioVolumeSettingType type, float value);
    void SetMute(AudioVolumeSettingType type, bool mute);

private:
    AudioVolumeSetting* SettingOf(AudioVolumeSettingType type);
    const AudioVolumeSetting* SettingOf(AudioVolumeSettingType type) const;

    AudioVolumeSetting masterVolumeSetting;
    AudioVolumeSetting masterBGMVolumeSetting;
    AudioVolumeSetting masterSEVolumeSetting;
};

}  // namespace TovariUtilities
