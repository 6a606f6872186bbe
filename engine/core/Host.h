// Host: the running engine. Owns the scene's objects, the clock, the routine scheduler and the engine
// systems (input, physics, animation, rendering), and runs frames in the fixed order below.
//
// One frame: input and UI events; fixed steps (FixedUpdate, physics step, contacts, routines waiting
// for the physics step) while the scaled-time accumulator holds a fixed step; Start for components
// that have not started, then Update; routines waiting for frames, seconds or conditions; animation,
// then LateUpdate; rendering, then end-of-frame routines; deferred destroys; a requested scene load.
//
// The state behind the engine's static facades (Application and Screen values, preferences, the data
// folder, the resource cache) and every holder registered with HostState belongs to the host's run:
// what is set before a host is made (the store opened, the flags set) is what that host uses, and its
// end returns all of it to the defaults, closing a store still open, so the next host starts clean.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

class Behaviour;

// A part of the engine that the frame loop drives. Each hook runs at its point of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                            // input snapshot, UI pointer events
    virtual void FixedStep(float /*fixedDeltaSeconds*/) {}  // one physics step and its contacts
    virtual void Animate() {}                               // tweens and animators, before LateUpdate
    virtual void Render() {}                                // draw the frame
    virtual void EndFrame() {}                              // after deferred destroys
    virtual void OnObjectDestroyed(Object& /*object*/) {}   // just before an object or component is freed
    // The program went to the background (true) or came back (false): stop or restart what runs
    // without frames, such as the sound device.
    virtual void OnSuspend(bool /*suspended*/) {}
};

struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    float unscaledTime = 0;
    float fixedTime = 0;
    float fixedUnscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    double realtimeSinceStartup = 0;
    double fixedAccumulator = 0;  // scaled seconds not yet consumed by fixed steps
    bool inFixedStep = false;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host that runs now; there is one at a time.
    static Host& Current();
    static Host* CurrentOrNull();

    // Runs one frame. Headless hosts pass exactly 1/60 s; a windowed host passes the measured time.
    void StepFrame(float unscaledDeltaSeconds = 1.0f / 60.0f);
    bool InFrame() const { return frameRunning; }

    Clock& clock() { return clockState; }
    const Clock& clock() const { return clockState; }
    RoutineScheduler& routines() { return scheduler; }

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Marks for destruction at the end of the frame (at once when no frame is running is not done:
    // it still waits for the next end of frame, or for FlushDestroys()).
    void Destroy(Object& object);
    void FlushDestroys();
    void KeepAcrossSceneLoads(SceneObject& object);

    // Builds objects with Awake held back until the whole batch is built, as scenes and templates do.
    // The outermost EndConstruction wakes every object of the batch in creation order.
    void BeginConstruction();
    void EndConstruction();

    // Every object and component, in creation order; entries read as empty once freed.
    const std::vector<Ref<SceneObject>>& AllObjects() const { return objects; }
    const std::vector<Ref<Component>>& AllComponents() const { return componentsInOrder; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }

    // Scenes: a load requested during a frame happens at its end; otherwise at once.
    bool LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene; }
    std::function<void(const std::string&)> sceneLoaded;

    // Application events, delivered to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // OnApplicationQuit for every active behaviour, once.
    void SendApplicationQuit();
    // The platform sent the program to the background (a minimised window), as a phone suspends a
    // game: the systems stop what runs on its own (the sound device), then every active behaviour gets
    // OnApplicationPause(true). The frame loop steps no frames until SetSuspended(false) restarts the
    // systems and sends OnApplicationPause(false). Setting the state it already has does nothing.
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspendedState; }
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Engine systems, driven in the order added.
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        systems.push_back({std::type_index(typeid(T)), std::move(system)});
        return added;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& entry : systems) {
            if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
        }
        return nullptr;
    }

    // Internal: called by SceneObject, Transform and Behaviour.
    void OnComponentAdded(SceneObject& object, Component& component);
    // Puts the behaviour in or out of the frame hook lists after a change of its started or enabled
    // flag or of its object's active state; a freed behaviour leaves them.
    void RefreshHookLists(Behaviour& behaviour);
    void ForgetBehaviour(Behaviour& behaviour);
    void OnActiveChanged(SceneObject& object);
    void Reparent(SceneObject& object, Transform* newParent);

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    // The started, enabled, active behaviours whose type overrides one frame hook, in creation order.
    // `version` changes with every insertion or removal, so a walk knows when to find its place again.
    struct HookList {
        BehaviourHook hook;
        std::vector<Behaviour*> members;
        std::uint64_t version = 0;
    };

    void RunFixedSteps();
    void RunStarts();
    template <typename Hook>
    void ForEachRunningBehaviour(HookList& list, Hook hook);
    void RefreshHookListsOf(SceneObject& object);
    void SetListedHooks(Behaviour& behaviour, std::uint32_t hooks);
    void ProcessDestroy(Object& object);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RefreshActive(SceneObject& object, bool parentActive);
    void WakeBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    template <typename Fn>
    void Guarded(Behaviour& behaviour, const char* hook, Fn&& fn);
    template <typename Fn>
    void ForEachAwakeActive(const char* hook, Fn&& fn);
    template <typename Hook>
    void ForEachSystem(Hook hook);
    void PerformSceneLoad(const std::string& name);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void CompactRegistries();

    Clock clockState;
    RoutineScheduler scheduler;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Component>> componentsInOrder;
    std::vector<Ref<Behaviour>> behaviours;
    std::uint64_t nextBehaviourOrder = 1;
    HookList fixedUpdateList{HookFixedUpdate, {}};
    HookList updateList{HookUpdate, {}};
    HookList lateUpdateList{HookLateUpdate, {}};
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<Ref<SceneObject>> constructionBatch;
    std::vector<SystemEntry> systems;
    bool startsMayRun = false;  // something in pendingStart may have become ready to start
    int constructionDepth = 0;
    bool frameRunning = false;
    bool quitRequested = false;
    bool quitSent = false;
    bool suspendedState = false;
    bool registriesDirty = false;
    std::string activeScene;
    std::string pendingScene;
    bool sceneLoadPending = false;
};

// Shorthands on the current host, as scene code uses them.
SceneObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }
void KeepAcrossSceneLoads(SceneObject& object);

namespace detail {
// Calls visit(T&) for each live component of type T, in creation order, until it returns true.
template <typename T, typename Visit>
void VisitComponentsOfType(bool includeInactive, Visit&& visit) {
    auto* host = Host::CurrentOrNull();
    if (!host) return;
    for (const auto& entry : host->AllComponents()) {
        auto* component = entry.Get();
        if (!component || component->IsDestroying()) continue;
        if (!includeInactive && !component->gameObject().activeInHierarchy()) continue;
        if (auto* match = ComponentCast<T>(component); match && visit(*match)) return;
    }
}
}  // namespace detail

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::VisitComponentsOfType<T>(includeInactive, [&](T& match) {
        found = &match;
        return true;
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    detail::VisitComponentsOfType<T>(includeInactive, [&](T& match) {
        found.push_back(&match);
        return false;
    });
    return found;
}

// The first active object with the tag, in creation order; nullptr when none.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
// An active root object by name, or a path from a root ("Canvas/Panel/Button").
SceneObject* FindObject(std::string_view nameOrPath);

}  // namespace engine
