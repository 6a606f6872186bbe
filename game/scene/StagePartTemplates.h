// Stage part templates: the real parts of the stage column, drawn from generated shapes. One template
// per part at "Stage/<Container>/<Name>" for every container the part store reads (and the star and
// bonus folders), the goal at "Stage/Goal", the start scaffold at "Stage/StartScaffold", and the
// single objects a random slot picks from at "StageObjects/<Name>".
//
// Scale: the view is 60 units tall and 33.75 wide; the column's x spans about -12..12; parts are
// 8 to 14 units tall and each leaves the bouncing hero a clear way up.
#pragma once

#include <span>

#include "game/world/StagePart.h"

struct StagePartTemplate {
    const char* path;  // "Stage/<Container>/<Name>"
    GenerateDirection direction;
    bool anyDirection;  // has x positions for Left, Center, Right
    float interval;
};

inline constexpr const char* GoalTemplatePath = "Stage/Goal";
inline constexpr const char* StartScaffoldTemplatePath = "Stage/StartScaffold";

// The stage parts, in path order (the order the store lists them in).
std::span<const StagePartTemplate> StagePartTemplateList();
// Registers the parts, the goal, the scaffold and the single objects (again, harmlessly).
void RegisterStagePartTemplates();
// Removes everything RegisterStagePartTemplates registered (tests that use other parts).
void UnregisterStagePartTemplates();
