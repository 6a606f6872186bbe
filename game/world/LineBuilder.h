// BuildLines: the line rig of the game scene from its settings: the stroke (CustomLine, renderer, fill,
// LinePainter), the stroke's capsule trigger tagged Line, the rubber line, and the LineController linked
// to all three and registered with the game manager. BuildSideLine makes one vertical springy line.
#pragma once

#include "game/world/LineSettings.h"

namespace engine {
class Host;
class Transform;
}  // namespace engine

class LineController;
class SideLine;

LineController& BuildLines(engine::Host& host, const LineSettings& settings);

// A side line at x, following target's height; its trigger is as wide as the line is thick.
SideLine& BuildSideLine(engine::Host& host, const LineSettings& settings, float x, engine::Transform* target);
