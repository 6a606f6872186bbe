// UFO: a flying saucer of the space stages; scenery that its parts (aura, mover) animate.
#pragma once

#include "game/world/Obstacle.h"

class UFO : public Obstacle {};
