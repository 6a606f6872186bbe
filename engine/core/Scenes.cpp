/*
 * Keeps two process-wide registries, scene builders by name and templates by path, and builds
 * scene objects from the templates. Template changes made while a host exists are first recorded
 * in a journal, which is played backwards when that host's run ends; scene registrations are not
 * journaled and stay. Instantiating by path or from an existing object ends in the same routine,
 * which creates a root object and runs the template's build function on it between the host's
 * begin and end of construction.
 */
#include "engine/core/Scenes.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Built on first call, so registration from another file's static initialiser finds a live map.
// The transparent std::less<> allows lookup by string_view without making a string.
std::map<std::string, Scenes::Builder, std::less<>>& SceneRegistry() {
    static std::map<std::string, Scenes::Builder, std::less<>> registry;
    return registry;
}
// Templates keep stable addresses: pools and objects hold pointers to them.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& TemplateRegistry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
    return registry;
}

// A change a host's run made to the registry: the path, and the template it replaced or removed (empty:
// the path was free).
struct TemplateChange {
    std::string path;
    std::optional<Template> before;
};

// Writes to the registry directly, not through Register or Unregister, so undoing records no new
// changes. A template that was unregistered during the run comes back at a new address.
void PutBack(TemplateChange& change) {
    auto& registry = TemplateRegistry();
    if (!change.before) {
        registry.erase(change.path);
        return;
    }
    auto& slot = registry[change.path];
    if (slot)
        *slot = std::move(*change.before);  // the address stays: the registry's own templates keep theirs
    else
        slot = std::make_unique<Template>(std::move(*change.before));
}

// Templates registered or removed while a host runs are that run's: its end puts back, newest first,
// what was there before, so the next host finds the templates registered before any host (the
// program's own, at start-up) and nothing a run added.
std::vector<TemplateChange>& RunChanges() {
    static std::vector<TemplateChange> changes;
    static const ResetWithHost resetWithHost{[] {
        auto undo = std::exchange(changes, {});
        // Order matters: if a free path is registered twice, the journal holds "empty", then the
        // first template. Backwards, the first template returns and is then erased; forwards, it
        // would be left behind.
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) PutBack(*it);
    }};
    return changes;
}

// Must run before the registry is touched. It copies the template by value, because Register
// overwrites the existing object in place.
void NoteChange(std::string_view path) {
    if (!Host::CurrentOrNull()) return;
    auto& registry = TemplateRegistry();
    auto it = registry.find(path);
    std::optional<Template> before;
    if (it != registry.end() && it->second) before = *it->second;
    RunChanges().push_back({std::string(path), std::move(before)});
}
}  // namespace

void Scenes::Register(std::string name, Builder builder) {
    SceneRegistry()[std::move(name)] = std::move(builder);
}

const Scenes::Builder* Scenes::Find(std::string_view name) {
    auto& registry = SceneRegistry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

std::vector<std::string> Scenes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : SceneRegistry()) names.push_back(name);
    return names;
}

void Scenes::Unregister(std::string_view name) {
    auto& registry = SceneRegistry();
    if (auto it = registry.find(name); it != registry.end()) registry.erase(it);
}

const Template& Templates::Register(std::string path, std::function<void(SceneObject& root)> build) {
    NoteChange(path);
    auto& slot = TemplateRegistry()[path];
    if (!slot) slot = std::make_unique<Template>();
    const auto slash = path.rfind('/');
    // "UI/Button" is named "Button"; a path without a slash is its own name. This reads path
    // before the next line moves it away.
    slot->name = slash == std::string::npos ? path : path.substr(slash + 1);
    slot->path = std::move(path);
    slot->build = std::move(build);
    return *slot;
}

const Template* Templates::Find(std::string_view path) {
    auto& registry = TemplateRegistry();
    auto it = registry.find(path);
    return it == registry.end() ? nullptr : it->second.get();
}

std::vector<const Template*> Templates::Under(std::string_view folder) {
    std::string prefix(folder);
    // The added slash makes "UI" match "UI/Button" but not "UIExtra/Panel". An empty folder
    // matches every template.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const Template*> found;
    auto& registry = TemplateRegistry();
    for (auto it = registry.lower_bound(prefix); it != registry.end(); ++it) {
        // Keys are sorted, so matches are contiguous and the first mismatch ends the search.
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        found.push_back(it->second.get());
    }
    return found;
}

void Templates::Unregister(std::string_view path) {
    auto& registry = TemplateRegistry();
    auto it = registry.find(path);
    if (it == registry.end()) return;
    NoteChange(path);
    // Frees the Template, so pointers from Find or Register end here.
    registry.erase(it);
}

SceneObject& Instantiate(const Template& original, Transform* parent) {
    auto& host = Host::Current();
    host.BeginConstruction();
    auto& root = host.CreateObject(original.name + "(Clone)", parent);
    root.origin = &original;
    try {
        // A build that throws a standard exception still reaches EndConstruction, and the caller
        // gets the partly built root.
        if (original.build) original.build(root);
    } catch (const std::exception& e) {
        Log::Error("Template '{}' failed to build: {}", original.path, e.what());
    }
    host.EndConstruction();
    return root;
}

SceneObject* Instantiate(std::string_view templatePath, Transform* parent) {
    const auto* original = Templates::Find(templatePath);
    if (!original) {
        Log::Error("No template at '{}'", templatePath);
        return nullptr;
    }
    return &Instantiate(*original, parent);
}

// Runs the template's build again instead of cloning: only the root's name, tag, layer, local pose
// and active flag carry over, not later changes to components or children.
SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    if (!original.origin) {
        Log::Error("'{}' can't be copied: it was not built from a template", original.name());
        return nullptr;
    }
    auto& host = Host::Current();
    host.BeginConstruction();
    auto& copy = Instantiate(*original.origin, parent);
    copy.SetName(original.name() + "(Clone)");
    copy.SetTag(original.tag());
    copy.SetLayer(original.layer());
    copy.transform().SetLocalPosition(original.transform().localPosition());
    copy.transform().SetLocalRotation(original.transform().localRotation());
    copy.transform().SetLocalScale(original.transform().localScale());
    copy.SetActive(original.activeSelf());
    host.EndConstruction();
    return &copy;
}

}  // namespace engine
