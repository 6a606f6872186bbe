// BillboardSprite: turns its object about the vertical axis to face the main camera, a few times a
// second rather than every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace TovariUtilities {

class BillboardSprite : public engine::Behaviour {
public:
    float updateIntervalTime = 0.05f;  // seconds of scaled time between turns

    // Faces the point (camera x, own y, camera z). With the camera straight above or below there is no
    // such direction: the rotation is kept.
    void LookTarget();

protected:
    void Update() override;

private:
    engine::Ref<engine::Transform> cameraTransform;
    float t = 0;
};

}  // namespace TovariUtilities
