// LifeGauge: the hearts over the hero, one per life left. After a survived death the lost heart
// blinks for a second, then the gauge hides itself.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "toolkit/CanvasImage.h"

class LifeGauge : public engine::Behaviour {
public:
    // Scene data.
    std::vector<engine::Ref<TovariUtilities::CanvasImage>> heartImages;
    engine::Vector3 offset{0, 10, 0};  // world units above the hero
    // Taken on the first frame when not set: the main camera and the object tagged Player.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> playerTransform;

    // One heart per life left (the game state's LifePoint), all opaque.
    void Init();
    // Run after LifePoint has been lowered: shows the lost heart blinking, then the rest, then hides.
    void DecreasingLife();
    void UpdateGauge(int lifePoint);
    // Blinks the image every intervalFrameCount + 1 frames over `duration` seconds of scaled time.
    engine::Routine FlashingAnimation(engine::Ref<TovariUtilities::CanvasImage> image, float duration,
                                      int intervalFrameCount, std::function<void()> callback);

protected:
    void Start() override;
    void LateUpdate() override;
};
