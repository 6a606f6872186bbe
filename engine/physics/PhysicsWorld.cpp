#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <map>
#include <utility>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {
namespace {

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

enum class Phase { Enter, Stay, Exit };

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Casts longer than this are cut to it: beyond, float precision says nothing useful anyway.
constexpr float kLongestCast = 1e5f;

bool InMask(int layer, int layerMask) { return (static_cast<std::uint32_t>(layerMask) >> (layer & 31)) & 1u; }

bool Accepts(const b2Fixture* fixture, int layerMask, bool hitTriggers) {
    const auto* collider = ColliderOf(fixture);
    if (!collider || !InMask(collider->gameObject().layer(), layerMask)) return false;
    return hitTriggers || !collider->isTrigger();
}

struct FixtureGatherer : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

b2AABB BoxAround(Vector2 a, Vector2 b, float margin) {
    b2AABB box;
    box.lowerBound = {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin};
    box.upperBound = {std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin};
    return box;
}

// Keeps the nearest hit; equally near, the collider created first.
struct NearestHit {
    Collider2D* collider = nullptr;
    float distance = 0;
    Vector2 point, normal;

    void Offer(Collider2D* candidate, float candidateDistance, Vector2 candidatePoint,
               Vector2 candidateNormal) {
        if (collider &&
            (candidateDistance > distance ||
             (candidateDistance == distance && candidate->GetInstanceID() > collider->GetInstanceID())))
            return;
        collider = candidate;
        distance = candidateDistance;
        point = candidatePoint;
        normal = candidateNormal;
    }
};

RaycastHit2D HitOf(const NearestHit& nearest, Vector2 origin, Vector2 direction, float maxDistance,
                   bool centroidAtPoint) {
    RaycastHit2D hit;
    if (!nearest.collider) return hit;
    hit.collider = nearest.collider;
    hit.distance = nearest.distance;
    hit.fraction = maxDistance > 0 ? nearest.distance / maxDistance : 0;
    hit.point = nearest.point;
    hit.normal = nearest.normal;
    hit.centroid = centroidAtPoint ? nearest.point : origin + direction * nearest.distance;
    return hit;
}

PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
    const auto idA = a.GetInstanceID(), idB = b.GetInstanceID();
    return idA < idB ? PairKey{idA, idB} : PairKey{idB, idA};
}

