/*
 * Adds up scaled time every frame and turns the object once the interval is exceeded. The camera's
 * transform is cached and fetched again whenever the reference reads empty.
 */
#include "toolkit/BillboardSprite.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace TovariUtilities {

void BillboardSprite::Update() {
    t += engine::Time::deltaTime();
    if (t > updateIntervalTime) LookTarget();
}

void BillboardSprite::LookTarget() {
    t = 0;
    if (!cameraTransform) {
        if (auto* camera = engine::Camera::main()) cameraTransform = camera->transform();
    }
    auto* camera = cameraTransform.Get();
    if (!camera) return;
    const engine::Vector3 own = transform().position();
    const engine::Vector3 eye = camera->position();
    // Dropping the height difference keeps the sprite upright: eye (3, 5, 4) seen from the origin
    // gives (3, 0, 4).
    const engine::Vector3 direction{eye.x - own.x, 0, eye.z - own.z};
    if (direction.sqrMagnitude() < 1e-12f) return;
    transform().SetRotation(engine::Quaternion::LookRotation(direction));
}

}  // namespace TovariUtilities
