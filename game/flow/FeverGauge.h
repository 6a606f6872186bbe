// FeverGauge: the bar of the combo towards the fever, drawn beside the hero. After every frame's
// updates it moves to the screen point of the hero's position plus offset. Show and Hide leave its
// visibility to the scene.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/ProgressBar.h"

class FeverManager;

class FeverGauge : public TovariUtilities::ProgressBar {
public:
    // Scene data.
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<FeverManager> feverManager;
    // Taken on the first frame when not set.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> playerTransform;
    engine::Vector3 offset{3, 5, 0};  // world units from the hero
    bool isVisible = false;

    void Init() { isVisible = false; }
    void Show() {}
    void Hide() {}

protected:
    void Start() override;
    void LateUpdate() override;
};
