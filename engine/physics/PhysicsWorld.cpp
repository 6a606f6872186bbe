/*
 * Keeps the Box2D world and the engine's transforms in step and manages the lists of bodies and
 * colliders taking part. SyncTransforms carries outside moves into Box2D; FixedStep calls it
 * first, then steps, runs deferred changes, writes poses back and dispatches contact events last.
 * Change versions and the last written pose, stored on each body, tell the world's own writes from
 * outside moves, so a result is not fed back as input. The queries rely on the same sync before
 * they look at the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <map>
#include <utility>

#include <box2d/box2d.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

// All bits set: every pair of layers collides until IgnoreLayerCollision clears it.
PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {
    for (auto& mask : collisionMasks) mask = 0xFFFFFFFFu;
}

// Defined here, where Impl is a complete type, because the unique_ptr in the header must be able
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Host& host) {
    if (auto* existing = host.GetSystem<PhysicsWorld>()) return *existing;
    return host.AddSystem(std::make_unique<PhysicsWorld>());
}

b2World& PhysicsWorld::box2d() { return impl->world; }

Vector2 PhysicsWorld::gravity() const { return FromB2(impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 value) {
    impl->world.SetGravity(ToB2(value));
    // Box2D leaves sleeping bodies out of the step, so without this they would hang on under the
    // old gravity.
    for (auto* body : impl->bodies) body->WakeUp();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both numbers index a table of 32 rows and shift a 32-bit mask, so nothing outside 0 to 31
    // may get past here.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Layer collision {} / {} ignored: layers are 0 to 31", layer1, layer2);
        return;
    }
    // Called for both orders, so that LayersCollide gives the same answer either way round:
    // ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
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
    // Checked here because LayersCollide wraps its arguments and would answer for layer 0 when
    // asked about 32.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

// Box2D forbids creating, destroying or moving bodies while it steps. A deferred change runs later
// in the same FixedStep, when its object may be gone or altered, so the change has to check that
// again itself.
void PhysicsWorld::RunOrDefer(std::function<void()> change) {
    if (impl->world.IsLocked()) {
        impl->deferred.push_back(std::move(change));
    } else {
        change();
    }
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    // The collider remembers its slot, so RemoveCollider needs no search.
    collider.worldIndex = impl->colliders.size();
    impl->colliders.push_back(&collider);
}

// Fills the gap with the last entry, so the order of the list is not kept. Removing B from A, B,
// C, D moves D to slot 1, corrects its worldIndex and leaves A, D, C.
void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    auto& list = impl->colliders;
    const std::size_t index = collider.worldIndex;
    // Comparing the pointer as well as the index makes a second removal, or one of a collider that
    // was never added, do nothing.
    if (index >= list.size() || list[index] != &collider) return;
    list[index] = list.back();
    list[index]->worldIndex = index;
    list.pop_back();
}

void PhysicsWorld::AddBody(RigidBody2D& body) {
    body.worldIndex = impl->bodies.size();
    impl->bodies.push_back(&body);
}

// Same swap with the last entry as in RemoveCollider, including the harmless second call.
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
        // The flag and the event are taken before the erase, which destroys the pair. A pair that
        // never entered vanishes without an exit.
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
    // Without fixtures there is no area to search. noneAsleep is set only during the collider loop
    // of SyncTransforms, where it saves the query.
    if (collider.fixtures.empty() || impl->noneAsleep) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* body = fixture->GetBody();
            if (body->GetType() != b2_staticBody && !body->IsAwake()) body->SetAwake(true);
            return true;
        }
    } waker;
    const Rect box = collider.bounds();
    b2AABB area;
    // Widened so that bodies resting against the collider, not just those overlapping it, are
    // reached.
    area.lowerBound = {box.xMin() - b2_aabbExtension, box.yMin() - b2_aabbExtension};
    area.upperBound = {box.xMax() + b2_aabbExtension, box.yMax() + b2_aabbExtension};
    impl->world.QueryAABB(&waker, area);
}

// Returns early only if no transform changed and each collider's layer is the one last synced.
// Otherwise bodies are placed first and colliders after them.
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
    // A count rather than a flag, so holds can nest. It covers both loops, and the held events are
    // released only once the sync is recorded as done.
    ++impl->holdEvents;
    for (auto* rigidBody : impl->bodies) {
        b2Body* body = rigidBody->box2dBody();
        if (!body) continue;
        const Transform& transform = rigidBody->transform();
        const std::uint64_t version = transform.changeVersion();
        // Also skips bodies moved by the last step, since FixedStep stores the version its own
        // write produced.
        if (version == rigidBody->syncedVersion) continue;
        rigidBody->syncedVersion = version;
        const Vector3 position = transform.position();
        const float angle = transform.rotation().eulerAngleZ() * Mathf::Deg2Rad;
        // Remembered so that FixedStep finds no difference, and leaves the transform alone, if the
        // body then stays put.
        rigidBody->writtenPosition = {position.x, position.y};
        rigidBody->writtenAngle = angle;
        body->SetTransform({position.x, position.y}, angle);
        body->SetAwake(true);
    }
    // A static collider that moved queries the area around it twice to wake what sleeps there; in most
    // steps nothing sleeps at all, and nothing below can put a body to sleep. Only rigid bodies make
    // bodies that can sleep (a collider's own body is static), so the few of them are all to look at.
    impl->noneAsleep = true;
    for (const auto* rigidBody : impl->bodies) {
        const b2Body* body = rigidBody->box2dBody();
        if (body && body->GetType() != b2_staticBody && !body->IsAwake()) {
            impl->noneAsleep = false;
            break;
        }
    }
    // Clears noneAsleep when the function is left, by whatever path: a later step may put bodies
    // to sleep and would make it untrue.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{impl->noneAsleep};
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
        // Turns the target into the velocity that reaches it in one step, so the body travels
        // there and meets contacts instead of jumping. From x = 1 to 1.5 in 0.02 s that is 25
        // units per second.
        if (rigidBody->moveTarget) {
            rigidBody->velocityBeforeMove = FromB2(body->GetLinearVelocity());
            body->SetLinearVelocity(
                ToB2((*rigidBody->moveTarget - FromB2(body->GetPosition())) / fixedDeltaSeconds));
            body->SetAwake(true);
        }
        // Comes after the move target, so a frozen axis wins over MovePosition. Gravity and
        // contacts can still push along that axis during the step, which the second pass below
        // undoes.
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
    // The list is emptied before the first change runs, so the loop walks a list that nothing can
    // add to. Running before the write-back lets bodies created here take part in it.
    for (auto& change : std::exchange(impl->deferred, {})) change();

    const std::uint64_t versionBeforeWrites = Transform::lastChangeVersion();
    for (auto* rigidBody : impl->bodies) {
        b2Body* body = rigidBody->box2dBody();
        if (!body || rigidBody->bodyType() == RigidbodyType2D::Static || !body->IsEnabled()) continue;
        if (rigidBody->moveTarget) {
            // The velocity for the move was borrowed for one step; putting the old one back keeps
            // the body from drifting on.
            body->SetLinearVelocity(ToB2(rigidBody->velocityBeforeMove));
            rigidBody->moveTarget.reset();
        }
        // Puts a frozen axis back to the last written pose. With Y frozen, a body written at (0,
        // 2) and solved to (1, 1.8) ends at (1, 2).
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
        // An exact comparison, so that even the smallest movement gets through, while a resting
        // body leaves its transform and change version untouched.
        if (position.ExactlyEquals(rigidBody->writtenPosition) && angle == rigidBody->writtenAngle) continue;
        Transform& transform = rigidBody->transform();
        transform.SetPosition({position.x, position.y, transform.position().z});
        // Euler(0, 0, angle) replaces the whole rotation, including any tilt about x or y, so it
        // is written only when the angle changed.
        if (angle != rigidBody->writtenAngle)
            transform.SetRotation(Quaternion::Euler(0, 0, angle * Mathf::Rad2Deg));
        rigidBody->writtenPosition = position;
        rigidBody->writtenAngle = angle;
        // Must be read after both writes, or the next sync would take them for an outside move.
        // The attached colliders follow for the same reason.
        rigidBody->syncedVersion = transform.changeVersion();
        rigidBody->SyncedAttachedColliders();
    }
    // Our own writes need no sync; anything moved from here on does.
    if (impl->syncedChangeVersion == versionBeforeWrites)
        impl->syncedChangeVersion = Transform::lastChangeVersion();

    // Overlaps and callbacks come after the write-back, so behaviours see the poses of this step.
    impl->UpdateKinematicOverlaps();
    impl->Dispatch();
}

void PhysicsWorld::OnObjectDestroyed(Object& object) {
    // Normally gone already through OnDisable; this covers a component freed while never disabled.
    if (!object.IsComponent()) return;
    auto* component = static_cast<Component*>(&object);
    if (auto* collider = ComponentCast<Collider2D>(component)) {
        // A collider belonging to another world, or to none, is left alone.
        if (collider->world == this) {
            collider->ReleaseFixtures();
            RemoveCollider(*collider);
        }
    } else if (auto* rigidBody = ComponentCast<RigidBody2D>(component)) {
        if (rigidBody->box2dBody()) {
            // The body leaves the list before it is destroyed, so no loop over the list meets it
            // half taken down.
            RemoveBody(*rigidBody);
            rigidBody->DestroyBody();
        }
    }
}

}  // namespace engine
