// BuildPlayer: the hero's scene object from its settings: a dynamic body tagged Player with a circle
// collider, its parts, and the inactive giant trigger on a child.
#pragma once

#include "game/world/PlayerSettings.h"

namespace engine {
class Host;
}

class PlayerFacade;

PlayerFacade& BuildPlayer(engine::Host& host, const PlayerSettings& settings);
