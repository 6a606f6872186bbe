// CapsuleCollider2D: a stadium that fills `size` (full width and height, centred on the offset):
// a box between two circles along its direction. When the size is no longer along the direction
// than across it, it is a single circle of the smaller extent.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return sizeValue; }
    void SetSize(Vector2 value) {
        if (sizeValue == value) return;  // an unchanged shape keeps its physics shape and contacts
        sizeValue = value;
        ShapeChanged();
    }
    CapsuleDirection2D direction() const { return directionValue; }
    void SetDirection(CapsuleDirection2D value) {
        if (directionValue == value) return;  // an unchanged shape keeps its physics shape and contacts
        directionValue = value;
        ShapeChanged();
    }
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

private:
    Vector2 sizeValue{0.5f, 1};
    CapsuleDirection2D directionValue = CapsuleDirection2D::Vertical;
};

}  // namespace engine
