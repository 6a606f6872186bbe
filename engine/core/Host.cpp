/*
 * Owns the tree of scene objects and drives it: creation and waking, frame hooks, deferred
 * destruction and scene loads. StepFrame sets the order: fixed steps, Start, Update, routines,
 * LateUpdate, rendering, then queued destroys and a pending scene load. Hooks may change the scene
 * during a walk, so many walks go by index or through Refs that read as empty once their target is
 * freed. Update, LateUpdate and FixedUpdate are reached through lists sorted by creation order,
 * which RefreshHookLists keeps in step with each behaviour's enabled, active and started state.
 */
#include "engine/core/Host.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

namespace engine {
namespace {
Host* currentHost = nullptr;
// Masks a type's hook bits down to those that have a list here; the contact hooks have none.
constexpr std::uint32_t FrameHooks = HookFixedUpdate | HookUpdate | HookLateUpdate;

template <typename T>
void CompactRefs(std::vector<Ref<T>>& refs) {
    std::erase_if(refs, [](const Ref<T>& ref) { return ref.Get() == nullptr; });
}

// Pre-order walk over an object and its descendants, tolerant of children added during the walk.
template <typename Fn>
void ForSubtree(SceneObject& object, Fn&& fn) {
    fn(object);
    auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) ForSubtree(transform.GetChild(i).gameObject(), fn);
}
}  // namespace

Host::Host() {
    assert(!currentHost && "only one engine::Host may exist at a time");
    currentHost = this;
}

Host::~Host() {
    // Everything still alive goes through OnDisable and OnDestroy, so singletons forget it.
    scheduler.StopEverything();
    while (!roots.empty()) DestroyObjectNow(*roots.back());
    // Again, because an OnDisable or OnDestroy run by the loop above may have started new
    // routines.
    scheduler.StopEverything();
    // Systems outlive the objects, since DestroyObjectNow reports what it frees to them.
    systems.clear();
    // Cleared after the teardown, so hooks run by it can still call Host::Current().
    currentHost = nullptr;
    // What this run left in the process-wide stores goes too, so the next host starts as a new process.
    HostState::EndHost();
}

Host& Host::Current() {
    assert(currentHost && "create an engine::Host before using the scene");
    return *currentHost;
}

Host* Host::CurrentOrNull() { return currentHost; }

template <typename Fn>
void Host::Guarded(Behaviour& behaviour, const char* hook, Fn&& fn) {
    // An exception ends only this one hook and the walk goes on to the next behaviour. Callers set
    // awoken, enableHookDone or started before calling, so a hook that threw counts as run and is
    // not retried.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{} of '{}' failed: {}", hook, behaviour.name(), e.what());
    } catch (...) {
        Log::Error("{} of '{}' failed with an exception of unknown type", hook, behaviour.name());
    }
}

template <typename Hook>
void Host::ForEachSystem(Hook hook) {
    // By index: a system may be added on first use from inside a hook (the first tween made in a
    // contact callback), and that must not invalidate the walk.
    for (std::size_t i = 0; i < systems.size(); ++i) hook(*systems[i].system);
}

// ---- objects and components ----

SceneObject& Host::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject& object = *owned;
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->owner = &object;
    // The concrete type is known here, so the record is stored now and Type() need not look it up
    // later.
    transform->componentType = &detail::TypeOf<Transform>();
    object.transformComponent = transform.get();
    object.components.push_back(std::move(transform));
    objects.emplace_back(&object);
    componentsInOrder.emplace_back(object.transformComponent);
    if (constructionDepth > 0) {
        // Must be set before RefreshActive below, which then leaves the object inactive whatever
        // its parent's state. EndConstruction wakes the whole batch together.
        object.constructing = true;
        constructionBatch.emplace_back(&object);
    }
    bool parentActive = true;
    if (parent) {
        object.transformComponent->parentTransform = parent;
        parent->children.push_back(std::move(owned));
        parent->Touch();
        parentActive = parent->gameObject().activeInHierarchy();
    } else {
        roots.push_back(std::move(owned));
    }
    RefreshActive(object, parentActive);
    return object;
}

