/*
 * Forwards component accessors to the owning object, and holds the part of Behaviour that game
 * code calls to switch itself on or off and to run routines. Hook lists and the routine scheduler
 * belong to the host, so these methods update or ask the current Host.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name(); }
const std::string& Component::tag() const { return owner->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

ComponentType& Component::LearnType() const {
    componentType = &ComponentType::Of(typeid(*this));
    return *componentType;
}

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Comes before the awoken check because enabling a behaviour that still waits for its Start
    // must make the host look at its waiting list again.
    if (auto* host = Host::CurrentOrNull()) host->RefreshHookLists(*this);
    if (!awoken || IsDestroying()) return;
    if (value && gameObject().activeInHierarchy() && !enableHookDone) {
        enableHookDone = true;
        OnEnable();
    } else if (!value && enableHookDone) {
        enableHookDone = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabledFlag && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '{}' is inactive", name());
        return {};
    }
    return Host::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.Lock();
    // A handle to another behaviour's routine is ignored.
    if (state && state->host == this) Host::Current().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() { Host::Current().routines().StopAll(*this); }

}  // namespace engine