Vector2 VelocityOf(const Collider2D& collider) {
    auto* body = collider.attachedRigidbody();
    return body ? body->velocity() : Vector2::zero();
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

Side SideOf(Collider2D* collider) {
    Side side;
    side.collider = collider;
    side.body = collider->attachedRigidbody();
    if (side.body && &side.body->gameObject() != &collider->gameObject())
        side.bodyObject = &side.body->gameObject();
    return side;
}

// Only behaviours whose type overrides the hook are called: the others would run the base's no-op.
template <typename Fn>
void SendToObject(SceneObject* object, BehaviourHook hook, Fn&& fn) {
    if (!object || !object->activeInHierarchy() || object->IsDestroying()) return;
    // By index: a callback may add components.
    for (std::size_t i = 0; i < object->GetAllComponents().size(); ++i) {
        auto* behaviour = AsBehaviour(object->GetAllComponents()[i].get());
        if (!behaviour || behaviour->IsDestroying() || !behaviour->Overrides(hook)) continue;
        try {
            fn(*behaviour);
        } catch (const std::exception& e) {
            Log::Error("Contact callback of '{}' failed: {}", behaviour->name(), e.what());
        } catch (...) {
            Log::Error("Contact callback of '{}' failed with an exception of unknown type",
                       behaviour->name());
        }
    }
}

void SendToSide(const Side& self, const Side& other, const ContactEvent& event,
                const Collision2D* collision) {
    auto deliver = [&](Behaviour& behaviour) {
        if (event.trigger) {
            switch (event.phase) {
                case Phase::Enter: behaviour.OnTriggerEnter2D(*other.collider); break;
                case Phase::Stay: behaviour.OnTriggerStay2D(*other.collider); break;
                case Phase::Exit: behaviour.OnTriggerExit2D(*other.collider); break;
            }
        } else {
            switch (event.phase) {
                case Phase::Enter: behaviour.OnCollisionEnter2D(*collision); break;
                case Phase::Stay: behaviour.OnCollisionStay2D(*collision); break;
                case Phase::Exit: behaviour.OnCollisionExit2D(*collision); break;
            }
        }
    };
    const BehaviourHook hooks[2][3] = {{HookCollisionEnter, HookCollisionStay, HookCollisionExit},
                                       {HookTriggerEnter, HookTriggerStay, HookTriggerExit}};
    const BehaviourHook hook = hooks[event.trigger ? 1 : 0][static_cast<int>(event.phase)];
    SendToObject(&self.collider->gameObject(), hook, deliver);
    SendToObject(self.bodyObject, hook, deliver);
}

void Deliver(const ContactEvent& event) {
    if (event.trigger) {
        SendToSide(event.a, event.b, event, nullptr);
        SendToSide(event.b, event.a, event, nullptr);
        return;
    }
    Collision2D forA;
    forA.collider = event.b.collider;
    forA.otherCollider = event.a.collider;
    forA.rigidbody = event.b.body;
    forA.otherRigidbody = event.a.body;
    forA.relativeVelocity = event.relativeVelocity;
    forA.contacts = event.pointsA;
    Collision2D forB;
    forB.collider = event.a.collider;
    forB.otherCollider = event.b.collider;
    forB.rigidbody = event.a.body;
    forB.otherRigidbody = event.b.body;
    forB.relativeVelocity = -event.relativeVelocity;
    forB.contacts = event.pointsA;
    for (auto& point : forB.contacts) point.normal = -point.normal;
    SendToSide(event.a, event.b, event, &forA);
    SendToSide(event.b, event.a, event, &forB);
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    explicit Impl(PhysicsWorld& owner) : owner(owner), world(b2Vec2(0.0f, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }
    ~Impl() override {
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        auto* a = ColliderOf(fixtureA);
        auto* b = ColliderOf(fixtureB);
        if (!a || !b || a == b) return false;
        return owner.LayersCollide(a->gameObject().layer(), b->gameObject().layer());
    }

    ContactPair& PairFor(Collider2D* first, Collider2D* second) {
        auto [it, added] = pairs.try_emplace(KeyOf(*first, *second));
        auto& pair = it->second;
        if (added) {
            const bool firstIsA = first->GetInstanceID() < second->GetInstanceID();
            pair.a = firstIsA ? first : second;
            pair.b = firstIsA ? second : first;
            pair.trigger = first->isTrigger() || second->isTrigger();
        }
        return pair;
    }

    void BeginContact(b2Contact* contact) override {
        auto* first = ColliderOf(contact->GetFixtureA());
        auto* second = ColliderOf(contact->GetFixtureB());
        if (!first || !second) return;
        auto& pair = PairFor(first, second);
        if (!pair.Touching()) pair.relativeVelocityAtBegin = VelocityOf(*pair.b) - VelocityOf(*pair.a);
        pair.contacts.push_back(contact);
    }

    void EndContact(b2Contact* contact) override {
        auto* first = ColliderOf(contact->GetFixtureA());
        auto* second = ColliderOf(contact->GetFixtureB());
        if (!first || !second) return;
        auto it = pairs.find(KeyOf(*first, *second));
        if (it != pairs.end()) std::erase(it->second.contacts, contact);
    }

    ContactEvent EventOf(const ContactPair& pair, Phase phase) const {
        ContactEvent event;
        event.phase = phase;
        event.trigger = pair.trigger;
        event.a = SideOf(pair.a);
        event.b = SideOf(pair.b);
        event.relativeVelocity =
            phase == Phase::Enter ? pair.relativeVelocityAtBegin : VelocityOf(*pair.b) - VelocityOf(*pair.a);
        if (pair.trigger || phase == Phase::Exit) return event;
        for (auto* contact : pair.contacts) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // Box2D's normal points from fixture A to fixture B; ours points towards pair.a.
            const bool aIsFixtureA = ColliderOf(contact->GetFixtureA()) == pair.a;
            const Vector2 normal = aIsFixtureA ? -FromB2(manifold.normal) : FromB2(manifold.normal);
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
                event.pointsA.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i]});
            }
        }
        return event;
    }

    // Exits raised while callbacks or a sync are running wait until they finish.
    void Raise(ContactEvent event) {
        if (holdEvents > 0) {
            heldEvents.push_back(std::move(event));
        } else {
            Deliver(event);
        }
    }

    void ReleaseHeldEvents() {
        if (holdEvents > 0) return;
        while (!heldEvents.empty()) {
            auto batch = std::exchange(heldEvents, {});
            for (const auto& event : batch) Deliver(event);
        }
    }

    // Kinematic bodies against static or kinematic triggers (and kinematic triggers against static or
    // kinematic colliders): Box2D makes no contacts where no dynamic body takes part.
    void UpdateKinematicOverlaps() {
        overlapKeys.clear();
        if (kinematicBodies > 0) {
            for (auto* rigidBody : bodies) {
                b2Body* body = rigidBody->box2dBody();
                if (!body || rigidBody->bodyType() != RigidbodyType2D::Kinematic || !body->IsEnabled())
                    continue;
                for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                    overlapProbe = fixture;
                    world.QueryAABB(&overlapQuery, fixture->GetAABB(0));
                }
            }
            std::sort(overlapKeys.begin(), overlapKeys.end(),
                      [](const auto& x, const auto& y) { return x.first < y.first; });
        }
        for (auto& [key, pair] : pairs) {
            if (!pair.overlapTouch) continue;
            pair.overlapTouch =
                std::binary_search(overlapKeys.begin(), overlapKeys.end(), std::pair{key, PairSides{}},
                                   [](const auto& x, const auto& y) { return x.first < y.first; });
        }
        for (const auto& [key, sides] : overlapKeys) {
            auto& pair = PairFor(sides.first, sides.second);
            if (!pair.Touching()) pair.relativeVelocityAtBegin = VelocityOf(*pair.b) - VelocityOf(*pair.a);
            pair.overlapTouch = true;
        }
    }

    using PairSides = std::pair<Collider2D*, Collider2D*>;

    struct OverlapQuery : b2QueryCallback {
        Impl* impl = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            b2Fixture* probe = impl->overlapProbe;
            if (other->GetBody() == probe->GetBody() || other->GetBody()->GetType() == b2_dynamicBody)
                return true;
            if (!probe->IsSensor() && !other->IsSensor()) return true;
            if (!impl->ShouldCollide(probe, other)) return true;
            if (!b2TestOverlap(probe->GetShape(), 0, other->GetShape(), 0, probe->GetBody()->GetTransform(),
                               other->GetBody()->GetTransform()))
                return true;
            auto* a = ColliderOf(probe);
            auto* b = ColliderOf(other);
            const PairKey key = KeyOf(*a, *b);
            auto found = std::find_if(impl->overlapKeys.begin(), impl->overlapKeys.end(),
                                      [&](const auto& entry) { return entry.first == key; });
            if (found == impl->overlapKeys.end()) impl->overlapKeys.push_back({key, {a, b}});
            return true;
        }
    };

    // Whether the two colliders' shapes overlap now. The grace after a rebuild is only for pairs that
    // still touch: a shape rebuilt every step (a view-sized trigger during a zoom) must not hold its
    // contacts for ever.
    static bool StillOverlapping(const ContactPair& pair) {
        for (auto* fixtureA : pair.a->fixtures) {
            for (auto* fixtureB : pair.b->fixtures) {
                const auto* shapeA = fixtureA->GetShape();
                const auto* shapeB = fixtureB->GetShape();
                for (int childA = 0; childA < shapeA->GetChildCount(); ++childA) {
                    for (int childB = 0; childB < shapeB->GetChildCount(); ++childB) {
                        if (b2TestOverlap(shapeA, childA, shapeB, childB, fixtureA->GetBody()->GetTransform(),
                                          fixtureB->GetBody()->GetTransform()))
                            return true;
                    }
                }
            }
        }
        return false;
    }

    void Dispatch() {
        ++holdEvents;
        dispatchKeys.clear();
        for (const auto& entry : pairs) dispatchKeys.push_back(entry.first);
        for (const auto& key : dispatchKeys) {
            auto it = pairs.find(key);
            if (it == pairs.end()) continue;
            auto& pair = it->second;
            Phase phase;
            if (pair.Touching()) {
                phase = pair.entered ? Phase::Stay : Phase::Enter;
                pair.entered = true;
                pair.graceStep = false;
            } else if (pair.graceStep && StillOverlapping(pair)) {
                // Rebuilt in place and still in contact: Box2D reports the new contact next step.
                pair.graceStep = false;
                continue;
            } else {
                const bool entered = pair.entered;
                const ContactEvent event = EventOf(pair, Phase::Exit);
                pairs.erase(it);
                if (entered) Deliver(event);
                continue;
            }
            Deliver(EventOf(pair, phase));
        }
        --holdEvents;
        ReleaseHeldEvents();
    }

    PhysicsWorld& owner;
    b2World world;
    std::map<PairKey, ContactPair> pairs;
    std::vector<Collider2D*> colliders;
    std::vector<RigidBody2D*> bodies;
    int kinematicBodies = 0;
    std::uint64_t syncedChangeVersion = ~std::uint64_t{0};  // Transform::lastChangeVersion() at the last sync
    std::vector<std::function<void()>> deferred;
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

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {
    for (auto& mask : collisionMasks) mask = 0xFFFFFFFFu;
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Host& host) {
    if (auto* existing = host.GetSystem<PhysicsWorld>()) return *existing;
    return host.AddSystem(std::make_unique<PhysicsWorld>());
}

