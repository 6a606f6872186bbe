// PhysicsWorld: the 2D physics of one Host, over Box2D. It is an engine system, added to the host
// the first time something asks for it (PhysicsWorld::Of), and driven by the host's fixed steps:
//   sync moved transforms -> Box2D step -> write body poses to transforms -> contact callbacks.
//
// Contacts are recorded during the step and dispatched after it, pair by pair in the order of the
// colliders' instance ids: enter, stay (every step while touching) and exit, to every behaviour on
// the collider's object and, for a collider on a child of its body, on the body's object too.
// Callbacks reach behaviours on active objects, disabled ones included, so that a behaviour can
// enable itself in response. Collision pairs: a dynamic body against any solid collider.
// Trigger pairs: a trigger and any collider where at least one side has a dynamic or kinematic body.
// Kinematic bodies make no collision contacts with static or kinematic colliders.
//
// Callbacks run outside the Box2D step, so they may change bodies and colliders freely; anything that
// would change the world while it is locked is deferred to the end of the step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Host.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;
class RigidBody2D;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The host's world, added on first use.
    static PhysicsWorld& Of(Host& host);
    static PhysicsWorld& Current() { return Of(Host::Current()); }

    Vector2 gravity() const;
    void SetGravity(Vector2 value);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const {
        return (collisionMasks[layer1 & 31] >> (layer2 & 31)) & 1u;
    }

    // Physics steps run so far.
    std::int64_t stepCount() const { return steps; }

    void FixedStep(float fixedDeltaSeconds) override;
    void OnObjectDestroyed(Object& object) override;

    void SyncTransforms();
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask, bool firstOnly);
    Collider2D* OverlapPoint(Vector2 point, int layerMask);

private:
    friend class Collider2D;
    friend class RigidBody2D;
    struct Impl;

    b2World& box2d();
    // Runs the change now, or after the step when the world is locked.
    void RunOrDefer(std::function<void()> change);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    // Ends every contact of a collider whose shapes were just destroyed.
    void EndContactsOf(Collider2D& collider);
    // Keeps contact pairs through the next step while Box2D rebuilds their contacts: after a body's
    // type changed, or a collider's shapes were rebuilt in place.
    void HoldContactsOf(const RigidBody2D& body);
    void HoldContactsOf(const Collider2D& collider);
    // Wakes sleeping bodies around a place where a collider appeared, moved or vanished.
    void WakeBodiesAround(const Collider2D& collider);

    std::unique_ptr<Impl> impl;
    std::uint32_t collisionMasks[32];
    std::int64_t steps = 0;
};

}  // namespace engine
