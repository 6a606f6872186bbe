#include "engine/core/SceneObject.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace engine {

void SceneObject::SetName(std::string value) {
    objectName = std::move(value);
    Transform::NoteRenamed();
}

SceneObject::SceneObject(std::string name) : objectName(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first (they live in the Transform), then the other components, the Transform last.
    transformComponent->children.clear();
    while (components.size() > 1) components.pop_back();
    components.clear();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} for '{}' is out of range: layers are 0 to 31", layer, objectName);
        return;
    }
    objectLayer = layer;
}

void SceneObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    transformComponent->MarkHierarchyChanged();  // while still active, when switched off
    Host::Current().OnActiveChanged(*this);
    transformComponent->MarkHierarchyChanged();  // once active, when switched on
}

bool SceneObject::keptAcrossSceneLoads() const {
    const SceneObject* root = this;
    while (auto* parent = root->transform().parent()) root = &parent->gameObject();
    return root->keptAcrossLoads;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& added = *component;
    components.push_back(std::move(component));
    transformComponent->MarkHierarchyChanged();  // a layout or touch target may have joined
    Host::Current().OnComponentAdded(*this, added);
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    replacement->owner = this;
    replacement->TakeOver(*transformComponent);
    Transform* added = replacement.get();
    components[0] = std::move(replacement);  // frees the plain Transform
    transformComponent = added;
    Host::Current().OnComponentAdded(*this, *added);
    added->OnParentChanged();
}

}  // namespace engine
