/*
 * Start subscribes to the stroke, OnPointAdded records its ends in pending, and LateUpdate hands
 * the last record to Place. UpdateCollider runs the same path at once, without waiting for the end
 * of the frame.
 */
#include "game/world/LineCollider.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/world/CustomLine.h"
#include "game/world/TagName.h"
#include "toolkit/TransformExtentions.h"
#include "toolkit/VectorExtentions.h"

using engine::Vector3;

void LineCollider::Awake() { lineCollider = GetComponent<engine::CapsuleCollider2D>(); }

void LineCollider::Start() {
    auto* stroke = line.Get();
    if (!stroke) return;
    lineWidth = stroke->Width();
    // Kept apart from line, so that OnDestroy unsubscribes from this very stroke even if line has
    // been pointed at another.
    followed = stroke;
    addPointToken = stroke->OnAddPoint.AddListener([this](Vector3, Vector3) { OnPointAdded(); });
}

void LineCollider::LateUpdate() {
    // The exchange empties pending, so one record is placed once.
    if (pending) Place(*std::exchange(pending, std::nullopt));
}

void LineCollider::OnDestroy() {
    if (auto* stroke = followed.Get()) stroke->OnAddPoint.RemoveListener(addPointToken);
}

bool LineCollider::IsColliderEnabled() const {
    auto* capsule = lineCollider.Get();
    return capsule && (capsule->enabled() || pending);
}

void LineCollider::EnablecCollider() {
    if (auto* capsule = lineCollider.Get()) capsule->SetEnabled(true);
    // This may switch the capsule off again: fewer than two points leave nothing to lie along.
    UpdateCollider();
}

void LineCollider::DisableCollider() {
    // A record left here would switch the capsule back on in LateUpdate.
    pending.reset();
    if (auto* capsule = lineCollider.Get()) capsule->SetEnabled(false);
}

void LineCollider::OnPointAdded() {
    auto* stroke = line.Get();
    if (!stroke) return;
    if (stroke->PointsCount() < 2) {
        DisableCollider();
        return;
    }
    // Stored as world points, so the placement holds even if the stroke is cleared before
    // LateUpdate.
    pending = Placement{stroke->transform().TransformPoint(stroke->FirstPoint()),
                        stroke->transform().TransformPoint(stroke->LastPoint()), stroke->Width()};
}

void LineCollider::UpdateCollider() {
    // OnPointAdded returns early without a stroke; an older record must not be placed in its
    // stead.
    pending.reset();
    OnPointAdded();
    LateUpdate();
}

void LineCollider::Place(const Placement& placement) {
    auto* capsule = lineCollider.Get();
    if (!capsule) return;
    const Vector3 a = placement.a, b = placement.b;
    TovariUtilities::TransformExtentions::SetRotationZ(transform(),
                                                       TovariUtilities::Vector3Extentions::GetAngleXY(a - b));
    transform().SetPosition((a + b) * 0.5f);
    // Off, reshaped, and on again: a hero already inside the new placement gets a fresh contact, and
    // the shape is built once.
    capsule->SetEnabled(false);
    capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
    // Half a width is added past each end: ends at (0, 0) and (3, 4) with width 0.4 give a length
    // of 5.4.
    capsule->SetSize({Vector3::Distance(a, b) + placement.width, lineWidth});
    capsule->SetEnabled(true);
}

void LineCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag(TagName::Player)) OnHitPlayer.Invoke();
}

void LineCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider && collision.collider->CompareTag(TagName::Player)) OnHitPlayer.Invoke();
}