void Host::OnComponentAdded(SceneObject& object, Component& component) {
    // Registers the component and, on an active object, wakes a behaviour before returning, so its
    // Awake and OnEnable have run by then. On an inactive object the waking is left to
    // RefreshActive or EndConstruction.
    componentsInOrder.emplace_back(&component);
    if (auto* behaviour = AsBehaviour(&component)) {
        behaviour->creationOrder = nextBehaviourOrder++;
        behaviours.emplace_back(behaviour);
        if (object.activeInHierarchy()) WakeBehaviour(*behaviour);
    }
}

void Host::WakeBehaviour(Behaviour& behaviour) {
    // Runs Awake once in a behaviour's life, and OnEnable when no earlier one is still unmatched.
    // A disabled behaviour on an active object still gets its Awake; its OnEnable waits for
    // SetEnabled(true).
    if (behaviour.IsDestroying()) return;
    if (!behaviour.awoken) {
        behaviour.awoken = true;
        // Queued before Awake runs, so a behaviour that Awake creates lines up for Start behind
        // this one.
        pendingStart.emplace_back(&behaviour);
        startsMayRun = true;
        Guarded(behaviour, "Awake", [&] { behaviour.Awake(); });
    }
    // Awake may have disabled it, deactivated its object or destroyed it.
    if (behaviour.enabledFlag && !behaviour.enableHookDone && behaviour.gameObject().activeInHierarchy()) {
        behaviour.enableHookDone = true;
        Guarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    }
}

void Host::DisableBehaviour(Behaviour& behaviour) {
    // OnDisable runs only to match an earlier OnEnable. The flag is lowered first, so a nested
    // call from inside the hook can't run it twice.
    if (behaviour.enableHookDone) {
        behaviour.enableHookDone = false;
        Guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
    // After the hook, so routines started by OnDisable are stopped too.
    // Behaviour::SetEnabled(false) does not pass through here and makes no such call.
    scheduler.StopAll(behaviour);
}

// ---- frame hook lists ----

void Host::RefreshHookLists(Behaviour& behaviour) {
    // The owner is still null when a constructor calls SetEnabled, so such a behaviour counts as
    // not live.
    const bool live = behaviour.enabledFlag && behaviour.owner && behaviour.gameObject().activeInHierarchy();
    // A live behaviour without its Start goes into no list yet; the flag makes the next RunStarts
    // look for it.
    if (live && !behaviour.started) startsMayRun = true;
    const bool running = live && behaviour.started;
    SetListedHooks(behaviour, running ? behaviour.Type().hooks() & FrameHooks : 0);
}

void Host::SetListedHooks(Behaviour& behaviour, std::uint32_t wanted) {
    // Adds the behaviour to or removes it from just the lists whose bit differs between wanted and
    // listedHooks. Going from Update to Update and LateUpdate touches the LateUpdate list alone.
    if (wanted == behaviour.listedHooks) return;
    for (HookList* list : {&fixedUpdateList, &updateList, &lateUpdateList}) {
        const bool want = (wanted & list->hook) != 0;
        if (want == ((behaviour.listedHooks & list->hook) != 0)) continue;
        auto& members = list->members;
        // Members are sorted by creationOrder, which no two behaviours share, so this finds either
        // the behaviour itself or the place to insert it. With orders 2, 5 and 9 listed, order 7
        // goes in before 9.
        auto at = std::lower_bound(
            members.begin(), members.end(), behaviour.creationOrder,
            [](const Behaviour* b, std::uint64_t order) { return b->creationOrder < order; });
        if (want) {
            members.insert(at, &behaviour);
        } else {
            assert(at != members.end() && *at == &behaviour && "hook lists out of step with listedHooks");
            members.erase(at);
        }
        // Tells a ForEachRunningBehaviour walk in progress that its index no longer holds.
        ++list->version;
    }
    behaviour.listedHooks = wanted;
}

void Host::RefreshHookListsOf(SceneObject& object) {
    for (auto& component : object.components) {
        if (auto* behaviour = AsBehaviour(component.get())) RefreshHookLists(*behaviour);
    }
}

void Host::ForgetBehaviour(Behaviour& behaviour) { SetListedHooks(behaviour, 0); }

Behaviour::~Behaviour() {
    // The lists hold plain pointers, so a listed behaviour must leave them before its memory goes.
    // Clearing needs only creationOrder and listedHooks; Type() would not do here, as the derived
    // part is already destroyed.
    if (listedHooks == 0) return;
    if (auto* host = Host::CurrentOrNull()) host->ForgetBehaviour(*this);
}

void Host::RefreshActive(SceneObject& object, bool parentActive) {
    // Combines the object's own switch with its parent's result. An object still under
    // construction counts as inactive.
    const bool now = object.activeFlag && !object.constructing && parentActive;
    // With the result unchanged nothing below can change either, since children depend on this
    // object through that flag alone.
    if (now == object.activeInHierarchyFlag) return;
    object.activeInHierarchyFlag = now;
    // Before any hook runs, so that behaviours of an object deactivated in the middle of an Update
    // pass drop out of that pass.
    RefreshHookListsOf(object);
    // By index: hooks may add components or children as we go.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        auto* behaviour = AsBehaviour(object.components[i].get());
        if (!behaviour) continue;
        if (object.activeInHierarchyFlag != now) return;  // a hook flipped it back; that call did the rest
        if (now) {
            WakeBehaviour(*behaviour);
        } else {
            DisableBehaviour(*behaviour);
        }
    }
    auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        // Passes the flag as it stands now, because a hook may have flipped it since; the children
        // then keep what that inner call gave them.
        RefreshActive(transform.GetChild(i).gameObject(), object.activeInHierarchyFlag);
    }
}

