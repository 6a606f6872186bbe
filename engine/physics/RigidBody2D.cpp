/*
 * Ties a component to its Box2D body, which exists only between enabling and disabling. Setters
 * store their value in a field, pass it to the body if there is one, or do both; CreateBody builds
 * a new body from those fields and DestroyBody saves the velocities back into them. Changes Box2D
 * does not allow during a step go through RunOrDefer with a Ref, and check again for the component
 * and its body when they run. Angles are in degrees here and in radians in Box2D.
 */
#include "engine/physics/RigidBody2D.h"

#include <algorithm>
#include <cassert>

#include <box2d/box2d.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Inertia for a body whose colliders give none: a disc of radius 0.5.
constexpr float kFallbackInertiaPerMass = 0.5f * 0.5f * 0.5f;

}  // namespace

// The Box2D body's user data points to this object, so DestroyBody must have run by now, through
// OnDisable or the world's OnObjectDestroyed.
RigidBody2D::~RigidBody2D() {
    assert(!body && "a rigid body must leave the physics world before it is freed");
}

void RigidBody2D::OnEnable() {
    world = &PhysicsWorld::Of(Host::Current());
    world->RunOrDefer([self = Ref<RigidBody2D>(this)] {
        auto* rigidBody = self.Get();
        // When deferred, the component may by now be gone, already have a body, or be disabled
        // again. In the last case the queued OnDisable change then finds no body and does nothing
        // either.
        if (!rigidBody || rigidBody->body || !rigidBody->isActiveAndEnabled()) return;
        rigidBody->CreateBody();
        rigidBody->world->AddBody(*rigidBody);
        // Last, because colliders can attach only to a body that exists.
        rigidBody->RefreshColliders();
    });
}

void RigidBody2D::OnDisable() {
    if (!world) return;
    world->RunOrDefer([self = Ref<RigidBody2D>(this)] {
        auto* rigidBody = self.Get();
        if (!rigidBody || !rigidBody->body) return;
        rigidBody->world->RemoveBody(*rigidBody);
        rigidBody->DestroyBody();
    });
}

// Builds the body from the transform and the stored fields, so whatever was set while there was no
// body takes effect here.
void RigidBody2D::CreateBody() {
    const Vector3 position = transform().position();
    b2BodyDef definition;
    definition.type = ToB2(type);
    definition.position = {position.x, position.y};
    definition.angle = transform().rotation().eulerAngleZ() * Mathf::Deg2Rad;
    definition.linearVelocity = ToB2(storedVelocity);
    definition.angularVelocity = storedAngularVelocity * Mathf::Deg2Rad;
    definition.linearDamping = linearDrag;
    definition.angularDamping = angularDamping;
    definition.gravityScale = gravity;
    definition.fixedRotation = freezeRotation();
    definition.enabled = simulatedFlag;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body = world->box2d().CreateBody(&definition);
    // Records the pose just handed over, so that neither the next sync nor the next write-back
    // sees a difference to copy.
    writtenPosition = {definition.position.x, definition.position.y};
    writtenAngle = definition.angle;
    syncedVersion = transform().changeVersion();
    ApplyMass();
}

// Needs an existing body; the callers check for it.
void RigidBody2D::DestroyBody() {
    // Saved so that the motion resumes if the component is enabled again.
    storedVelocity = FromB2(body->GetLinearVelocity());
    storedAngularVelocity = body->GetAngularVelocity() * Mathf::Rad2Deg;
    moveTarget.reset();
    // The colliders leave first, so their contacts end while everything is still in place.
    const auto leaving = colliders;
    // Walks a copy, so that colliders leaving the list meanwhile cannot upset the loop.
    for (auto* collider : leaving) collider->ReleaseFixtures();
    world->box2d().DestroyBody(body);
    body = nullptr;
    colliders.clear();
    // Runs once body is null, so the colliders that are still active are rebuilt without this
    // body. Those being destroyed are left out.
    for (auto* collider : leaving) {
        if (collider->world && collider->isActiveAndEnabled() && !collider->IsDestroying())
            collider->Refresh();
    }
}

void RigidBody2D::RefreshColliders() {
    for (auto* collider : gameObject().GetComponentsInChildren<Collider2D>()) {
        // Only colliders whose body would now be a different one are rebuilt; the others keep
        // their fixtures and contacts.
        if (collider->world && collider->isActiveAndEnabled() && collider->FindBody() != collider->attached)
            collider->Refresh();
    }
}

