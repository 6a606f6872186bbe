// LineCollider: a capsule that follows the stroke's two ends, placed again each time a point is added.
// Clearing or trimming the stroke adds no point, so after a finished stroke the capsule still lies along
// the ends it last saw: the rubber line that replaces the stroke. A contact with the hero raises
// OnHitPlayer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/MyEvent.h"

class CustomLine;

namespace engine {
class CapsuleCollider2D;
}

class LineCollider : public engine::Behaviour {
public:
    // Scene data: the stroke to follow.
    engine::Ref<CustomLine> line;
    // Capsule thickness; the followed line's start width from the first frame on.
    float lineWidth = 0.4f;

    TovariUtilities::MyEvent<> OnHitPlayer;

    engine::CapsuleCollider2D* Collider() const { return lineCollider.Get(); }
    bool IsColliderEnabled() const;

    void EnablecCollider();
    void UpdateCollider();
    void DisableCollider();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::CapsuleCollider2D> lineCollider;
    engine::Ref<CustomLine> followed;  // the line whose OnAddPoint we listen to
    TovariUtilities::ListenerToken addPointToken;
};
