// LineCollider: a capsule that follows the stroke's two ends, placed again each time a point is added.
// Clearing or trimming the stroke adds no point, so after a finished stroke the capsule still lies along
// the ends it last saw: the rubber line that replaces the stroke. A contact with the hero raises
// OnHitPlayer.
//
// A single finger move can add a hundred points; placing the capsule (and restarting its contacts) for
// each would rebuild its physics shape a hundred times before the next physics step looks at it. So an
// added point only records the ends it saw, and the last record is applied once, after the frame's
// updates: physics sees exactly what placing it at every point would have left.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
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
    // Enabled, or about to be by a placement recorded this frame.
    bool IsColliderEnabled() const;

    void EnablecCollider();
    void UpdateCollider();
    void DisableCollider();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The ends of the followed line (world) and its width, when a point was added.
    struct Placement {
        engine::Vector3 a, b;
        float width = 0;
    };
    void OnPointAdded();
    void Place(const Placement& placement);

    std::optional<Placement> pending;
    engine::Ref<engine::CapsuleCollider2D> lineCollider;
    engine::Ref<CustomLine> followed;  // the line whose OnAddPoint we listen to
    TovariUtilities::ListenerToken addPointToken;
};
