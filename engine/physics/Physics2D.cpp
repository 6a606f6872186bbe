/*
 * Forwards each static call to whichever world PhysicsWorld::Current() returns at that moment.
 * Settings therefore live in that world and not in this class, which keeps no state between calls.
 * The little logic added here limits the iteration counts and reduces an overlap list to a single
 * collider.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector2 Physics2D::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics2D::SetGravity(Vector2 value) { PhysicsWorld::Current().SetGravity(value); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool value) { PhysicsWorld::Current().queriesHitTriggers = value; }
int Physics2D::velocityIterations() { return PhysicsWorld::Current().velocityIterations; }
void Physics2D::SetVelocityIterations(int value) {
    // Zero and negative counts become 1, so the solver keeps at least one velocity pass: -3 is
    // stored as 1, while 12 stays 12.
    PhysicsWorld::Current().velocityIterations = std::max(1, value);
}
int Physics2D::positionIterations() { return PhysicsWorld::Current().positionIterations; }
void Physics2D::SetPositionIterations(int value) {
    // Has the same lower limit of 1 as the velocity count; there is no upper limit here.
    PhysicsWorld::Current().positionIterations = std::max(1, value);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics2D::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    return PhysicsWorld::Current().CircleCast(origin, radius, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // Uses the same list query as OverlapCircleAll but with the last argument true. Only the front
    // entry is returned, and the list may be empty, so it is checked before front() is called.
    auto found = PhysicsWorld::Current().OverlapCircleAll(point, radius, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return PhysicsWorld::Current().OverlapCircleAll(point, radius, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return PhysicsWorld::Current().OverlapPoint(point, layerMask);
}

}  // namespace engine
