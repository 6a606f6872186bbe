// GameConfig: the settings menu's one entry. It reads and switches sound and vibration.
//
// Sound belongs to the audio manager, which keeps its own saved switch (the master mute). While it
// lives it hands its switch over with UseAudioSwitch, so the music follows a toggle at once; before it
// wakes and after it is gone the menu reads and writes the saved master mute itself.
#pragma once

#include <functional>

#include "toolkit/Singleton.h"

namespace TovariUtilities {

enum class ConfigValueName : int { UseVibration = 0, AudioEnable = 1 };

class GameConfig : public Singleton<GameConfig> {
public:
    GameConfig() = default;

    bool GetValue(ConfigValueName name) const;
    void OnChangeValue(ConfigValueName name, bool value);
    // Switches vibration; turning it on plays one medium impact as a sample.
    void SetVibration(bool value);
    void SetAudioEnable(bool value);

    // The audio manager's switch: how to read it and how to set it. Empty functions return to the saved
    // master mute.
    static void UseAudioSwitch(std::function<bool()> isEnabled, std::function<void(bool)> setEnabled);

private:
    bool AudioEnabled() const;
};

}  // namespace TovariUtilities