void Host::OnActiveChanged(SceneObject& object) {
    auto* parent = object.transform().parent();
    // A root has no parent to hold it back, so only its own switch counts.
    RefreshActive(object, parent ? parent->gameObject().activeInHierarchy() : true);
}

void Host::BeginConstruction() { ++constructionDepth; }

void Host::EndConstruction() {
    assert(constructionDepth > 0 && "EndConstruction without BeginConstruction");
    // Constructions nest, and only the outermost end wakes the batch.
    if (--constructionDepth > 0) return;
    // Taken out of the member first, because an Awake below may open a construction of its own and
    // fill constructionBatch again.
    auto batch = std::move(constructionBatch);
    constructionBatch.clear();
    // First every object of the batch becomes active, so that any Awake can find all of them,
    // then each is woken in creation order.
    std::vector<SceneObject*> woken;
    for (auto& entry : batch) {
        if (auto* object = entry.Get()) object->constructing = false;
    }
    for (auto& entry : batch) {
        auto* object = entry.Get();
        if (!object) continue;
        auto* parent = object->transform().parent();
        // Set directly rather than through RefreshActive, which would run this object's Awake
        // while later ones in the batch were still inactive.
        object->activeInHierarchyFlag =
            object->activeFlag && (!parent || parent->gameObject().activeInHierarchy());
        RefreshHookListsOf(*object);
    }
    for (auto& entry : batch) {
        auto* object = entry.Get();
        if (!object || !object->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            if (auto* behaviour = AsBehaviour(object->components[i].get())) {
                // An earlier hook may have deactivated the object. Its remaining behaviours are
                // then woken by RefreshActive when it is next activated.
                if (!object->activeInHierarchy()) break;
                WakeBehaviour(*behaviour);
            }
        }
    }
}

void Host::KeepAcrossSceneLoads(SceneObject& object) {
    // PerformSceneLoad looks at the mark on roots only, so it goes on the topmost ancestor.
    // Keeping one child therefore keeps the whole tree it sits in.
    SceneObject* root = &object;
    while (auto* parent = root->transform().parent()) root = &parent->gameObject();
    root->keptAcrossLoads = true;
}

