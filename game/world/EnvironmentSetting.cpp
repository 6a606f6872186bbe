/*
 * Reads presets from JSON and writes them into one lighting state shared by the whole program,
 * which Current creates on first use.
 */
#include "game/world/EnvironmentSetting.h"

#include <nlohmann/json.hpp>

#include "engine/math/MathJson.h"
#include "engine/resources/SettingsJson.h"

EnvironmentLighting& EnvironmentLighting::Current() {
    static EnvironmentLighting lighting;
    return lighting;
}

void EnvironmentSetting::Apply() {
    auto& lighting = EnvironmentLighting::Current();
    lighting.ambientMode = AmbientMode::Flat;
    lighting.ambientSkyColor = AmbientColor;
    lighting.ambientIntensity = AmbientIntensity;
    lighting.fog = FogEnable;
    // With fog off, the earlier fog mode, colour and distances stay in the state, so they mean
    // something only while fog is true.
    if (!FogEnable) return;
    lighting.fogMode = Mode;
    lighting.fogColor = FogColor;
    // Linear fog works from two distances, the exponential modes from a density; the values of the
    // other kind are left untouched.
    if (Mode == FogMode::Linear) {
        lighting.fogStartDistance = Start;
        lighting.fogEndDistance = End;
    } else {
        lighting.fogDensity = Density;
    }
}

void from_json(const nlohmann::json& json, EnvironmentSetting& setting) {
    engine::ReadField(json, "IsAvailable", setting.IsAvailable);
    engine::ReadField(json, "AmbientColor", setting.AmbientColor);
    engine::ReadField(json, "AmbientIntensity", setting.AmbientIntensity);
    engine::ReadField(json, "FogEnable", setting.FogEnable);
    engine::ReadField(json, "FogColor", setting.FogColor);
    // Read as an int and checked before the cast: a 7 in the JSON leaves Mode as it was.
    int mode = static_cast<int>(setting.Mode);
    engine::ReadField(json, "Mode", mode);
    if (mode >= 1 && mode <= 3) setting.Mode = static_cast<FogMode>(mode);
    engine::ReadField(json, "Density", setting.Density);
    engine::ReadField(json, "Start", setting.Start);
    engine::ReadField(json, "End", setting.End);
}
