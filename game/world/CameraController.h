// CameraController: the follow camera on the camera rig. Still from Init until the first bounce,
// then it keeps the target StartDistanceY above the view's centre, moving up only: a falling hero
// never drags the view down. Zooms animate the main camera's orthographic size.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class CameraController : public engine::Behaviour {
public:
    float speed = 20;                       // kept for the scene data; following is immediate
    engine::Ref<engine::Transform> target;  // the hero
    engine::Vector3 defaultPosition;
    engine::Ref<engine::Camera> mainCamera;
    float StartDistanceY = 0;
    float defaultStartDistanceY = 8;  // from CameraSettings when created
    bool canUpdate = false;
    float DefaultCameraSize = 0;  // the orthographic size on the first frame

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Init();
    // The line collider's hit on the hero: the first bounce starts the following.
    void OnHitPlayer() { canUpdate = true; }

    void Zoom(float targetSize, float duration);
    void ZoomIn(float zoomSize, float duration) { Zoom(CurrentSize() - zoomSize, duration); }
    void ZoomOut(float zoomSize, float duration) { Zoom(CurrentSize() + zoomSize, duration); }
    void SlowZoom(float targetSize, float duration);

private:
    void ZoomWith(float targetSize, float duration, float (*ease)(float));
    float CurrentSize() const;
};
