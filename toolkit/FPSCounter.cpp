/*
 * Counts frames and unscaled time, then shows their ratio cut to a whole number: 31 frames in 0.51
 * s show 60.
 */
#include "toolkit/FPSCounter.h"

#include "engine/core/Time.h"

namespace TovariUtilities {

void FPSCounter::Update() {
    ++frameCount;
    elapsedSeconds += engine::Time::unscaledDeltaTime();
    if (elapsedSeconds < RefreshSeconds) return;
    if (auto* text = numberText.Get()) text->SetValue(static_cast<int>(frameCount / elapsedSeconds));
    frameCount = 0;
    elapsedSeconds = 0;
}

}  // namespace TovariUtilities
