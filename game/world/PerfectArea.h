// PerfectArea: a debug overlay that copies the middle points of a line (the rubber line) into its own
// line after every frame's updates, so the "perfect" part of the line shows. Off unless the debug menu
// sets CanUpdate; the same switch makes the line controller judge bounces for combo and score.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CustomLine;

class PerfectArea : public engine::Behaviour {
public:
    inline static bool CanUpdate = false;

    engine::Ref<CustomLine> targetLine;
    engine::Ref<CustomLine> line;  // the overlay; found on the same object when not given
    int max = 5;                   // points copied from the middle

protected:
    void Awake() override;
    void LateUpdate() override;
};
