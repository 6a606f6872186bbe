// GoalCamera: after a clear, zooms in and homes the rig on the hero in unscaled time (the clear
// animation slows time to 0.1); the next set-up ends it and restores the view's size.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class GoalCamera : public engine::Behaviour {
public:
    float speed = 4;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Camera> mainCamera;  // the main camera, when not set
    bool IsTrace = false;
    float defaultCameraSize = 0;
    engine::Vector3 defaultCameraPos;

    void Start() override;
    void Update() override;

    void StartTrace();
    void EndTrace();
};
