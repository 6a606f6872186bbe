// The inside of PhysicsWorld, shared by its source files: PhysicsWorld.cpp (the world, its bodies and
// colliders, the step), PhysicsContacts.cpp (contact bookkeeping and delivery) and PhysicsQueries.cpp
// (casts and overlaps). Engine-internal: it includes Box2D.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/math/Vector2.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class SceneObject;

namespace physics_internal {
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

enum class Phase { Enter, Stay, Exit };

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Two colliders touching through one or more Box2D contacts (a capsule has three shapes), or, for
// kinematic bodies against static or kinematic triggers, through our own overlap test.
struct ContactPair {
    Collider2D* a = nullptr;  // the lower instance id
    Collider2D* b = nullptr;
    std::vector<b2Contact*> contacts;
    bool overlapTouch = false;
    bool entered = false;
    // Box2D remakes contacts a step after a type change or a rebuild in place: the pair waits that long.
    bool graceStep = false;
    bool trigger = false;
    Vector2 relativeVelocityAtBegin;  // b's velocity minus a's

    bool Touching() const { return overlapTouch || !contacts.empty(); }
};

// One side's view, gathered before any callback runs so callbacks cannot invalidate it.
struct Side {
    Collider2D* collider = nullptr;
    RigidBody2D* body = nullptr;
    SceneObject* bodyObject = nullptr;  // set when it differs from the collider's object
};

struct ContactEvent {
    Phase phase = Phase::Enter;
    bool trigger = false;
    Side a, b;
    Vector2 relativeVelocity;             // b's minus a's
    std::vector<ContactPoint2D> pointsA;  // normals towards a
};

// In PhysicsContacts.cpp.
PairKey KeyOf(const Collider2D& a, const Collider2D& b);
Vector2 VelocityOf(const Collider2D& collider);
Side SideOf(Collider2D* collider);
void Deliver(const ContactEvent& event);

}  // namespace physics_internal

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    using PairKey = physics_internal::PairKey;
    using Phase = physics_internal::Phase;
    using ContactPair = physics_internal::ContactPair;
    using ContactEvent = physics_internal::ContactEvent;

    explicit Impl(PhysicsWorld& owner) : owner(owner), world(b2Vec2(0.0f, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }
    ~Impl() override {
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    ContactPair& PairFor(Collider2D* first, Collider2D* second);

    void BeginContact(b2Contact* contact) override;

    void EndContact(b2Contact* contact) override;

    ContactEvent EventOf(const ContactPair& pair, Phase phase) const;

    // Exits raised while callbacks or a sync are running wait until they finish.
    void Raise(ContactEvent event);

    void ReleaseHeldEvents();

    // Kinematic bodies against static or kinematic triggers (and kinematic triggers against static or
    // kinematic colliders): Box2D makes no contacts where no dynamic body takes part.
    void UpdateKinematicOverlaps();

    using PairSides = std::pair<Collider2D*, Collider2D*>;

    struct OverlapQuery : b2QueryCallback {
        Impl* impl = nullptr;
        bool ReportFixture(b2Fixture* other) override;
    };

    // Whether the two colliders' shapes overlap now. The grace after a rebuild is only for pairs that
    // still touch: a shape rebuilt every step (a view-sized trigger during a zoom) must not hold its
    // contacts for ever.
    static bool StillOverlapping(const ContactPair& pair);

    void Dispatch();

    PhysicsWorld& owner;
    b2World world;
    std::map<PairKey, ContactPair> pairs;
    std::vector<Collider2D*> colliders;
    std::vector<RigidBody2D*> bodies;
    int kinematicBodies = 0;
    std::uint64_t syncedChangeVersion = ~std::uint64_t{0};  // Transform::lastChangeVersion() at the last sync
    std::vector<std::function<void()>> deferred;
    // Set for a transform sync in which no body sleeps: nothing in the sync can put one to sleep, so
    // waking bodies around a moved collider has nothing to do and its area query is skipped.
    bool noneAsleep = false;
    int holdEvents = 0;
    std::vector<ContactEvent> heldEvents;
    std::vector<PairKey> dispatchKeys;
    std::vector<std::pair<PairKey, PairSides>> overlapKeys;
    b2Fixture* overlapProbe = nullptr;
    OverlapQuery overlapQuery = MakeOverlapQuery();
    OverlapQuery MakeOverlapQuery() {
        OverlapQuery query;
        query.impl = this;
        return query;
    }
};

}  // namespace engine
