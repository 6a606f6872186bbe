/*
 * Records frame by frame whether the main camera had the object in its draw list. LateUpdate sets
 * isRendered, and the next Update hands it to wasRendered and clears it, so WasRendered answers
 * for the previous frame.
 */
#include "toolkit/IsRendered.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace TovariUtilities {

void IsRendered::Start() { mainCamera = engine::Camera::main(); }

void IsRendered::Update() {
    wasRendered = isRendered;
    isRendered = false;
}

void IsRendered::LateUpdate() {
    auto* camera = mainCamera.Get();
    // Without a camera the flag keeps the false that Update gave it.
    if (!camera) return;
    const auto drawn = engine::RenderSystem::Of(engine::Host::Current()).DrawOrder(*camera);
    for (auto* renderer : gameObject().GetComponents<engine::Renderer>()) {
        if (std::find(drawn.begin(), drawn.end(), renderer) != drawn.end()) {
            isRendered = true;
            return;
        }
    }
}

}  // namespace TovariUtilities
