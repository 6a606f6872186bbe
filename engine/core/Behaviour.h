// Behaviour: a component with an enabled flag, the frame hooks and routines.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collision2D;
class Collider2D;

class Behaviour : public Component {
public:
    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine's first step now; later steps at the points its waits name.
    // Returns an empty handle when the routine ended in its first step or could not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks, named by when they run.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnWillRenderObject() {}
    // Physics contacts, dispatched after the step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Whether this behaviour's type overrides the hook (a BehaviourHook bit).
    bool Overrides(BehaviourHook hook) const { return (Type().hooks() & hook) != 0; }

    ~Behaviour() override;

protected:
    Behaviour() { behaviourFlag = true; }

private:
    friend class Host;
    friend class RoutineScheduler;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enableHookDone = false;      // OnEnable ran and OnDisable has not yet
    std::uint32_t listedHooks = 0;    // the host's frame hook lists this behaviour is in
    std::uint64_t creationOrder = 0;  // place among the host's behaviours
    std::vector<std::shared_ptr<RoutineState>>
        routines;  // started on it, in start order; may hold ended ones
};

// The component as a behaviour, or nullptr.
inline Behaviour* AsBehaviour(Component* component) {
    return component && component->IsBehaviour() ? static_cast<Behaviour*>(component) : nullptr;
}

namespace detail {
// The hooks T overrides. A hook named through T that still names Behaviour's own declaration is the
// base's no-op. One T declares in a private section or overloads can't be named here: it counts as
// overridden, which only costs a call.
template <typename T>
constexpr std::uint32_t OverriddenHooks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint32_t hooks = 0;
#define ENGINE_HOOK_OVERRIDDEN(hook, bit)                                                                 \
    if constexpr (!requires { requires std::is_same_v<decltype(&T::hook), decltype(&Behaviour::hook)>; }) \
        hooks |= bit;
        ENGINE_HOOK_OVERRIDDEN(FixedUpdate, HookFixedUpdate)
        ENGINE_HOOK_OVERRIDDEN(Update, HookUpdate)
        ENGINE_HOOK_OVERRIDDEN(LateUpdate, HookLateUpdate)
        ENGINE_HOOK_OVERRIDDEN(OnCollisionEnter2D, HookCollisionEnter)
        ENGINE_HOOK_OVERRIDDEN(OnCollisionStay2D, HookCollisionStay)
        ENGINE_HOOK_OVERRIDDEN(OnCollisionExit2D, HookCollisionExit)
        ENGINE_HOOK_OVERRIDDEN(OnTriggerEnter2D, HookTriggerEnter)
        ENGINE_HOOK_OVERRIDDEN(OnTriggerStay2D, HookTriggerStay)
        ENGINE_HOOK_OVERRIDDEN(OnTriggerExit2D, HookTriggerExit)
#undef ENGINE_HOOK_OVERRIDDEN
        return hooks;
    }
}

// The record of concrete type T, with the hooks it overrides.
template <typename T>
ComponentType& TypeOf() {
    static ComponentType& type = ComponentType::Of(typeid(T), OverriddenHooks<T>());
    return type;
}
}  // namespace detail

}  // namespace engine