// Writing the body's pose also changes the version of child transforms, though the colliders have
// not moved relative to the body. Taking over the new versions spares them a needless sync.
void RigidBody2D::SyncedAttachedColliders() {
    for (auto* collider : colliders) collider->syncedVersion = collider->transform().changeVersion();
}

// Replaces the mass Box2D derived from the shapes with the chosen one but keeps their
// distribution. It has to run again after any Box2D call that recomputes mass.
void RigidBody2D::ApplyMass() {
    if (!body || type != RigidbodyType2D::Dynamic) return;
    // The shapes' own mass at density 1, about the body origin.
    float shapeMass = 0;
    float shapeInertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData piece;
        fixture->GetMassData(&piece);
        shapeMass += piece.mass;
        // Sums centres weighted by mass, divided by the total below: mass 1 at x = 0 and mass 3 at
        // x = 2 give 6 / 4 = 1.5.
        center += piece.mass * piece.center;
        shapeInertia += piece.I;
    }
    b2MassData data;
    if (shapeMass > 0) {
        center *= 1.0f / shapeMass;
        data.mass = autoMass ? shapeMass : massValue;
        data.center = center;
        // Inertia grows in proportion to mass: shapes of mass 4 set to mass 2 keep half their
        // inertia. Both values are about the body origin, as SetMassData expects.
        data.I = shapeInertia * (data.mass / shapeMass);
    } else {
        // No shape gives any mass, so the set mass sits at the origin with the fallback inertia:
        // mass 2 gives 2 * 0.125 = 0.25.
        data.mass = massValue;
        data.center.SetZero();
        data.I = massValue * kFallbackInertiaPerMass;
    }
    body->SetMassData(&data);
}

void RigidBody2D::SetBodyType(RigidbodyType2D value) {
    if (type == value) return;
    // Stored at once, and read again when the change runs, so the last of several calls within a
    // step decides.
    type = value;
    if (!body) return;
    world->RunOrDefer([self = Ref<RigidBody2D>(this)] {
        auto* rigidBody = self.Get();
        if (rigidBody && rigidBody->body) rigidBody->ApplyType();
    });
}

// SetType destroys the body's contacts and recomputes its mass from the shapes. The hold keeps the
// pairs from ending because of the first, and ApplyMass makes up for the second.
void RigidBody2D::ApplyType() {
    body->SetType(ToB2(type));
    world->HoldContactsOf(*this);
    ApplyMass();
    body->SetAwake(true);
}

Vector2 RigidBody2D::velocity() const { return body ? FromB2(body->GetLinearVelocity()) : storedVelocity; }

// Static bodies ignore it, with or without a body. A velocity of 0 does not wake a sleeping body.
void RigidBody2D::SetVelocity(Vector2 value) {
    if (body) {
        if (type == RigidbodyType2D::Static) return;
        body->SetLinearVelocity(ToB2(value));
        if (value.sqrMagnitude() > 0) body->SetAwake(true);
    } else if (type != RigidbodyType2D::Static) {
        storedVelocity = value;
    }
}

float RigidBody2D::angularVelocity() const {
    return body ? body->GetAngularVelocity() * Mathf::Rad2Deg : storedAngularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body) {
        if (type == RigidbodyType2D::Static) return;
        body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0) body->SetAwake(true);
    } else if (type != RigidbodyType2D::Static) {
        storedAngularVelocity = degreesPerSecond;
    }
}

void RigidBody2D::SetGravityScale(float value) {
    gravity = value;
    if (!body) return;
    body->SetGravityScale(value);
    // A sleeping body would not feel the new scale.
    body->SetAwake(true);
}

void RigidBody2D::SetDrag(float value) {
    // Negative damping would speed the body up, so it is cut to 0.
    linearDrag = std::max(0.0f, value);
    if (body) body->SetLinearDamping(linearDrag);
}

void RigidBody2D::SetAngularDrag(float value) {
    angularDamping = std::max(0.0f, value);
    if (body) body->SetAngularDamping(angularDamping);
}

float RigidBody2D::mass() const {
    // Asks the body because with auto mass the real mass differs from massValue.
    if (body && type == RigidbodyType2D::Dynamic) return body->GetMass();
    return massValue;
}

void RigidBody2D::SetMass(float value) {
    // Kept above 0 because Box2D replaces a dynamic body's mass of 0 or less by 1.
    massValue = std::max(value, 1e-4f);
    ApplyMass();
}

void RigidBody2D::SetUseAutoMass(bool value) {
    autoMass = value;
    ApplyMass();
}

