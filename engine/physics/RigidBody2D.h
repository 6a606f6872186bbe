// RigidBody2D: puts its object (and the colliders on it and on its children) under 2D physics.
// The body's pose is written to the transform after each physics step; moving the transform from
// code teleports the body at the next step (or query). Deactivating the object or disabling the
// component takes the body out of the world; its colliders then become static colliders.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class RigidBody2D : public Behaviour {
public:
    ~RigidBody2D() override;

    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D value);
    bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) {
        SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravity; }
    void SetGravityScale(float value);
    float drag() const { return linearDrag; }  // linear damping, 1/s
    void SetDrag(float value);
    float angularDrag() const { return angularDamping; }
    void SetAngularDrag(float value);

    // With useAutoMass (off by default) the mass follows the colliders' areas at density 1;
    // otherwise it is `mass` (default 1), and the inertia keeps the colliders' shape at that mass.
    // A body without colliders has the inertia of a disc of radius 0.5.
    float mass() const;
    void SetMass(float value);
    bool useAutoMass() const { return autoMass; }
    void SetUseAutoMass(bool value);
    float inertia() const;

    RigidbodyConstraints2D constraints() const { return frozen; }
    void SetConstraints(RigidbodyConstraints2D value);
    bool freezeRotation() const { return HasConstraint(frozen, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool value);

    // A body that is not simulated stays in place and takes part in no contacts or queries.
    bool simulated() const { return simulatedFlag; }
    void SetSimulated(bool value);

    // World pose of the body: position, and rotation in degrees about the view axis.
    Vector2 position() const;
    void SetPosition(Vector2 value);
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the body to the target over the next physics step, sweeping through contacts on its way;
    // its velocity is kept.
    void MovePosition(Vector2 target);

    // Force: newtons, applied over the next step. Impulse: a change of momentum now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // In the units of the mode: newton-metres, or an angular impulse.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    bool IsSleeping() const { return !IsAwake(); }

    // Internal: the Box2D body while the component is active and enabled.
    b2Body* box2dBody() const { return body; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void ApplyType();
    // Colliders below whose nearest body changes when this one comes or goes.
    void RefreshColliders();
    // After the world wrote this body's pose: its colliders' shapes still match.
    void SyncedAttachedColliders();

    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    Vector2 storedVelocity;
    float storedAngularVelocity = 0;  // degrees per second
    float gravity = 1;
    float linearDrag = 0;
    float angularDamping = 0.05f;
    float massValue = 1;
    bool autoMass = false;
    bool simulatedFlag = true;
    RigidbodyConstraints2D frozen = RigidbodyConstraints2D::None;

    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;  // attached, with fixtures on this body
    std::optional<Vector2> moveTarget;
    Vector2 velocityBeforeMove;
    std::uint64_t syncedVersion = 0;  // transform version the body last matched
    Vector2 writtenPosition;
    float writtenAngle = 0;  // radians
    std::size_t worldIndex = 0;
};

}  // namespace engine