std::unique_ptr<SceneObject> Host::Detach(SceneObject& object) {
    // Moves ownership from the parent's children, or from the roots, to the caller. The object
    // stays valid while the caller holds the result; dropping it frees the object and its subtree.
    std::unique_ptr<SceneObject> owned;
    auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
        assert(it != list.end() && "scene object is not where its transform says it is");
        owned = std::move(*it);
        list.erase(it);
    };
    if (auto* parent = object.transform().parentTransform) {
        take(parent->children);
        parent->Touch();
    } else {
        take(roots);
    }
    object.transform().parentTransform = nullptr;
    return owned;
}

void Host::Reparent(SceneObject& object, Transform* newParent) {
    auto owned = Detach(object);
    if (newParent) {
        object.transform().parentTransform = newParent;
        // Under a parent, the root above decides what is kept. Moving the object back to the top
        // later does not bring the mark back.
        object.keptAcrossLoads = false;
        newParent->children.push_back(std::move(owned));
        newParent->Touch();
    } else {
        roots.push_back(std::move(owned));
    }
    object.transform().Touch();
    // The new parent may differ in active state from the old one, so this can run OnEnable or
    // OnDisable across the subtree.
    OnActiveChanged(object);
}

// ---- destruction ----

void Host::Destroy(Object& object) {
    // Marks now and frees in FlushDestroys. A repeated request ends here, and so does one for a
    // child or component whose object was destroyed earlier, since the marking below covers the
    // whole subtree.
    if (object.destroying) return;
    if (object.IsComponent() && ComponentCast<Transform>(static_cast<Component*>(&object))) {
        Log::Error("A Transform can't be destroyed on its own; destroy its object '{}' instead",
                   static_cast<Transform&>(object).name());
        return;
    }
    object.destroying = true;
    if (!object.IsComponent()) {
        ForSubtree(static_cast<SceneObject&>(object), [](SceneObject& o) {
            o.destroying = true;
            for (auto& component : o.components) component->destroying = true;
        });
    }
    pendingDestroy.emplace_back(&object);
}

void Host::FlushDestroys() {
    // By index: OnDestroy may destroy more, and those go in this same flush.
    for (std::size_t i = 0; i < pendingDestroy.size(); ++i) {
        // Something queued may have been freed along with another object since; its Ref then reads
        // as empty and is passed over.
        if (auto* object = pendingDestroy[i].Get()) ProcessDestroy(*object);
    }
    pendingDestroy.clear();
}

void Host::ProcessDestroy(Object& object) {
    if (object.IsComponent()) {
        DestroyComponentNow(static_cast<Component&>(object));
    } else {
        DestroyObjectNow(static_cast<SceneObject&>(object));
    }
}

void Host::DestroyComponentNow(Component& component) {
    // The hooks below may get the component freed, so the reference must not be used again once
    // this reads as empty.
    Ref<Component> alive(&component);
    if (auto* behaviour = AsBehaviour(&component)) {
        DisableBehaviour(*behaviour);
        // A behaviour that never had its Awake gets no OnDestroy.
        if (behaviour->awoken) Guarded(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
    }
    if (!alive) return;
    ForEachSystem([&](EngineSystem& system) { system.OnObjectDestroyed(component); });
    auto& list = component.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);  // frees it; its handles read as empty from here
    registriesDirty = true;
}

