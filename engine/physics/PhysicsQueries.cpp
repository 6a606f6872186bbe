// The queries of PhysicsWorld: ray and circle casts, circle and point overlaps.
#include <algorithm>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {

// Casts longer than this are cut to it: beyond, float precision says nothing useful anyway.
constexpr float kLongestCast = 1e5f;

// The & 31 keeps the shift below 32, where a shift of a 32-bit value would be undefined, so layer
// 32 reads as layer 0. With mask 5 (bits 0 and 2), layer 2 gives 5 >> 2 = 1 and passes, while
// layer 1 gives 5 >> 1 = 2, whose low bit is 0.
bool InMask(int layer, int layerMask) { return (static_cast<std::uint32_t>(layerMask) >> (layer & 31)) & 1u; }

// Shared filter of the four queries. The collider is checked for null before its object's layer is
// read, and a trigger passes only when the caller asks for triggers.
bool Accepts(const b2Fixture* fixture, int layerMask, bool hitTriggers) {
    const auto* collider = ColliderOf(fixture);
    if (!collider || !InMask(collider->gameObject().layer(), layerMask)) return false;
    return hitTriggers || !collider->isTrigger();
}

// Gathers the candidates of the broad phase. Box2D compares enlarged boxes there, so a gathered
// fixture is only near, and each query follows up with an exact test. A fixture with several
// children can be reported more than once.
struct FixtureGatherer : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

// Takes the minimum and maximum per axis because a cast may run left or down, and b2AABB needs its
// lower bound below its upper one. From (3, 0) to (1, 2) with margin 0.5 the box runs from (0.5,
// -0.5) to (3.5, 2.5).
b2AABB BoxAround(Vector2 a, Vector2 b, float margin) {
    b2AABB box;
    box.lowerBound = {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin};
    box.upperBound = {std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin};
    return box;
}

// Keeps the nearest hit; equally near, the collider created first.
struct NearestHit {
    // Null until the first offer; the other fields mean nothing before that.
    Collider2D* collider = nullptr;
    float distance = 0;
    Vector2 point, normal;

    void Offer(Collider2D* candidate, float candidateDistance, Vector2 candidatePoint,
               Vector2 candidateNormal) {
        // The tie on instance id makes the answer independent of the order in which Box2D reports
        // fixtures.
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
    // maxDistance is the clamped length of the cast, and 0 for a cast that goes nowhere, which
    // must not be divided by. A hit at 2 of 8 units gives 0.25.
    hit.fraction = maxDistance > 0 ? nearest.distance / maxDistance : 0;
    hit.point = nearest.point;
    hit.normal = nearest.normal;
    hit.centroid = centroidAtPoint ? nearest.point : origin + direction * nearest.distance;
    return hit;
}

}  // namespace

// Works in two passes: colliders that already contain the origin win at distance 0, and only if
// there are none is the ray itself cast. The first pass is needed because a Box2D ray does not
// report a shape it starts inside.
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
    // Box2D asserts on a ray without length, so a zero direction or distance must end here, with
    // whatever contained the origin.
    if (nearest.collider || unit.sqrMagnitude() == 0 || distance <= 0)
        return HitOf(nearest, origin, unit, distance, true);

    struct RayCallback : b2RayCastCallback {
        NearestHit* nearest = nullptr;
        int layerMask = 0;
        bool hitTriggers = true;
        float length = 0;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            // -1 tells Box2D to go on as if this fixture were not there.
            if (!Accepts(fixture, layerMask, hitTriggers)) return -1;
            nearest->Offer(ColliderOf(fixture), fraction * length, FromB2(point), FromB2(normal));
            // Cuts the ray at this hit, so that Box2D skips what lies farther away. Reports come
            // in no fixed order, which is why NearestHit still compares them.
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

// Gathers what lies in the box swept by the circle, then tests each child shape twice: for overlap
// at the start and, failing that, by a shape cast along the way.
RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      int layerMask) {
    SyncTransforms();
    const Vector2 unit = direction.normalized();
    // Without a direction the distance becomes 0, which leaves a plain overlap test at the origin.
    distance = unit.sqrMagnitude() > 0 ? std::clamp(distance, 0.0f, kLongestCast) : 0.0f;
    const bool hitTriggers = queriesHitTriggers;
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform start;
    start.Set(ToB2(origin), 0);
    const Vector2 translation = unit * distance;

    FixtureGatherer swept;
    // The box must hold the circle at both ends: from (0, 0) to (4, 0) with radius 1 it spans x
    // from -1 to 5 and y from -1 to 1, plus the slop.
    impl->world.QueryAABB(&swept, BoxAround(origin, origin + translation, circle.m_radius + b2_linearSlop));
    NearestHit nearest;
    for (auto* fixture : swept.found) {
        if (!Accepts(fixture, layerMask, hitTriggers)) continue;
        auto* collider = ColliderOf(fixture);
        const b2Transform& placed = fixture->GetBody()->GetTransform();
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            // Tested first because b2ShapeCast gives no hit for shapes that overlap at the start.
            // Such a hit has no single contact point, so the origin and the reversed direction
            // stand in.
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
            // Only the circle (B) moves; the fixture stays at its place. lambda is then the part
            // of this translation covered before contact, so 0.5 of a 6 unit cast is a distance of
            // 3.
            input.translationB = ToB2(translation);
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input))
                nearest.Offer(collider, output.lambda * distance, FromB2(output.point),
                              FromB2(output.normal));
        }
    }
    // A shape cast can also end at distance 0, when the circle starts out just touching. It gets
    // the same point and normal as an overlap.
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
                // One touching child is enough to list the collider.
                break;
            }
        }
    }
    // Sorting puts repeats of a collider side by side, as std::unique needs, and the lowest id in
    // front, which firstOnly keeps. Ids 7, 3, 7 become 3, 7, 7, then 3, 7, and with firstOnly just
    // 3.
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (firstOnly && found.size() > 1) found.erase(found.begin() + 1, found.end());
    return found;
}

// Keeps the lowest instance id in one pass, so the answer does not depend on the order of the
// fixtures. Box2D edges and chains contain no point; only shapes with an area can answer here.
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

}  // namespace engine
