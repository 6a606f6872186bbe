// IsRendered: whether the main camera drew its object in the last frame.
//
// The engine draws only when a frame is shown or captured, so "drawn" is taken as the main camera's
// draw list holding one of the object's renderers just before the frame is drawn (after LateUpdate):
// that list already leaves out inactive, disabled, hidden-layer and out-of-view renderers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace TovariUtilities {

class IsRendered : public engine::Behaviour {
public:
    bool WasRendered() const { return wasRendered; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> mainCamera;
    bool isRendered = false;
    bool wasRendered = false;
};

}  // namespace TovariUtilities
