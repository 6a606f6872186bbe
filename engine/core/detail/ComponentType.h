// ComponentType: what the engine knows about one concrete component type, so that lookups by type
// (GetComponent<T>, the hook lists, contact delivery) need no dynamic_cast on the frame's path.
//
// Every type a lookup asks for gets a small id on its first use. Each concrete type keeps, per id, how
// to reach that type from its Component base, or that it can't: worked out once by a dynamic_cast on
// the first component of the concrete type that is asked, then read from a table. This answers base
// classes and plain interfaces alike, without every component type having to declare its bases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// The hooks a behaviour type may leave as the base's no-ops; the frame and contact delivery skip a
// behaviour for a hook its type does not override.
enum BehaviourHook : std::uint32_t {
    HookFixedUpdate = 1u << 0,
    HookUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookCollisionEnter = 1u << 3,
    HookCollisionStay = 1u << 4,
    HookCollisionExit = 1u << 5,
    HookTriggerEnter = 1u << 6,
    HookTriggerStay = 1u << 7,
    HookTriggerExit = 1u << 8,
    AllBehaviourHooks = (1u << 9) - 1,
};

namespace detail {
int NextLookupId();
// A small id per type asked for, dense from 0, given on its first lookup; -1 before. A constant
// initial value, not a function-local static, so the lookup's fast path has no guard to test.
template <typename T>
struct LookupId {
    static inline int value = -1;
};
}  // namespace detail

class ComponentType {
public:
    static constexpr std::ptrdiff_t NotA = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::max();

    // The record of a concrete type. Found by its type_info alone it assumes every hook overridden;
    // AddComponent<T> registers the hooks T really overrides.
    static ComponentType& Of(const std::type_info& concrete);
    static ComponentType& Of(const std::type_info& concrete, std::uint32_t hooks);

    std::uint32_t hooks() const { return overriddenHooks; }

    // Byte offset from the Component base to the T within it, NotA, or Unknown until learnt.
    template <typename T>
    std::ptrdiff_t KnownOffsetTo() const {
        const auto id = static_cast<std::size_t>(detail::LookupId<T>::value);  // -1 is past any size
        return id < offsets.size() ? offsets[id] : Unknown;
    }
    // The same, worked out now if need be; `component` is of this type.
    template <typename T>
    std::ptrdiff_t OffsetTo(const Component* component) {
        if (const auto known = KnownOffsetTo<T>(); known != Unknown) return known;
        if (detail::LookupId<T>::value < 0) detail::LookupId<T>::value = detail::NextLookupId();
        return Learn(static_cast<std::size_t>(detail::LookupId<T>::value), component,
                     [](const Component* c) -> const void* { return dynamic_cast<const T*>(c); });
    }

private:
    ComponentType(const std::type_info& concrete, std::uint32_t hooks)
        : type(&concrete), overriddenHooks(hooks) {}
    std::ptrdiff_t Learn(std::size_t id, const Component* component, const void* (*cast)(const Component*));

    const std::type_info* type;
    std::uint32_t overriddenHooks;
    std::vector<std::ptrdiff_t> offsets;  // by lookup id; Unknown until first asked
};

}  // namespace engine
