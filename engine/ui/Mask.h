// Mask and RectMask2D: clip everything below an object to its rectangle. A Mask also decides
// whether its own graphic shows; a RectMask2D has none. Clipped parts neither draw nor take touches.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

class RectMask2D : public Behaviour {};

}  // namespace engine