void Host::DestroyObjectNow(SceneObject& object) {
    Ref<SceneObject> alive(&object);
    // Scene loads and the host's destructor come here without Destroy, so the marks are set here
    // as well. They keep WakeBehaviour from waking anything in the subtree while it goes.
    ForSubtree(object, [](SceneObject& o) {
        o.destroying = true;
        for (auto& component : o.components) component->destroying = true;
    });
    // OnDisable for the whole subtree first, then OnDestroy, while every object still exists.
    ForSubtree(object, [this](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            if (auto* behaviour = AsBehaviour(o.components[i].get())) DisableBehaviour(*behaviour);
        }
    });
    ForSubtree(object, [this](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            auto* behaviour = AsBehaviour(o.components[i].get());
            if (behaviour && behaviour->awoken)
                Guarded(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
        }
    });
    if (!alive) return;
    // Systems are told while the memory still exists, each object's components before the object
    // itself, so they can drop what they hold on them.
    ForSubtree(object, [this](SceneObject& o) {
        ForEachSystem([&](EngineSystem& system) {
            for (auto& component : o.components) system.OnObjectDestroyed(*component);
            system.OnObjectDestroyed(o);
        });
    });
    auto owned = Detach(object);
    owned.reset();
    registriesDirty = true;
}

void Host::CompactRegistries() {
    // Refs to freed objects stay in the registries until this runs, which is why readers check for
    // null. Removal keeps the order, and tag searches rely on it for creation order.
    if (!registriesDirty) return;
    registriesDirty = false;
    CompactRefs(objects);
    CompactRefs(componentsInOrder);
    CompactRefs(behaviours);
}

// ---- the frame ----

template <typename Hook>
void Host::ForEachRunningBehaviour(HookList& list, Hook hook) {
    // In creation order, each behaviour as it stands when the walk reaches it; behaviours added during
    // the pass wait for the next one. A hook may change the list: the walk then finds its place again
    // after the last behaviour it called.
    const std::uint64_t addedBefore = nextBehaviourOrder;
    std::uint64_t seen = list.version;
    std::uint64_t lastCalled = 0;
    for (std::size_t i = 0;; ++i) {
        if (list.version != seen) {
            seen = list.version;
            // Finds the first member after the last one called. With orders 1, 4, 7 and 9, if 4
            // removes itself during its hook, 7 moves to index 1; going on to index 2 would skip
            // it.
            i = static_cast<std::size_t>(
                std::upper_bound(
                    list.members.begin(), list.members.end(), lastCalled,
                    [](std::uint64_t order, const Behaviour* b) { return order < b->creationOrder; }) -
                list.members.begin());
        }
        if (i >= list.members.size()) return;
        Behaviour& behaviour = *list.members[i];
        if (behaviour.creationOrder >= addedBefore) return;
        // Noted before the call, because the hook may free the behaviour.
        lastCalled = behaviour.creationOrder;
        hook(behaviour);
    }
}

void Host::RunStarts() {
    // The waiting ones can only become ready through an enable, an activation or a new behaviour,
    // and each of those sets the flag: without one, the list is not walked at all.
    if (!startsMayRun) return;
    // Lowered before the walk, so a Start that enables a behaviour already passed over raises it
    // again for the next pass.
    startsMayRun = false;
    // By index: a Start may create behaviours, and they start in this same pass. The ones still
    // waiting move to the front, in their order.
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        auto* behaviour = pendingStart[i].Get();
        if (!behaviour || behaviour->started) continue;
        if (!behaviour->enabledFlag || !behaviour->gameObject().activeInHierarchy()) {
            if (waiting != i) pendingStart[waiting] = std::move(pendingStart[i]);
            ++waiting;
            continue;
        }
        // Marked and listed before Start runs, so the behaviour gets its first Update in this same
        // frame. The frame's fixed steps are already over, so FixedUpdate comes in a later frame
        // at the earliest.
        behaviour->started = true;
        RefreshHookLists(*behaviour);
        Guarded(*behaviour, "Start", [&] { behaviour->Start(); });
    }
    // Drops the started and freed entries left behind the waiting ones. With A, B and C queued and
    // only B disabled, B moves to slot 0 and the size becomes 1.
    pendingStart.resize(waiting);
}

