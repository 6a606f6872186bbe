// Component: a piece of data or behaviour attached to a scene object. Owned by its object.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/detail/ComponentType.h"

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

class Component : public Object {
public:
    SceneObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    bool IsBehaviour() const { return behaviourFlag; }
    // The record of this component's concrete type.
    ComponentType& Type() const { return componentType ? *componentType : LearnType(); }
    // The record, or nullptr while it has not been looked up.
    const ComponentType* KnownType() const { return componentType; }

protected:
    Component() { componentFlag = true; }
    bool behaviourFlag = false;  // set by Behaviour, so the engine finds behaviours without a cast

private:
    friend class SceneObject;
    friend class Host;
    ComponentType& LearnType() const;

    SceneObject* owner = nullptr;
    mutable ComponentType* componentType = nullptr;
};

namespace detail {
// A lookup's slow path, once per concrete type and asked type: kept out of line so the fast path
// stays a few loads.
template <typename T>
[[gnu::noinline]] std::ptrdiff_t LearnOffset(const Component* component) {
    return component->Type().OffsetTo<T>(component);
}
}  // namespace detail

// The component as a T (a component type or any interface it implements), or nullptr: what
// dynamic_cast answers, read from the concrete type's record after the first time.
template <typename T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Behaviour>) {
        return component && component->IsBehaviour() ? static_cast<T*>(component) : nullptr;
    } else {
        if (!component) return nullptr;
        using Asked = std::remove_cv_t<T>;
        const auto* type = component->KnownType();
        auto offset = type ? type->KnownOffsetTo<Asked>() : ComponentType::Unknown;
        if (offset == ComponentType::Unknown) [[unlikely]]
            offset = detail::LearnOffset<Asked>(component);
        if (offset == ComponentType::NotA) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
        }
    }
}
template <typename T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
