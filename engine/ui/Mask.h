// Mask and RectMask2D: clip everything below an object to its rectangle. A Mask also decides
// whether its own graphic shows; a RectMask2D has none. Clipped parts neither draw nor take touches.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;

    // Clips are part of the canvas's cached raycast walk.
    void OnEnable() override { transform().MarkHierarchyChanged(); }
    void OnDisable() override { transform().MarkHierarchyChanged(); }
};

class RectMask2D : public Behaviour {
public:
    void OnEnable() override { transform().MarkHierarchyChanged(); }
    void OnDisable() override { transform().MarkHierarchyChanged(); }
};

}  // namespace engine
