#include "toolkit/CanvasParts.h"

namespace TovariUtilities {

engine::RectTransform* CanvasParts::rectTransform() {
    // Looked up again only if the cached one went away (a RectTransform added later replaces the
    // Transform, and handles to the old one read as empty).
    if (!rectLookedUp || (!cachedRect && dynamic_cast<engine::RectTransform*>(&transform()))) {
        cachedRect = dynamic_cast<engine::RectTransform*>(&transform());
        rectLookedUp = true;
    }
    return cachedRect.Get();
}

}  // namespace TovariUtilities
