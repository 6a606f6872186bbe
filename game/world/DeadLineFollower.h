// DeadLineFollower: keeps the dead line just under the camera's view. It rides as a child of the
// camera, so it moves in the same frame as the camera does; each late update it also re-reads the
// view's height (zooms) and sizes its box collider, if it has one, wider than the view and thick
// enough that a fast-falling hero cannot step over it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class DeadLineFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> followedCamera;  // the main camera, when not set
    float marginY = 2;                           // from the view's bottom edge down to the line's top edge
    float thickness = 12;                        // world units

    void Awake() override;
    void LateUpdate() override { Place(); }

    // Parents the line to the camera and puts it under the view now.
    void Place();
};
