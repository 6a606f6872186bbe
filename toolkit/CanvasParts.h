// CanvasParts: a UI part on the screen-space canvas. Its layout rectangle is looked up once.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/UIParts.h"

namespace TovariUtilities {

class CanvasParts : public UIParts {
public:
    // nullptr when the object has a plain Transform.
    engine::RectTransform* rectTransform();

private:
    engine::Ref<engine::RectTransform> cachedRect;
    bool rectLookedUp = false;
};

}  // namespace TovariUtilities
