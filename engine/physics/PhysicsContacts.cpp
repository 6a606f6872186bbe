// Contact bookkeeping of PhysicsWorld: the pairs Box2D reports touching, the kinematic overlaps it does
// not, and delivering enter, stay and exit to the behaviours after the step.
#include <algorithm>
#include <exception>
#include <utility>

#include <box2d/box2d.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {
namespace physics_internal {

// Orders the two ids so that a pair has one key whichever collider is named first: ids 7 and 3
// give {3, 7} both ways.
PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
    const auto idA = a.GetInstanceID(), idB = b.GetInstanceID();
    return idA < idB ? PairKey{idA, idB} : PairKey{idB, idA};
}

// A collider without a rigid body counts as being at rest.
Vector2 VelocityOf(const Collider2D& collider) {
    auto* body = collider.attachedRigidbody();
    return body ? body->velocity() : Vector2::zero();
}

Side SideOf(Collider2D* collider) {
    Side side;
    side.collider = collider;
    side.body = collider->attachedRigidbody();
    // bodyObject is set only when the body sits on another object; otherwise SendToSide would call
    // the same object's behaviours twice for one event.
    if (side.body && &side.body->gameObject() != &collider->gameObject())
        side.bodyObject = &side.body->gameObject();
    return side;
}

namespace {

// Only behaviours whose type overrides the hook are called: the others would run the base's no-op.
template <typename Fn>
void SendToObject(SceneObject* object, BehaviourHook hook, Fn&& fn) {
    // Tested at each delivery, because an earlier callback of the same event may have deactivated
    // or begun destroying this object.
    if (!object || !object->activeInHierarchy() || object->IsDestroying()) return;
    // By index: a callback may add components.
    for (std::size_t i = 0; i < object->GetAllComponents().size(); ++i) {
        // Fetched from the list again on each turn, since adding a component can move the list's
        // storage. A behaviour added by a callback is reached in the same loop.
        auto* behaviour = AsBehaviour(object->GetAllComponents()[i].get());
        if (!behaviour || behaviour->IsDestroying() || !behaviour->Overrides(hook)) continue;
        // An exception is logged and stops here, so the remaining behaviours and pairs still get
        // their events.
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

// Calls the collider's own object first, then the object of its body if that is a different one.
// The collision pointer is null for triggers and is read only in the other branch.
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
    // Rows are chosen by the trigger flag and columns by the phase's number, so Phase has to count
    // Enter, Stay, Exit from 0 in this order.
    const BehaviourHook hooks[2][3] = {{HookCollisionEnter, HookCollisionStay, HookCollisionExit},
                                       {HookTriggerEnter, HookTriggerStay, HookTriggerExit}};
    const BehaviourHook hook = hooks[event.trigger ? 1 : 0][static_cast<int>(event.phase)];
    SendToObject(&self.collider->gameObject(), hook, deliver);
    SendToObject(self.bodyObject, hook, deliver);
}

}  // namespace

// Side a is told before side b. The event is stored as a sees it, so b gets a mirrored copy with
// velocity and normals negated: if a moves at (1, 0) and b at (3, 0), a receives (2, 0) and b
// receives (-2, 0).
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

}  // namespace physics_internal

using namespace physics_internal;

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    auto* a = ColliderOf(fixtureA);
    auto* b = ColliderOf(fixtureB);
    // The a == b test keeps the pieces of one collider, such as the segments of a polyline, from
    // touching each other.
    if (!a || !b || a == b) return false;
    return owner.LayersCollide(a->gameObject().layer(), b->gameObject().layer());
}

// Finds or creates the pair's entry. Side a is the lower id, as in KeyOf, so the sides don't
// depend on the argument order. The trigger flag is read only at creation, so an entry keeps its
// kind for as long as it exists.
ContactPair& PhysicsWorld::Impl::PairFor(Collider2D* first, Collider2D* second) {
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

// Only records the contact; Dispatch calls the behaviours later. Colliders with several fixtures
// can have several contacts in one pair, and the velocity is taken just for the first, before
// Box2D resolves the impact.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    auto* first = ColliderOf(contact->GetFixtureA());
    auto* second = ColliderOf(contact->GetFixtureB());
    if (!first || !second) return;
    auto& pair = PairFor(first, second);
    if (!pair.Touching()) pair.relativeVelocityAtBegin = VelocityOf(*pair.b) - VelocityOf(*pair.a);
    pair.contacts.push_back(contact);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    auto* first = ColliderOf(contact->GetFixtureA());
    auto* second = ColliderOf(contact->GetFixtureB());
    if (!first || !second) return;
    auto it = pairs.find(KeyOf(*first, *second));
    // The pointer must go now because EventOf reads the listed contacts. The pair itself stays,
    // even with no contacts left, so that Dispatch can still send its exit.
    if (it != pairs.end()) std::erase(it->second.contacts, contact);
}

// Copies what the callbacks need out of the pair, so the event can be delivered after the pair is
// erased. Triggers and exits carry no contact points.
ContactEvent PhysicsWorld::Impl::EventOf(const ContactPair& pair, Phase phase) const {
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
        // b2WorldManifold holds no point count, so the limit comes from the contact's local
        // manifold.
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            event.pointsA.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i]});
        }
    }
    return event;
}

