// ParticleDefinition: a one-shot particle effect as data, read from resources/Particles/<Name>.json and
// built into the template "Particles/<Name>": a ParticleSystem with a MomentParticle on the root and on
// each child emitter. Emitters play only when a MomentParticle bursts them (no rate, no loop).
//
//   {"burstCount": 24, "duration": 0.6, "startLifetime": [0.3, 0.6], "startSpeed": [2, 4],
//    "startSize": [0.2, 0.35], "startColor": "#FFE066", "gravityModifier": 0.3,
//    "simulationSpace": "World", "shape": {"type": "Circle", "radius": 0.1},
//    "colorOverLifetime": {"colors": [{"time": 0, "color": "#FFFFFF"}], "alphas": [{"time": 1, "alpha": 0}]},
//    "sprite": {"kind": "star", "width": 48, "height": 48, "sides": 5},
//    "children": [{"name": "Sparkles", ...}]}
//
// A missing field keeps its default; a wrong one gives one warning and the defaults (a small white burst).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}

namespace TovariUtilities {

struct ParticleDefinition {
    std::string name = "Emitter";  // the child emitter's object name
    engine::Vector3 localPosition;
    int burstCount = 30;
    float duration = 0.5f;  // seconds; the burst's span, after which a one-shot emitter goes home
    engine::MinMaxFloat startLifetime{0.3f, 0.5f};
    engine::MinMaxFloat startSpeed{1.5f, 3.0f};
    engine::MinMaxFloat startSize{0.15f, 0.3f};
    engine::Color startColor = engine::Color::white();
    float gravityModifier = 0;
    engine::ParticleSystemSimulationSpace simulationSpace = engine::ParticleSystemSimulationSpace::World;
    int maxParticles = 200;
    engine::ParticleSystemShapeType shapeType = engine::ParticleSystemShapeType::Circle;
    float shapeRadius = 0.1f;
    float shapeAngle = 25;  // degrees either side, cone only
    // Colour over life; both empty: off.
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    std::optional<engine::ShapeDescription> sprite;  // absent: the soft white circle
    int sortingOrder = 100;                          // above the stage's sprites
    std::vector<ParticleDefinition> children;

    // Writes these settings into the system (it then plays only when told to emit).
    void Apply(engine::ParticleSystem& system) const;
};

void from_json(const nlohmann::json& json, ParticleDefinition& definition);

class ParticleTemplates {
public:
    // The names of the definitions under resources/Particles/, sorted.
    static std::vector<std::string> DefinitionNames();
    // Registers "Particles/<Name>" for each definition that has no template yet; returns how many
    // definitions are now registered. Safe to call again: templates already registered are kept, so
    // pointers to them stay good.
    static int RegisterAll();
    // Reads resources/Particles/<name>.json and registers its template, replacing one of that path.
    // False, with nothing registered, when there is no such file.
    static bool Register(std::string_view name);
    // Fills root (and new children) from the definition.
    static void Build(const ParticleDefinition& definition, engine::SceneObject& root);
};

}  // namespace TovariUtilities
