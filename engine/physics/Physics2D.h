// Physics2D: world settings and queries of the running host's 2D physics (see PhysicsWorld).
//
// Queries see the world as it is now: transforms moved since the last step are synced first.
// They skip disabled colliders and colliders on inactive objects, keep only colliders whose object's
// layer is in layerMask, and skip triggers unless queriesHitTriggers() is true (the default).
//
// Start overlap: a cast (Raycast, CircleCast) that starts inside or touching a collider reports
// that collider as hit at distance 0 and fraction 0, with point and centroid at the origin and the
// normal opposite the cast direction. Among equally near hits the collider created first wins.
#pragma once

#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // Settings of the world (default gravity (0, -9.81); 8 velocity and 3 position iterations).
    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static int velocityIterations();
    static void SetVelocityIterations(int value);
    static int positionIterations();
    static void SetPositionIterations(int value);

    // Collision matrix: every pair of layers collides unless ignored.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Moves bodies and static colliders to where their transforms are now (steps do this themselves).
    static void SyncTransforms();

    // The first collider along the ray from origin; direction need not be unit length.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e30f,
                                int layerMask = DefaultRaycastLayers);
    // The first collider that a circle of the radius touches when moved from origin along direction.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = 1e30f,
                                   int layerMask = DefaultRaycastLayers);
    // A collider that overlaps the circle (the one created first), or nullptr.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    // Every collider that overlaps the circle, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
