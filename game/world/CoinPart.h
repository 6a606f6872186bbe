// CoinPart: marks a stage part made of coins; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class CoinPart : public engine::Component {};
