/*
 * Reads particle effects from JSON settings and registers each as a template that can build its
 * objects later. RegisterAll goes through the files of the particle folder, Register loads one
 * definition and stores a builder holding a copy of it, and from_json does the parsing. When a
 * builder runs, Build configures the root object from the definition and then repeats the work for
 * the children, so one file can describe a whole tree of particle systems.
 */
#include "toolkit/ParticleDefinition.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "toolkit/MomentParticle.h"

namespace TovariUtilities {
namespace {

constexpr std::string_view particleFolder = "Particles";

// A number, or [min, max].
void ReadRange(const nlohmann::json& json, const char* name, engine::MinMaxFloat& range) {
    // A missing field leaves the range as the definition had it.
    auto it = json.find(name);
    if (it == json.end()) return;
    if (it->is_number()) {
        range = engine::MinMaxFloat(it->get<float>());
        return;
    }
    // Exactly two numbers are accepted: [0.5, 1] sets both ends, while [1] or a list of three
    // falls through to the error.
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        range = engine::MinMaxFloat((*it)[0].get<float>(), (*it)[1].get<float>());
        return;
    }
    throw engine::SettingsFieldError(name, "expected a number or [min, max], found " + it->dump());
}

template <typename Enum>
void ReadEnum(const nlohmann::json& json, const char* name, const std::map<std::string, Enum>& names,
              Enum& value) {
    auto it = json.find(name);
    if (it == json.end()) return;
    // A value that isn't a string is treated like an unknown name, so both 3 and an unlisted word
    // end in the error, which quotes the value found.
    auto found = it->is_string() ? names.find(it->get<std::string>()) : names.end();
    if (found == names.end()) throw engine::SettingsFieldError(name, "unknown value " + it->dump());
    value = found->second;
}

// Keys are appended in file order to whatever the definition already holds.
void ReadGradient(const nlohmann::json& json, ParticleDefinition& definition) {
    auto it = json.find("colorOverLifetime");
    if (it == json.end()) return;
    if (!it->is_object()) throw engine::SettingsFieldError("colorOverLifetime", "expected an object");
    // Either list may be absent: the empty array given as default makes its loop do nothing.
    for (const auto& key : it->value("colors", nlohmann::json::array())) {
        // Declared inside the loop so that a key without a time or colour gets the defaults, not
        // the values of the key before it.
        engine::GradientColorKey colorKey;
        engine::ReadField(key, "time", colorKey.time);
        engine::ReadField(key, "color", colorKey.color);
        definition.colors.push_back(colorKey);
    }
    for (const auto& key : it->value("alphas", nlohmann::json::array())) {
        engine::GradientAlphaKey alphaKey;
        engine::ReadField(key, "time", alphaKey.time);
        engine::ReadField(key, "alpha", alphaKey.alpha);
        definition.alphas.push_back(alphaKey);
    }
}

}  // namespace

// The JSON library finds this function by argument-dependent lookup, so it has to stay in the
// namespace of ParticleDefinition and outside the anonymous one.
void from_json(const nlohmann::json& json, ParticleDefinition& definition) {
    using engine::ReadField;
    ReadField(json, "name", definition.name);
    ReadField(json, "localPosition", definition.localPosition);
    ReadField(json, "burstCount", definition.burstCount);
    ReadField(json, "duration", definition.duration);
    ReadRange(json, "startLifetime", definition.startLifetime);
    ReadRange(json, "startSpeed", definition.startSpeed);
    ReadRange(json, "startSize", definition.startSize);
    ReadField(json, "startColor", definition.startColor);
    ReadField(json, "gravityModifier", definition.gravityModifier);
    ReadEnum(json, "simulationSpace",
             std::map<std::string, engine::ParticleSystemSimulationSpace>{
                 {"Local", engine::ParticleSystemSimulationSpace::Local},
                 {"World", engine::ParticleSystemSimulationSpace::World}},
             definition.simulationSpace);
    ReadField(json, "maxParticles", definition.maxParticles);
    // The whole shape object is optional, and so is its type; without them the definition keeps
    // its own shape values.
    if (auto shape = json.find("shape"); shape != json.end()) {
        if (!shape->is_object()) throw engine::SettingsFieldError("shape", "expected an object");
        ReadEnum(*shape, "type",
                 std::map<std::string, engine::ParticleSystemShapeType>{
                     {"Circle", engine::ParticleSystemShapeType::Circle},
                     {"Cone", engine::ParticleSystemShapeType::Cone}},
                 definition.shapeType);
        ReadField(*shape, "radius", definition.shapeRadius);
        ReadField(*shape, "angle", definition.shapeAngle);
    }
    ReadGradient(json, definition);
    // The sprite is set only when the key is present, which lets Apply tell "no sprite" from a
    // described one.
    if (json.contains("sprite")) {
        engine::ShapeDescription shape;
        ReadField(json, "sprite", shape);
        definition.sprite = shape;
    }
    ReadField(json, "sortingOrder", definition.sortingOrder);
    ReadField(json, "children", definition.children);
}

