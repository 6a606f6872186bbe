// Scenes and templates: C++ builder functions registered by name (scenes) and by resource path
// (templates, "Particles/DeadEff"). Instantiate builds a fresh copy of a template.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class Scenes {
public:
    using Builder = std::function<void()>;
    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static const Builder* Find(std::string_view name);
    static std::vector<std::string> Names();
    static void Unregister(std::string_view name);
};

// A template: what a copy is built from. The builder fills the copy's root object (already named
// and parented) with components and children; Awake runs once the whole copy is built.
struct Template {
    std::string path;
    std::string name;  // the last segment of the path
    std::function<void(SceneObject& root)> build;
};

// A template registered or removed while a host runs is that run's: the host's end puts back what was
// there before. Templates registered with no host alive (at start-up) stay for the process.
class Templates {
public:
    static const Template& Register(std::string path, std::function<void(SceneObject& root)> build);
    // nullptr when no template has that path.
    static const Template* Find(std::string_view path);
    static void Unregister(std::string_view path);
    // Every template whose path lies under the folder ("Stage/Needle" finds "Stage/Needle/A" and
    // "Stage/Needle/Sub/B", not "Stage/NeedleX"), in path order, so callers pick from them repeatably.
    static std::vector<const Template*> Under(std::string_view folder);
};

// A copy of the template, named "<name>(Clone)", under the parent (or at the scene root).
SceneObject& Instantiate(const Template& original, Transform* parent = nullptr);
// By resource path; nullptr with one log line when no template has that path.
SceneObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
// A copy of a live object built from a template: rebuilt from that template, with the object's
// name, tag, layer, active flag and local pose. Objects not built from a template can't be copied.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

}  // namespace engine
