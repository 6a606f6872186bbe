// EnvironmentSetting: a lighting preset (flat ambient light and fog) kept as a settings asset, and
// EnvironmentLighting, the scene's current lighting that presets write. The sprite renderer draws
// unlit, so the lighting is kept for the presets' own use; nothing applies a preset during play.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

struct EnvironmentLighting {
    AmbientMode ambientMode = AmbientMode::Skybox;
    engine::Color ambientSkyColor = engine::Color::grey();
    float ambientIntensity = 1;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    engine::Color fogColor = engine::Color::grey();
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    static EnvironmentLighting& Current();
};

class EnvironmentSetting {
public:
    virtual ~EnvironmentSetting() = default;

    bool IsAvailable = false;
    engine::Color AmbientColor = engine::Color::grey();
    float AmbientIntensity = 1;
    bool FogEnable = false;
    engine::Color FogColor = engine::Color::grey();
    FogMode Mode = FogMode::Linear;
    float Density = 0.01f;
    float Start = 0;
    float End = 300;

    virtual void Apply();
    // After an edit of the asset: an available preset shows itself at once.
    void OnValidate() {
        if (IsAvailable) Apply();
    }
};

void from_json(const nlohmann::json& json, EnvironmentSetting& setting);
