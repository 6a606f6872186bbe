/*
 * Keeps a collider's Box2D fixtures in step with its settings, transform and layer. Changes that
 * need new fixtures go through Refresh, which releases the old ones and, if the collider is still
 * active, has CreateFixtures build new ones from BuildShapes. Fixtures hang on the nearest
 * RigidBody2D up the hierarchy, or on a static body the collider owns when there is none.
 * SyncWithTransform compares the recorded placement, version and layer with the current ones and
 * picks the cheapest update. The queries at the end read the live fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {
namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float WorldAngle(const Transform& transform) { return transform.rotation().eulerAngleZ() * Mathf::Deg2Rad; }

Vector2 WorldPosition(const Transform& transform) {
    const Vector3 p = transform.position();
    return {p.x, p.y};
}

// Twice the area of a convex outline after Box2D's welding; too small a polygon is refused by Box2D.
bool PolygonIsUsable(const b2Vec2* points, int count) {
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 a = points[i], b = points[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area, so the real area must exceed 2 * b2_linearSlop squared;
    // the absolute value accepts either winding.
    return std::abs(area) > 4 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

Collider2D::~Collider2D() {
    // Each fixture's user data points at this collider, so fixtures that outlived it would hold a
    // dangling pointer.
    assert(fixtures.empty() && !ownBody && "a collider must leave the physics world before it is freed");
}

bool Collider2D::Placement::Same(const Placement& other) const {
    // Relative placements are recomputed from world values, so a child moving with its body picks
    // up rounding noise; an exact test would rebuild its fixtures for nothing.
    constexpr float tolerance = 1e-6f;
    return std::abs(position.x - other.position.x) <= tolerance &&
           std::abs(position.y - other.position.y) <= tolerance &&
           std::abs(scale.x - other.scale.x) <= tolerance && std::abs(scale.y - other.scale.y) <= tolerance &&
           std::abs(angle - other.angle) <= tolerance;
}

void Collider2D::SetOffset(Vector2 value) {
    offsetValue = value;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    // An inactive collider just stores the flag, and CreateFixtures reads it later.
    if (world && isActiveAndEnabled()) Refresh();
}

void Collider2D::SetFriction(float value) {
    frictionValue = value;
    for (auto* fixture : fixtures) fixture->SetFriction(value);
}

void Collider2D::SetBounciness(float value) {
    bouncinessValue = value;
    for (auto* fixture : fixtures) fixture->SetRestitution(value);
}

void Collider2D::OnEnable() {
    // The world must be set first, because Refresh returns at once without it.
    world = &PhysicsWorld::Of(Host::Current());
    world->AddCollider(*this);
    Refresh();
}

void Collider2D::OnDisable() {
    if (!world) return;
    // Box2D forbids destroying fixtures while it is stepping. The Ref is resolved when the lambda
    // runs, so a collider that has gone by then is skipped.
    world->RunOrDefer([self = Ref<Collider2D>(this)] {
        if (auto* collider = self.Get()) collider->ReleaseFixtures();
    });
    world->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (world && isActiveAndEnabled()) Refresh(Contacts::Keep);
}

void Collider2D::Refresh(Contacts contacts) {
    if (!world) return;
    world->RunOrDefer([self = Ref<Collider2D>(this), contacts] {
        auto* collider = self.Get();
        if (!collider) return;
        collider->ReleaseFixtures(contacts);
        // Checked when the work runs, not when it was requested: a collider disabled or being
        // destroyed in between only loses its fixtures.
        if (collider->isActiveAndEnabled() && !collider->IsDestroying()) collider->CreateFixtures();
    });
}

RigidBody2D* Collider2D::FindBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        auto* body = t->gameObject().GetComponent<RigidBody2D>();
        // A RigidBody2D without a live Box2D body is passed over and the search goes on to the
        // parents.
        if (body && body->box2dBody()) return body;
    }
    return nullptr;
}

Collider2D::Placement Collider2D::CurrentPlacement(const RigidBody2D* body) const {
    Placement result;
    const Vector3 scale = transform().lossyScale();
    result.scale = {scale.x, scale.y};
    if (body && &body->gameObject() != &gameObject()) {
        const float bodyAngle = WorldAngle(body->transform());
        // Turns the world offset into the body's frame. With the body at (1, 0) turned 90 degrees
        // and the collider at (1, 2), the offset (0, 2) becomes (2, 0).
        result.position = Rotate(WorldPosition(transform()) - WorldPosition(body->transform()), -bodyAngle);
        result.angle = WorldAngle(transform()) - bodyAngle;
    }
    return result;
}

void Collider2D::CreateFixtures() {
    attached = FindBody();
    b2Body* target = nullptr;
    if (attached) {
        target = attached->box2dBody();
    } else {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = ToB2(WorldPosition(transform()));
        definition.angle = WorldAngle(transform());
        ownBody = world->box2d().CreateBody(&definition);
        target = ownBody;
    }
    placement = CurrentPlacement(attached);
    // Recorded with the placement, so the next SyncWithTransform does not take the state just
    // built for a change.
    syncedVersion = transform().changeVersion();
    syncedLayer = gameObject().layer();

    std::vector<ColliderShape> shapes;
    BuildShapes(placement.scale, shapes);
    auto place = [this](Vector2 local) { return ToB2(placement.position + Rotate(local, placement.angle)); };
    for (const auto& shape : shapes) {
        // Declared outside the switch because definition.shape points at one of them until
        // CreateFixture, which clones it.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        b2FixtureDef definition;
        switch (shape.kind) {
            case ColliderShape::Kind::Circle:
                // Written as a negation so that a NaN radius is skipped too. The continue moves on
                // to the next shape, past CreateFixture.
                if (!(shape.radius > 0)) continue;
                circle.m_p = place(shape.center);
                circle.m_radius = shape.radius;
                definition.shape = &circle;
                break;
            case ColliderShape::Kind::Polygon: {
                b2Vec2 corners[b2_maxPolygonVertices];
                const int count = std::min(shape.pointCount, static_cast<int>(b2_maxPolygonVertices));
                for (int i = 0; i < count; ++i) corners[i] = place(shape.points[static_cast<std::size_t>(i)]);
                if (count < 3 || !PolygonIsUsable(corners, count)) continue;
                polygon.Set(corners, count);
                definition.shape = &polygon;
                break;
            }
            case ColliderShape::Kind::Edge: {
                const b2Vec2 a = place(shape.points[0]), b = place(shape.points[1]);
                if ((b - a).Length() < b2_linearSlop) continue;
                edge.SetTwoSided(a, b);
                definition.shape = &edge;
                break;
            }
        }
        definition.density = 1;
        definition.friction = frictionValue;
        definition.restitution = bouncinessValue;
        definition.isSensor = trigger;
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        fixtures.push_back(target->CreateFixture(&definition));
    }
    if (attached) {
        // The list is updated before ApplyMass, here and in ReleaseFixtures, so the call sees the
        // current set of colliders.
        attached->colliders.push_back(this);
        attached->ApplyMass();
    }
    world->WakeBodiesAround(*this);
}

void Collider2D::ReleaseFixtures(Contacts contacts) {
    // Makes a repeated release harmless. A collider whose shapes were all skipped still has a body
    // to let go of, so empty fixtures alone are not enough to return.
    if (fixtures.empty() && !ownBody && !attached) return;
    // Must come while the fixtures exist; once they are cleared, bounds() shrinks to a point.
    world->WakeBodiesAround(*this);
    b2Body* owner = attached ? attached->box2dBody() : ownBody;
    // Box2D reports the end of each touching contact from here; the pairs then end below.
    for (auto* fixture : fixtures) owner->DestroyFixture(fixture);
    fixtures.clear();
    if (contacts == Contacts::Keep) {
        world->HoldContactsOf(*this);
    } else {
        world->EndContactsOf(*this);
    }
    // Comes after the fixtures are destroyed, since DestroyBody frees whatever is still attached
    // and the stored pointers would dangle.
    if (ownBody) {
        world->box2d().DestroyBody(ownBody);
        ownBody = nullptr;
    }
    if (attached) {
        std::erase(attached->colliders, this);
        attached->ApplyMass();
        attached = nullptr;
    }
}

void Collider2D::SyncWithTransform() {
    const std::uint64_t version = transform().changeVersion();
    const int layer = gameObject().layer();
    if (version == syncedVersion && layer == syncedLayer) return;
    if (layer != syncedLayer) {
        syncedLayer = layer;
        // A new layer only changes what may collide, so the fixtures are refiltered rather than
        // rebuilt.
        for (auto* fixture : fixtures) fixture->Refilter();
    }
    if (version == syncedVersion) return;
    syncedVersion = version;
    if (attached) {
        // On the body's own object, moving and turning are the body's business; only a new scale
        // alters the shapes.
        if (&attached->gameObject() == &gameObject()) {
            const Vector3 scale = transform().lossyScale();
            if (scale.x != placement.scale.x || scale.y != placement.scale.y) Refresh(Contacts::Keep);
        } else if (FindBody() != attached) {
            Refresh();
        } else if (!CurrentPlacement(attached).Same(placement)) {
            Refresh(Contacts::Keep);
        }
        return;
    }
    // A body has appeared on this object or a parent, so the fixtures must move from the static
    // body to it.
    if (FindBody()) {
        Refresh();
        return;
    }
    // Without a body only the scale can differ here, so a plain move or turn goes on to
    // SetTransform below and keeps the fixtures.
    if (!CurrentPlacement(nullptr).Same(placement)) {
        Refresh(Contacts::Keep);
        return;
    }
    if (ownBody) {
        const b2Vec2 position = ToB2(WorldPosition(transform()));
        const float angle = WorldAngle(transform());
        if (position != ownBody->GetPosition() || angle != ownBody->GetAngle()) {
            // Called on both sides of the move, to reach bodies around the old place and then
            // around the new one.
            world->WakeBodiesAround(*this);
            ownBody->SetTransform(position, angle);
            world->WakeBodiesAround(*this);
        }
    }
}

Rect Collider2D::bounds() const {
    if (fixtures.empty()) {
        const Vector2 at = WorldPosition(transform());
        return {at, Vector2::zero()};
    }
    // Starts from a real box, because an empty one at the origin would stretch the result to
    // include (0, 0).
    b2AABB box = fixtures.front()->GetAABB(0);
    for (auto* fixture : fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            box.Combine(fixture->GetAABB(child));
    }
    return Rect::MinMaxRect(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return std::any_of(fixtures.begin(), fixtures.end(),
                       [&](const b2Fixture* fixture) { return fixture->TestPoint(ToB2(worldPoint)); });
}

// Measures from a zero-radius circle at the point to every child shape and keeps the nearest
// surface point. A point inside any fixture, or a collider with no fixtures, gives the point
// itself.
Vector2 Collider2D::ClosestPoint(Vector2 worldPoint) const {
    if (fixtures.empty()) return worldPoint;
    b2CircleShape probe;
    probe.m_radius = 0;
    b2Transform at;
    at.Set(ToB2(worldPoint), 0);
    float best = 1e30f;
    Vector2 closest = worldPoint;
    for (auto* fixture : fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2DistanceInput input;
            input.proxyA.Set(fixture->GetShape(), child);
            input.proxyB.Set(&probe, 0);
            input.transformA = fixture->GetBody()->GetTransform();
            input.transformB = at;
            // Puts pointA on a circle's rim instead of its centre: for radius 2 at the origin and
            // point (5, 0), the distance is 3 and pointA is (2, 0).
            input.useRadii = true;
            b2SimplexCache cache;
            // A zero count tells b2Distance there is no earlier result to start from.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance <= 0 || fixture->TestPoint(ToB2(worldPoint))) return worldPoint;
            if (output.distance < best) {
                best = output.distance;
                closest = {output.pointA.x, output.pointA.y};
            }
        }
    }
    return closest;
}

SceneObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }

Transform* RaycastHit2D::transform() const {
    // The handle is resolved on each call, so a hit whose collider no longer resolves gives null
    // here and in rigidbody().
    auto* hit = collider.Get();
    return hit ? &hit->transform() : nullptr;
}

RigidBody2D* RaycastHit2D::rigidbody() const {
    auto* hit = collider.Get();
    return hit ? hit->attachedRigidbody() : nullptr;
}

}  // namespace engine