// Looping, play on awake and the emission rate are fixed here and can't be set from the JSON.
void ParticleDefinition::Apply(engine::ParticleSystem& system) const {
    system.main.duration = duration;
    system.main.loop = false;
    system.main.startLifetime = startLifetime;
    system.main.startSpeed = startSpeed;
    system.main.startSize = startSize;
    system.main.startColor = startColor;
    system.main.gravityModifier = gravityModifier;
    system.main.simulationSpace = simulationSpace;
    system.main.playOnAwake = false;
    system.main.maxParticles = maxParticles;
    system.emission.rateOverTime = 0;  // bursts come from MomentParticle
    system.emission.bursts.clear();
    system.shape.enabled = true;
    system.shape.shapeType = shapeType;
    system.shape.radius = shapeRadius;
    system.shape.angle = shapeAngle;
    // One of the two lists is enough to switch the module on; with both empty it stays off and the
    // gradient goes unused.
    system.colorOverLifetime.enabled = !colors.empty() || !alphas.empty();
    system.colorOverLifetime.color = engine::Gradient(colors, alphas);
    system.sprite = sprite ? engine::Sprite::FromShape(*sprite) : nullptr;
    system.sortingOrder = sortingOrder;
}

// The root's own name and localPosition are not applied here; only children get theirs from the
// definition.
void ParticleTemplates::Build(const ParticleDefinition& definition, engine::SceneObject& root) {
    definition.Apply(root.AddComponent<engine::ParticleSystem>());
    root.AddComponent<MomentParticle>().burstCount = definition.burstCount;
    for (const auto& child : definition.children) {
        auto& object = engine::CreateObject(child.name, &root.transform());
        // Relative to the parent object, so offsets add up down the tree: without rotation or
        // scaling, a child at x 1 holding a grandchild at x 2 puts the latter at x 3 from the
        // root.
        object.transform().SetLocalPosition(child.localPosition);
        Build(child, object);
    }
}

std::vector<std::string> ParticleTemplates::DefinitionNames() {
    std::vector<std::string> names;
    // With an error code passed, a folder that can't be opened gives an empty iteration instead of
    // an exception, and so an empty list.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() / particleFolder, error)) {
        // Only files directly in the folder count, and the extension must match in case: fire.json
        // yields the name fire.
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no specified order; sorting makes the registration order repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool ParticleTemplates::Register(std::string_view name) {
    // The same path, without an extension, is the key for loading the settings and the name the
    // template is registered under.
    const std::string path = std::string(particleFolder) + "/" + std::string(name);
    const auto* definition = engine::Resources::LoadSettings<ParticleDefinition>(path);
    if (!definition) return false;
    // A copy: the builder outlives any reload of the settings cache.
    engine::Templates::Register(path, [copy = *definition](engine::SceneObject& root) { Build(copy, root); });
    return true;
}

int ParticleTemplates::RegisterAll() {
    int registered = 0;
    for (const auto& name : DefinitionNames()) {
        const std::string path = std::string(particleFolder) + "/" + name;
        // A template already registered under the path is kept and counted without loading its
        // file again. With three files, one registered before and one that fails to load, the
        // result is 2.
        if (engine::Templates::Find(path) || Register(name)) ++registered;
    }
    return registered;
}

}  // namespace TovariUtilities