float RigidBody2D::inertia() const {
    if (body && type == RigidbodyType2D::Dynamic) return body->GetInertia();
    return 0;
}

// Only the rotation is frozen by Box2D itself; the position axes are held by
// PhysicsWorld::FixedStep, which reads the constraints every step. SetFixedRotation recomputes the
// mass, hence the ApplyMass after it.
void RigidBody2D::SetConstraints(RigidbodyConstraints2D value) {
    frozen = value;
    if (!body) return;
    world->RunOrDefer([self = Ref<RigidBody2D>(this)] {
        auto* rigidBody = self.Get();
        if (!rigidBody || !rigidBody->body) return;
        rigidBody->body->SetFixedRotation(rigidBody->freezeRotation());
        rigidBody->ApplyMass();
    });
}

void RigidBody2D::SetFreezeRotation(bool value) {
    const int bits = static_cast<int>(frozen);
    const int flag = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    // Changes the rotation bit alone, so frozen position axes stay frozen.
    SetConstraints(static_cast<RigidbodyConstraints2D>(value ? bits | flag : bits & ~flag));
}

void RigidBody2D::SetSimulated(bool value) {
    simulatedFlag = value;
    if (!body) return;
    world->RunOrDefer([self = Ref<RigidBody2D>(this)] {
        auto* rigidBody = self.Get();
        if (rigidBody && rigidBody->body) rigidBody->body->SetEnabled(rigidBody->simulatedFlag);
    });
}

Vector2 RigidBody2D::position() const {
    if (body) return FromB2(body->GetPosition());
    const Vector3 at = transform().position();
    return {at.x, at.y};
}

// Moves the transform at once and the body as soon as the world allows. Storing the new version
// makes the next sync skip this body.
void RigidBody2D::SetPosition(Vector2 value) {
    const Vector3 at = transform().position();
    transform().SetPosition({value.x, value.y, at.z});
    if (!body) return;
    world->RunOrDefer([self = Ref<RigidBody2D>(this), value] {
        auto* rigidBody = self.Get();
        if (!rigidBody || !rigidBody->body) return;
        rigidBody->body->SetTransform(ToB2(value), rigidBody->body->GetAngle());
        rigidBody->writtenPosition = value;
        rigidBody->syncedVersion = rigidBody->transform().changeVersion();
    });
}

float RigidBody2D::rotation() const {
    // Box2D does not wrap angles, so after two turns and a bit this can be 725, unlike the Euler
    // angle used without a body.
    if (body) return body->GetAngle() * Mathf::Rad2Deg;
    return transform().rotation().eulerAngleZ();
}

void RigidBody2D::SetRotation(float degrees) {
    transform().SetRotation(Quaternion::Euler(0, 0, degrees));
    if (!body) return;
    world->RunOrDefer([self = Ref<RigidBody2D>(this), degrees] {
        auto* rigidBody = self.Get();
        if (!rigidBody || !rigidBody->body) return;
        rigidBody->body->SetTransform(rigidBody->body->GetPosition(), degrees * Mathf::Deg2Rad);
        rigidBody->writtenAngle = degrees * Mathf::Deg2Rad;
        rigidBody->syncedVersion = rigidBody->transform().changeVersion();
    });
}

// Only notes the target: the next FixedStep travels there and clears it. A second call before that
// replaces the first.
void RigidBody2D::MovePosition(Vector2 target) { moveTarget = target; }

// Without a body the force is dropped, not kept for later. A force acts over the coming step, an
// impulse changes the velocity at once: 4 on a mass of 2 adds 2 units per second. The true wakes
// the body.
void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body) return;
    if (mode == ForceMode2D::Force) {
        body->ApplyForceToCenter(ToB2(force), true);
    } else {
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

// Away from the centre of mass the push also turns the body.
void RigidBody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body) return;
    if (mode == ForceMode2D::Force) {
        body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    } else {
        body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body) return;
    if (mode == ForceMode2D::Force) {
        body->ApplyTorque(torque, true);
    } else {
        body->ApplyAngularImpulse(torque, true);
    }
}

bool RigidBody2D::IsAwake() const { return body && body->IsAwake(); }

void RigidBody2D::WakeUp() {
    if (body) body->SetAwake(true);
}

// Box2D also sets the velocities and pending forces to zero when a body is put to sleep.
void RigidBody2D::Sleep() {
    if (body) body->SetAwake(false);
}

}  // namespace engine
