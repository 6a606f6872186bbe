// BoxCollider2D: a rectangle of the given full size centred on the offset.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return sizeValue; }
    void SetSize(Vector2 value) {
        if (sizeValue == value) return;  // an unchanged shape keeps its physics shape and contacts
        sizeValue = value;
        ShapeChanged();
    }
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

private:
    Vector2 sizeValue{1, 1};
};

}  // namespace engine