void Host::RunFixedSteps() {
    auto& c = clockState;
    // Time short of a full step carries over to the next frame: 0.05 s with steps of 0.02 s runs
    // two and keeps 0.01 s. A step length of zero runs none, where the loop would otherwise never
    // end.
    c.fixedAccumulator += c.deltaTime;
    // A small tolerance, so that 5 frames of 1/60 s hold 4 steps of 0.02 s as arithmetic says.
    while (c.fixedDeltaTime > 0 && c.fixedAccumulator + 1e-6 >= c.fixedDeltaTime) {
        // The tolerance can admit a step slightly larger than what is left, so the remainder is
        // held at zero or above.
        c.fixedAccumulator = std::max(0.0, c.fixedAccumulator - c.fixedDeltaTime);
        c.inFixedStep = true;
        c.fixedTime += c.fixedDeltaTime;
        // At a timeScale of 0.5, a 0.02 s step stands for 0.04 s of unscaled time. The check
        // avoids dividing by zero.
        c.fixedUnscaledTime += c.timeScale > 0 ? c.fixedDeltaTime / c.timeScale : 0;
        // FixedUpdate goes ahead of the systems' step, so what it sets can count in that step;
        // routines waiting for the step resume after both.
        ForEachRunningBehaviour(
            fixedUpdateList, [this](Behaviour& b) { Guarded(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
        ForEachSystem([&](EngineSystem& system) { system.FixedStep(c.fixedDeltaTime); });
        scheduler.AfterPhysicsStep(c);
        c.inFixedStep = false;
    }
}

void Host::StepFrame(float unscaledDeltaSeconds) {
    assert(!frameRunning && "StepFrame is not re-entrant");
    frameRunning = true;
    auto& c = clockState;
    c.frameCount += 1;
    c.unscaledDeltaTime = unscaledDeltaSeconds;
    // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 2, a 0.5 s frame
    // advances time by 0.2 s. This also limits how many fixed steps a slow frame can cause. The
    // unscaled clocks take the full 0.5 s.
    c.deltaTime = std::min(unscaledDeltaSeconds, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += unscaledDeltaSeconds;
    c.realtimeSinceStartup += unscaledDeltaSeconds;

    ForEachSystem([](EngineSystem& system) { system.BeginFrame(); });
    RunFixedSteps();
    RunStarts();
    ForEachRunningBehaviour(updateList, [this](Behaviour& b) { Guarded(b, "Update", [&] { b.Update(); }); });
    scheduler.AfterUpdate(c);
    ForEachSystem([](EngineSystem& system) { system.Animate(); });
    ForEachRunningBehaviour(lateUpdateList,
                            [this](Behaviour& b) { Guarded(b, "LateUpdate", [&] { b.LateUpdate(); }); });
    ForEachSystem([](EngineSystem& system) { system.Render(); });
    scheduler.AtEndOfFrame(c);
    // Waits until hooks, rendering and routines are done, so objects destroyed earlier in the
    // frame still exist for them.
    FlushDestroys();
    ForEachSystem([](EngineSystem& system) { system.EndFrame(); });
    if (sceneLoadPending) {
        // Lowered before the load, so a LoadScene call from the new scene's Awake stays pending
        // until the end of the next frame.
        sceneLoadPending = false;
        PerformSceneLoad(std::exchange(pendingScene, {}));
    }
    CompactRegistries();
    frameRunning = false;
}

// ---- scenes ----

bool Host::LoadScene(std::string_view name) {
    if (!Scenes::Find(name)) {
        Log::Error("Scene '{}' couldn't be loaded: no scene of that name is registered", name);
        return false;
    }
    // During a frame only the name is stored, because loading destroys objects the frame is still
    // walking; a later request in the same frame replaces it. Otherwise the load is complete when
    // this returns.
    if (frameRunning) {
        pendingScene = std::string(name);
        sceneLoadPending = true;
    } else {
        PerformSceneLoad(std::string(name));
    }
    return true;
}

void Host::PerformSceneLoad(const std::string& name) {
    const auto* builder = Scenes::Find(name);
    if (!builder) return;
    FlushDestroys();
    // Everything not kept goes, with its OnDisable and OnDestroy, before the new scene is built.
    std::vector<Ref<SceneObject>> leaving;
    // Collected as Refs first, since destroying a root changes this list and its hooks may free
    // other roots.
    for (auto& root : roots) {
        if (!root->keptAcrossLoads) leaving.emplace_back(root.get());
    }
    for (auto& entry : leaving) {
        if (auto* object = entry.Get()) DestroyObjectNow(*object);
    }
    // Takes what the hooks of the leaving objects queued, such as parts of kept objects, before
    // the new scene is built.
    FlushDestroys();
    activeScene = name;
    // Makes the whole scene one batch, so no Awake runs until the builder has finished.
    BeginConstruction();
    try {
        (*builder)();
    } catch (const std::exception& e) {
        Log::Error("Scene '{}' failed to build: {}", name, e.what());
    }
    // Also reached after a logged build failure: the objects made up to that point are woken and
    // stay.
    EndConstruction();
    CompactRegistries();
    // By now the new objects have had Awake and OnEnable, but not Start, which waits for
    // RunStarts.
    if (sceneLoaded) sceneLoaded(name);
}

// ---- application events ----

template <typename Fn>
void Host::ForEachAwakeActive(const char* hook, Fn&& fn) {
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        auto* b = behaviours[i].Get();
        // The enabled flag is not checked, so disabled behaviours on active objects get these
        // events too.
        if (b && b->awoken && b->gameObject().activeInHierarchy()) Guarded(*b, hook, [&] { fn(*b); });
    }
}

void Host::SendApplicationPause(bool paused) {
    ForEachAwakeActive("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Host::SetSuspended(bool suspended) {
    // Repeating the current state sends nothing. On a change, systems hear of it before behaviours
    // do, both when suspending and when resuming.
    if (suspended == suspendedState) return;
    suspendedState = suspended;
    ForEachSystem([suspended](EngineSystem& system) { system.OnSuspend(suspended); });
    SendApplicationPause(suspended);
}

void Host::SendApplicationFocus(bool focused) {
    ForEachAwakeActive("OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Host::SendApplicationQuit() {
    // Quit is sent once per host, however many times it is asked for.
    if (quitSent) return;
    quitSent = true;
    ForEachAwakeActive("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---- shorthands ----

SceneObject& CreateObject(std::string name, Transform* parent) {
    return Host::Current().CreateObject(std::move(name), parent);
}

void Destroy(Object* object) {
    if (object) Host::Current().Destroy(*object);
}

void KeepAcrossSceneLoads(SceneObject& object) { Host::Current().KeepAcrossSceneLoads(object); }

namespace {
// Calls visit for each active object with the tag, in creation order, until it returns true.
template <typename Visit>
void VisitTagged(std::string_view tag, Visit&& visit) {
    auto* host = Host::CurrentOrNull();
    if (!host) return;
    // Both visitors below only record pointers, so the registry does not change under this loop.
    for (const auto& entry : host->AllObjects()) {
        auto* object = entry.Get();
        if (object && !object->IsDestroying() && object->activeInHierarchy() && object->CompareTag(tag) &&
            visit(*object))
            return;
    }
}
}  // namespace

std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    VisitTagged(tag, [&](SceneObject& object) {
        found.push_back(&object);
        return false;
    });
    return found;
}

SceneObject* FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    VisitTagged(tag, [&](SceneObject& object) {
        found = &object;
        return true;
    });
    return found;
}

SceneObject* FindObject(std::string_view nameOrPath) {
    auto* host = Host::CurrentOrNull();
    if (!host) return nullptr;
    const auto slash = nameOrPath.find('/');
    // Without a slash this is the whole text. For "Canvas/Panel/Title" the root name is "Canvas",
    // and "Panel/Title" is looked up inside it.
    const auto rootName = nameOrPath.substr(0, slash);
    for (const auto& root : host->Roots()) {
        if (!root->activeInHierarchy() || root->IsDestroying() || root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a path not found under one, or found inactive, is tried under
        // the next.
        if (auto* found = root->Find(nameOrPath.substr(slash + 1)); found && found->activeInHierarchy())
            return found;
    }
    return nullptr;
}

}  // namespace engine
