// Collision2D: what a collision callback learns about the contact between two colliders.
// It is built after the physics step and lives only for the callback; keep Refs, not its pointers.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;            // world position
    Vector2 normal;           // unit; points from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
};

// Seen from the object that receives the callback: `collider` is the other object's collider and
// `otherCollider` is this object's own (the naming the common engine uses for 2D).
class Collision2D {
public:
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    RigidBody2D* rigidbody = nullptr;       // the other collider's body; nullptr for a static collider
    RigidBody2D* otherRigidbody = nullptr;  // this collider's body
    // The other body's velocity minus this one's: as the contact began (before the step resolved it)
    // for enter, and at the end of the step for stay and exit.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty on exit

    SceneObject& gameObject() const;  // the other object
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
