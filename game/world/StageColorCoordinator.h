// StageColorCoordinator: the scene's list of lighting presets and the chosen one; MyEnvironmentSetting
// is the game's preset, which tells the coordinator when it is applied.
#pragma once

#include <string_view>
#include <vector>

#include "game/world/EnvironmentSetting.h"
#include "toolkit/SingletonComponent.h"

class MyEnvironmentSetting : public EnvironmentSetting {
public:
    void Apply() override;
};

class StageColorCoordinator : public TovariUtilities::SingletonComponent<StageColorCoordinator> {
public:
    static constexpr std::string_view singletonName = "StageColorCoordinator";

    std::vector<MyEnvironmentSetting> settings;
    int index = 0;

    void Init() {}
    void ApplyEnviromentSetting(const MyEnvironmentSetting&) {}
    // After an edit of the coordinator: shows the chosen preset when the index is valid.
    void OnValidate();
};
