// UIAnimation: a tween of a UI part given as a function of (part, progress 0..1). GetAnimation makes a
// routine that plays it over a duration of unscaled time, so it runs while the game is paused.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/Easing.h"
#include "toolkit/MyRoutine.h"
#include "toolkit/UIParts.h"

namespace TovariUtilities {

class UIAnimation {
public:
    using Logic = std::function<void(UIParts& part, float t)>;

    explicit UIAnimation(Logic logic);

    // Calls the logic each frame with elapsed / duration and once more with 1 at the end. Nothing runs
    // until the caller starts the routine; a part destroyed meanwhile is skipped.
    MyRoutine GetAnimation(UIParts& part, float duration) const;

private:
    // Shared: copies of one animation (kept in styles) play the same body.
    std::shared_ptr<const Logic> logic;
};

// The stock animations of panels, dialogs and pop-up messages.
class UIAnimationUtil {
public:
    // Alpha from 0 up to the part's DefaultAlpha, eased out.
    static const UIAnimation& DefaultShowAnimation();
    // Alpha from the part's DefaultAlpha down to 0, linear.
    static const UIAnimation& DefaultHideAnimation();
    // Fades in like the show animation while growing from 0.3 to full scale.
    static const UIAnimation& PopUpAnimation();
    static UIAnimation AlphaControlAnimation(float startAlpha, float endAlpha, EaseType ease);
};

}  // namespace TovariUtilities
