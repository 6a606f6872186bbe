// SpeedUp: marks a speed-up spring's object for the stage data; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class SpeedUp : public engine::Component {};
