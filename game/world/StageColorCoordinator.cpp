/*
 * Applying a preset runs the base setting first, then hands the preset to the coordinator if one
 * exists.
 */
#include "game/world/StageColorCoordinator.h"

void MyEnvironmentSetting::Apply() {
    EnvironmentSetting::Apply();
    if (auto* coordinator = StageColorCoordinator::Instance()) coordinator->ApplyEnviromentSetting(*this);
}

void StageColorCoordinator::OnValidate() {
    if (index >= 0 && static_cast<std::size_t>(index) < settings.size()) settings[index].Apply();
}
