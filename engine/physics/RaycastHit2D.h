// RaycastHit2D: the answer of a ray or circle cast. An empty hit (no collider) means nothing was hit.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;       // world point of first contact on the collider's surface
    Vector2 normal;      // surface normal there, pointing back towards the cast
    Vector2 centroid;    // where the cast shape's centre is at the hit (the point itself for a ray)
    float distance = 0;  // along the cast direction, world units
    float fraction = 0;  // distance / the cast's maximum distance

    explicit operator bool() const { return collider.Get() != nullptr; }
    Transform* transform() const;
    RigidBody2D* rigidbody() const;
};

}  // namespace engine