b2World& PhysicsWorld::box2d() { return impl->world; }

Vector2 PhysicsWorld::gravity() const { return FromB2(impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 value) {
    impl->world.SetGravity(ToB2(value));
    for (auto* body : impl->bodies) body->WakeUp();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Layer collision {} / {} ignored: layers are 0 to 31", layer1, layer2);
        return;
    }
    auto set = [&](int row, int column) {
        if (ignore) {
            collisionMasks[row] &= ~(1u << column);
        } else {
            collisionMasks[row] |= 1u << column;
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Existing contacts between those layers are filtered again at the next step.
    for (auto* collider : impl->colliders) {
        const int layer = collider->gameObject().layer();
        if (layer != layer1 && layer != layer2) continue;
        for (auto* fixture : collider->fixtures) fixture->Refilter();
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

void PhysicsWorld::RunOrDefer(std::function<void()> change) {
    if (impl->world.IsLocked()) {
        impl->deferred.push_back(std::move(change));
    } else {
        change();
    }
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    collider.worldIndex = impl->colliders.size();
    impl->colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    auto& list = impl->colliders;
    const std::size_t index = collider.worldIndex;
    if (index >= list.size() || list[index] != &collider) return;
    list[index] = list.back();
    list[index]->worldIndex = index;
    list.pop_back();
}

void PhysicsWorld::AddBody(RigidBody2D& body) {
    body.worldIndex = impl->bodies.size();
    impl->bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(RigidBody2D& body) {
    auto& list = impl->bodies;
    const std::size_t index = body.worldIndex;
    if (index >= list.size() || list[index] != &body) return;
    list[index] = list.back();
    list[index]->worldIndex = index;
    list.pop_back();
}

void PhysicsWorld::EndContactsOf(Collider2D& collider) {
    const auto id = collider.GetInstanceID();
    for (auto it = impl->pairs.begin(); it != impl->pairs.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        const bool entered = it->second.entered;
        ContactEvent event = impl->EventOf(it->second, Phase::Exit);
        it = impl->pairs.erase(it);
        if (entered) impl->Raise(std::move(event));
    }
}

void PhysicsWorld::HoldContactsOf(const RigidBody2D& body) {
    for (auto& [key, pair] : impl->pairs) {
        if (pair.a->attachedRigidbody() == &body || pair.b->attachedRigidbody() == &body)
            pair.graceStep = true;
    }
}

void PhysicsWorld::HoldContactsOf(const Collider2D& collider) {
    for (auto& [key, pair] : impl->pairs) {
        if (pair.a == &collider || pair.b == &collider) pair.graceStep = true;
    }
}

void PhysicsWorld::WakeBodiesAround(const Collider2D& collider) {
    if (collider.fixtures.empty()) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* body = fixture->GetBody();
            if (body->GetType() != b2_staticBody && !body->IsAwake()) body->SetAwake(true);
            return true;
        }
    } waker;
    const Rect box = collider.bounds();
    b2AABB area;
    area.lowerBound = {box.xMin() - b2_aabbExtension, box.yMin() - b2_aabbExtension};
    area.upperBound = {box.xMax() + b2_aabbExtension, box.yMax() + b2_aabbExtension};
    impl->world.QueryAABB(&waker, area);
}

void PhysicsWorld::SyncTransforms() {
    // Layers are read directly: a layer change is no transform change.
    if (Transform::lastChangeVersion() == impl->syncedChangeVersion) {
        bool layersSame = true;
        for (const auto* collider : impl->colliders) {
            if (collider->gameObject().layer() != collider->syncedLayer) {
                layersSame = false;
                break;
            }
        }
        if (layersSame) return;
    }
    ++impl->holdEvents;
    for (auto* rigidBody : impl->bodies) {
        b2Body* body = rigidBody->box2dBody();
        if (!body) continue;
        const Transform& transform = rigidBody->transform();
        const std::uint64_t version = transform.changeVersion();
        if (version == rigidBody->syncedVersion) continue;
        rigidBody->syncedVersion = version;
        const Vector3 position = transform.position();
        const float angle = transform.eulerAngles().z * Mathf::Deg2Rad;
        rigidBody->writtenPosition = {position.x, position.y};
        rigidBody->writtenAngle = angle;
        body->SetTransform({position.x, position.y}, angle);
        body->SetAwake(true);
    }
    // By index: a rebuild may add or remove colliders of the list.
    for (std::size_t i = 0; i < impl->colliders.size(); ++i) impl->colliders[i]->SyncWithTransform();
    impl->syncedChangeVersion = Transform::lastChangeVersion();
    --impl->holdEvents;
    impl->ReleaseHeldEvents();
}

void PhysicsWorld::FixedStep(float fixedDeltaSeconds) {
    SyncTransforms();
    impl->kinematicBodies = 0;
    for (auto* rigidBody : impl->bodies) {
        b2Body* body = rigidBody->box2dBody();
        if (!body) continue;
        if (rigidBody->bodyType() == RigidbodyType2D::Kinematic) ++impl->kinematicBodies;
        if (rigidBody->moveTarget) {
            rigidBody->velocityBeforeMove = FromB2(body->GetLinearVelocity());
            body->SetLinearVelocity(
                ToB2((*rigidBody->moveTarget - FromB2(body->GetPosition())) / fixedDeltaSeconds));
            body->SetAwake(true);
        }
        if (rigidBody->constraints() != RigidbodyConstraints2D::None) {
            b2Vec2 velocity = body->GetLinearVelocity();
            if (HasConstraint(rigidBody->constraints(), RigidbodyConstraints2D::FreezePositionX))
                velocity.x = 0;
            if (HasConstraint(rigidBody->constraints(), RigidbodyConstraints2D::FreezePositionY))
                velocity.y = 0;
            body->SetLinearVelocity(velocity);
        }
    }

    impl->world.Step(fixedDeltaSeconds, velocityIterations, positionIterations);
    ++steps;
    for (auto& change : std::exchange(impl->deferred, {})) change();

    const std::uint64_t versionBeforeWrites = Transform::lastChangeVersion();
    for (auto* rigidBody : impl->bodies) {
        b2Body* body = rigidBody->box2dBody();
        if (!body || rigidBody->bodyType() == RigidbodyType2D::Static || !body->IsEnabled()) continue;
        if (rigidBody->moveTarget) {
            body->SetLinearVelocity(ToB2(rigidBody->velocityBeforeMove));
            rigidBody->moveTarget.reset();
        }
        if (rigidBody->constraints() != RigidbodyConstraints2D::None) {
            b2Vec2 position = body->GetPosition();
            if (HasConstraint(rigidBody->constraints(), RigidbodyConstraints2D::FreezePositionX))
                position.x = rigidBody->writtenPosition.x;
            if (HasConstraint(rigidBody->constraints(), RigidbodyConstraints2D::FreezePositionY))
                position.y = rigidBody->writtenPosition.y;
            if (position != body->GetPosition()) body->SetTransform(position, body->GetAngle());
        }
        const Vector2 position = FromB2(body->GetPosition());
        const float angle = body->GetAngle();
        if (position.ExactlyEquals(rigidBody->writtenPosition) && angle == rigidBody->writtenAngle) continue;
        Transform& transform = rigidBody->transform();
        transform.SetPosition({position.x, position.y, transform.position().z});
        if (angle != rigidBody->writtenAngle)
            transform.SetRotation(Quaternion::Euler(0, 0, angle * Mathf::Rad2Deg));
        rigidBody->writtenPosition = position;
        rigidBody->writtenAngle = angle;
        rigidBody->syncedVersion = transform.changeVersion();
        rigidBody->SyncedAttachedColliders();
    }
    // Our own writes need no sync; anything moved from here on does.
    if (impl->syncedChangeVersion == versionBeforeWrites)
        impl->syncedChangeVersion = Transform::lastChangeVersion();

    impl->UpdateKinematicOverlaps();
    impl->Dispatch();
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    SyncTransforms();
    const Vector2 unit = direction.normalized();
    distance = std::clamp(distance, 0.0f, kLongestCast);
    const bool hitTriggers = queriesHitTriggers;
    NearestHit nearest;

    FixtureGatherer around;
    impl->world.QueryAABB(&around, BoxAround(origin, origin, b2_linearSlop));
    for (auto* fixture : around.found) {
        if (Accepts(fixture, layerMask, hitTriggers) && fixture->TestPoint(ToB2(origin)))
            nearest.Offer(ColliderOf(fixture), 0, origin, -unit);
    }
    if (nearest.collider || unit.sqrMagnitude() == 0 || distance <= 0)
        return HitOf(nearest, origin, unit, distance, true);

    struct RayCallback : b2RayCastCallback {
        NearestHit* nearest = nullptr;
        int layerMask = 0;
        bool hitTriggers = true;
        float length = 0;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            if (!Accepts(fixture, layerMask, hitTriggers)) return -1;
            nearest->Offer(ColliderOf(fixture), fraction * length, FromB2(point), FromB2(normal));
            return fraction;
        }
    } callback;
    callback.nearest = &nearest;
    callback.layerMask = layerMask;
    callback.hitTriggers = hitTriggers;
    callback.length = distance;
    impl->world.RayCast(&callback, ToB2(origin), ToB2(origin + unit * distance));
    return HitOf(nearest, origin, unit, distance, true);
}

RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      int layerMask) {
    SyncTransforms();
    const Vector2 unit = direction.normalized();
    distance = unit.sqrMagnitude() > 0 ? std::clamp(distance, 0.0f, kLongestCast) : 0.0f;
    const bool hitTriggers = queriesHitTriggers;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform start;
    start.Set(ToB2(origin), 0);
    const Vector2 translation = unit * distance;

    FixtureGatherer swept;
    impl->world.QueryAABB(&swept, BoxAround(origin, origin + translation, circle.m_radius + b2_linearSlop));
    NearestHit nearest;
    for (auto* fixture : swept.found) {
        if (!Accepts(fixture, layerMask, hitTriggers)) continue;
        auto* collider = ColliderOf(fixture);
        const b2Transform& placed = fixture->GetBody()->GetTransform();
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(fixture->GetShape(), child, &circle, 0, placed, start)) {
                nearest.Offer(collider, 0, origin, -unit);
                continue;
            }
            if (distance <= 0) continue;
            b2ShapeCastInput input;
            input.proxyA.Set(fixture->GetShape(), child);
            input.proxyB.Set(&circle, 0);
            input.transformA = placed;
            input.transformB = start;
            input.translationB = ToB2(translation);
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input))
                nearest.Offer(collider, output.lambda * distance, FromB2(output.point),
                              FromB2(output.normal));
        }
    }
    if (nearest.collider && nearest.distance == 0) {
        nearest.point = origin;
        nearest.normal = -unit;
    }
    return HitOf(nearest, origin, unit, distance, false);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                        bool firstOnly) {
    SyncTransforms();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform at;
    at.Set(ToB2(point), 0);
    FixtureGatherer around;
    impl->world.QueryAABB(&around, BoxAround(point, point, circle.m_radius + b2_linearSlop));
    std::vector<Collider2D*> found;
    for (auto* fixture : around.found) {
        if (!Accepts(fixture, layerMask, queriesHitTriggers)) continue;
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(fixture->GetShape(), child, &circle, 0, fixture->GetBody()->GetTransform(),
                              at)) {
                found.push_back(ColliderOf(fixture));
                break;
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (firstOnly && found.size() > 1) found.erase(found.begin() + 1, found.end());
    return found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    SyncTransforms();
    FixtureGatherer around;
    impl->world.QueryAABB(&around, BoxAround(point, point, b2_linearSlop));
    Collider2D* first = nullptr;
    for (auto* fixture : around.found) {
        if (!Accepts(fixture, layerMask, queriesHitTriggers) || !fixture->TestPoint(ToB2(point))) continue;
        auto* collider = ColliderOf(fixture);
        if (!first || collider->GetInstanceID() < first->GetInstanceID()) first = collider;
    }
    return first;
}

void PhysicsWorld::OnObjectDestroyed(Object& object) {
    // Normally gone already through OnDisable; this covers a component freed while never disabled.
    if (!object.IsComponent()) return;
    auto* component = static_cast<Component*>(&object);
    if (auto* collider = ComponentCast<Collider2D>(component)) {
        if (collider->world == this) {
            collider->ReleaseFixtures();
            RemoveCollider(*collider);
        }
    } else if (auto* rigidBody = ComponentCast<RigidBody2D>(component)) {
        if (rigidBody->box2dBody()) {
            RemoveBody(*rigidBody);
            rigidBody->DestroyBody();
        }
    }
}

}  // namespace engine
