// Collider2D: the base of the 2D collider components. A collider gives its shape to the nearest
// enabled RigidBody2D on its object or above it; without one it is a static collider that follows
// its transform. Disabling it, deactivating its object or destroying it ends its contacts at once
// (exit callbacks run then, or after the current contact dispatch); enabling it again recreates its
// shapes, so contacts start afresh, with a new enter. So does a change of the trigger flag or of the
// body it belongs to. A change of size, offset, scale or placement under its body rebuilds the shapes
// but keeps its contacts going: the pair stays (no exit, no new enter) unless the new shape no longer
// touches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody2D;

// A convex piece of a collider, in the collider's own axes with its scale applied.
struct ColliderShape {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    Vector2 center;  // circle
    float radius = 0;
    std::array<Vector2, 8> points{};  // polygon (convex, any winding) or edge (2)
    int pointCount = 0;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    Vector2 offset() const { return offsetValue; }
    void SetOffset(Vector2 value);
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    float friction() const { return frictionValue; }  // default 0.4
    void SetFriction(float value);
    float bounciness() const { return bouncinessValue; }  // restitution, default 0
    void SetBounciness(float value);

    // The body the shapes belong to; nullptr for a static collider or while disabled.
    RigidBody2D* attachedRigidbody() const { return attached; }
    // World-axis box around the shapes; empty (zero size at the transform) while disabled.
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // The point of the collider nearest to worldPoint (worldPoint itself when inside).
    Vector2 ClosestPoint(Vector2 worldPoint) const;
    // True while the shapes exist in the world.
    bool isInWorld() const { return !fixtures.empty(); }

    // Internal: the collider's convex pieces at the given scale.
    virtual void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const = 0;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    // For subclasses: the shape description changed (its contacts go on).
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class RigidBody2D;
    enum class Contacts { Restart, Keep };
    // Makes the shapes match the component's state: present on the right body, or absent.
    void Refresh(Contacts contacts = Contacts::Restart);
    void CreateFixtures();
    void ReleaseFixtures(Contacts contacts = Contacts::Restart);
    RigidBody2D* FindBody() const;
    // The placement of this collider in its body's frame and its scale, to notice changes.
    struct Placement {
        Vector2 position, scale;
        float angle = 0;  // radians
        bool Same(const Placement& other) const;
    };
    Placement CurrentPlacement(const RigidBody2D* body) const;
    // Called before each step and query when the transform changed.
    void SyncWithTransform();

    Vector2 offsetValue;
    bool trigger = false;
    float frictionValue = 0.4f;
    float bouncinessValue = 0;

    PhysicsWorld* world = nullptr;
    RigidBody2D* attached = nullptr;
    b2Body* ownBody = nullptr;  // static body of a collider without a rigid body
    std::vector<b2Fixture*> fixtures;
    Placement placement;
    std::uint64_t syncedVersion = 0;
    int syncedLayer = 0;
    std::size_t worldIndex = 0;
};

}  // namespace engine
