// CircleCollider2D: a circle around the offset. Under a non-uniform scale the larger axis scales it.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radiusValue; }
    void SetRadius(float value) {
        if (radiusValue == value) return;  // an unchanged shape keeps its physics shape and contacts
        radiusValue = value;
        ShapeChanged();
    }
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

private:
    float radiusValue = 0.5f;
};

}  // namespace engine
