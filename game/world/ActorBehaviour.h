// ActorBehaviour<T>: a part of an actor (the hero, a follower) that finds its facade T on the same
// object. The owner is looked up on first use, so parts may be added in any order.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

template <typename T>
class ActorBehaviour : public engine::Behaviour {
public:
    T* owner() {
        if (!ownerCache) ownerCache = GetComponent<T>();
        return ownerCache.Get();
    }
    virtual void SetOwner(T* value) { ownerCache = value; }
    virtual void Init() {}

protected:
    void Awake() override { owner(); }

private:
    engine::Ref<T> ownerCache;
};

// The physics part of an actor.
template <typename T>
class ActorPhysics : public ActorBehaviour<T> {
public:
    virtual void EnablePhysics() {}
    virtual void DisablePhysics() {}
};
