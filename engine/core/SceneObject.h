// SceneObject: a named node of the scene with a tag, a layer, an active flag, a Transform and components.
// A scene owns its root objects; an object owns its children (through its Transform) and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
struct Template;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string value);
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    bool CompareTag(std::string_view tag) const { return objectTag == tag; }
    int layer() const { return objectLayer; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);

    Transform& transform() const { return *transformComponent; }

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    // A Transform subtype (RectTransform) replaces the object's Transform instead, keeping its pose,
    // parent and children; handles to the replaced Transform read as empty afterwards.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* existing = ComponentCast<T>(transformComponent)) return *existing;
            auto replacement = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
            T& added = *replacement;
            added.componentType = &detail::TypeOf<T>();
            ReplaceTransform(std::move(replacement));
            return added;
        } else {
            auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
            T& added = *component;
            added.componentType = &detail::TypeOf<T>();
            Attach(std::move(component));
            return added;
        }
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = ComponentCast<T>(component.get())) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
        }
        return found;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components; }

    // A descendant by path of child names, "A/B/C"; nullptr when absent.
    SceneObject* Find(std::string_view path) const { return transformComponent->FindObject(path); }

    bool keptAcrossSceneLoads() const;
    // The template this object was built from, if any.
    const Template* origin = nullptr;

private:
    friend class Host;
    friend class Transform;
    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool activeFlag = true;
    bool activeInHierarchyFlag = false;  // set when the object joins the scene
    bool constructing = false;           // being built by a scene or template builder: Awake waits
    bool keptAcrossLoads = false;        // roots only
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;  // [0] is the Transform
};

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (int i = 0; i < transformComponent->childCount(); ++i) {
        if (auto* found =
                transformComponent->GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (auto* match : GetComponents<T>()) found.push_back(match);
    for (int i = 0; i < transformComponent->childCount(); ++i) {
        for (auto* match :
             transformComponent->GetChild(i).gameObject().GetComponentsInChildren<T>(includeInactive))
            found.push_back(match);
    }
    return found;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transformComponent; t; t = t->parent()) {
        if (auto* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

}  // namespace engine
