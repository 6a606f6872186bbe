// Placeholder stage parts: plain templates for every container, star and bonus folder, so the
// generator can be run and measured before the real obstacle art exists. Each is a named root with
// a StagePart and a "Top" child marking the height the part takes.
#pragma once

#include <span>

#include "game/world/StagePart.h"

struct PlaceholderStagePart {
    const char* path;  // "Stage/<container>/<name>"
    GenerateDirection direction;
    bool anyDirection;  // has x positions for Left, Center, Right
    float interval;
};

// The parts registered, in path order (the order the store lists them in).
std::span<const PlaceholderStagePart> PlaceholderStageParts();
// Registers them (again, harmlessly) as templates.
void RegisterPlaceholderStageParts();