// While holdEvents is above 0 the event waits in the queue, so a callback that ends another
// contact doesn't start a nested delivery.
void PhysicsWorld::Impl::Raise(ContactEvent event) {
    if (holdEvents > 0) {
        heldEvents.push_back(std::move(event));
    } else {
        Deliver(event);
    }
}

void PhysicsWorld::Impl::ReleaseHeldEvents() {
    if (holdEvents > 0) return;
    while (!heldEvents.empty()) {
        // The queue is emptied before the batch is walked, so events queued by these callbacks
        // can't disturb the loop; the outer loop then picks them up.
        auto batch = std::exchange(heldEvents, {});
        for (const auto& event : batch) Deliver(event);
    }
}

// Box2D creates no contacts between two bodies when neither is dynamic, so these overlaps are
// searched for here. It collects the current overlaps, clears the mark of pairs no longer found,
// then marks the found ones, which makes them count as touching in Dispatch.
void PhysicsWorld::Impl::UpdateKinematicOverlaps() {
    overlapKeys.clear();
    if (kinematicBodies > 0) {
        for (auto* rigidBody : bodies) {
            b2Body* body = rigidBody->box2dBody();
            if (!body || rigidBody->bodyType() != RigidbodyType2D::Kinematic || !body->IsEnabled()) continue;
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                // ReportFixture reads the probe from here, so it must be set before the query
                // starts.
                overlapProbe = fixture;
                world.QueryAABB(&overlapQuery, fixture->GetAABB(0));
            }
        }
        // The binary search below needs this order. Both compare keys only, which is why an empty
        // PairSides will do in the search value.
        std::sort(overlapKeys.begin(), overlapKeys.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    // Runs even when there are no kinematic bodies: the key list is then empty and old marks are
    // cleared, so those pairs can end.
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

// Returning true tells Box2D to go on with the query, so rejected fixtures return true as well.
bool PhysicsWorld::Impl::OverlapQuery::ReportFixture(b2Fixture* other) {
    b2Fixture* probe = impl->overlapProbe;
    // Pairs with a dynamic body are left to Box2D's own contacts.
    if (other->GetBody() == probe->GetBody() || other->GetBody()->GetType() == b2_dynamicBody) return true;
    // Without a trigger on either side, two such bodies pass through each other without an event.
    if (!probe->IsSensor() && !other->IsSensor()) return true;
    if (!impl->ShouldCollide(probe, other)) return true;
    // The query compares boxes only, so the shapes need an exact test. Circles of radius 1 at (0,
    // 0) and (1.8, 1.8) have overlapping boxes, but their centres are about 2.55 apart, more than
    // the 2 needed to touch.
    if (!b2TestOverlap(probe->GetShape(), 0, other->GetShape(), 0, probe->GetBody()->GetTransform(),
                       other->GetBody()->GetTransform()))
        return true;
    auto* a = ColliderOf(probe);
    auto* b = ColliderOf(other);
    const PairKey key = KeyOf(*a, *b);
    // The same pair can turn up again through another fixture, or from the other side when both
    // bodies are kinematic.
    auto found = std::find_if(impl->overlapKeys.begin(), impl->overlapKeys.end(),
                              [&](const auto& entry) { return entry.first == key; });
    if (found == impl->overlapKeys.end()) impl->overlapKeys.push_back({key, {a, b}});
    return true;
}

// Tests the shapes directly at their bodies' current transforms, without relying on Box2D's
// contact list. A collider with no fixtures gives false.
bool PhysicsWorld::Impl::StillOverlapping(const ContactPair& pair) {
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

// Sends at most one phase per pair. Callbacks may add or remove pairs, so it walks a copy of the
// keys and looks each one up again; pairs added meanwhile wait for the next call.
void PhysicsWorld::Impl::Dispatch() {
    ++holdEvents;
    dispatchKeys.clear();
    for (const auto& entry : pairs) dispatchKeys.push_back(entry.first);
    for (const auto& key : dispatchKeys) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        auto& pair = it->second;
        Phase phase;
        if (pair.Touching()) {
            // The state is updated before Deliver, because a callback may remove the pair and
            // leave this reference dangling.
            phase = pair.entered ? Phase::Stay : Phase::Enter;
            pair.entered = true;
            pair.graceStep = false;
        } else if (pair.graceStep && StillOverlapping(pair)) {
            // Rebuilt in place and still in contact: Box2D reports the new contact next step.
            pair.graceStep = false;
            // Nothing is sent this time, but entered stays set: renewed touching continues with
            // stay, and if there is none by the next call, the pair gets its exit.
            continue;
        } else {
            // The flag and the event are taken before erase, which invalidates the pair. A pair
            // that began and ended between two calls was never entered, so it gets no exit either.
            const bool entered = pair.entered;
            const ContactEvent event = EventOf(pair, Phase::Exit);
            pairs.erase(it);
            if (entered) Deliver(event);
            continue;
        }
        Deliver(EventOf(pair, phase));
    }
    // The count must drop first, since ReleaseHeldEvents returns at once while it is above 0.
    // Exits caused by the callbacks above go out here, after the pairs.
    --holdEvents;
    ReleaseHeldEvents();
}

}  // namespace engine
