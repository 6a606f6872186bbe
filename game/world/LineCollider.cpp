#include "game/world/LineCollider.h"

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
    followed = stroke;
    addPointToken = stroke->OnAddPoint.AddListener([this](Vector3, Vector3) { UpdateCollider(); });
}

void LineCollider::OnDestroy() {
    if (auto* stroke = followed.Get()) stroke->OnAddPoint.RemoveListener(addPointToken);
}

bool LineCollider::IsColliderEnabled() const {
    auto* capsule = lineCollider.Get();
    return capsule && capsule->enabled();
}

void LineCollider::EnablecCollider() {
    if (auto* capsule = lineCollider.Get()) capsule->SetEnabled(true);
    UpdateCollider();
}

void LineCollider::DisableCollider() {
    if (auto* capsule = lineCollider.Get()) capsule->SetEnabled(false);
}

void LineCollider::UpdateCollider() {
    auto* stroke = line.Get();
    auto* capsule = lineCollider.Get();
    if (!stroke || !capsule) return;
    if (stroke->PointsCount() < 2) {
        DisableCollider();
        return;
    }
    const Vector3 a = stroke->transform().TransformPoint(stroke->FirstPoint());
    const Vector3 b = stroke->transform().TransformPoint(stroke->LastPoint());
    TovariUtilities::TransformExtentions::SetRotationZ(transform(),
                                                       TovariUtilities::Vector3Extentions::GetAngleXY(a - b));
    transform().SetPosition((a + b) * 0.5f);
    capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
    capsule->SetSize({Vector3::Distance(a, b) + stroke->Width(), lineWidth});
    // Off and on again: a hero already inside the new placement gets a fresh contact.
    capsule->SetEnabled(false);
    capsule->SetEnabled(true);
}

void LineCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag(TagName::Player)) OnHitPlayer.Invoke();
}

void LineCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider && collision.collider->CompareTag(TagName::Player)) OnHitPlayer.Invoke();
}
