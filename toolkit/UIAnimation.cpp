/*
 * Turns a tween body into a playable routine and supplies the stock fades. GetAnimation binds the
 * body to one part and lets FloatLerp feed it progress. The stock animations are built on first
 * use and shared by reference, which works because they keep no part or progress of their own.
 */
#include "toolkit/UIAnimation.h"

#include <cassert>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

UIAnimation::UIAnimation(Logic body) : logic(std::make_shared<const Logic>(std::move(body))) {
    // The assert is gone in builds with NDEBUG, where calling an empty function throws
    // std::bad_function_call.
    assert(*logic && "a UIAnimation needs a logic function");
}

MyRoutine UIAnimation::GetAnimation(UIParts& part, float duration) const {
    engine::Ref<UIParts> target(part);
    // The callback holds its own share of the body, so the routine may outlive this UIAnimation.
    return ZubUtilities::FloatLerp(
        duration,
        [target, body = logic](float t) {
            if (auto* live = target.Get()) (*body)(*live, t);
        },
        false);
}

const UIAnimation& UIAnimationUtil::DefaultShowAnimation() {
    static const UIAnimation defaultShowAnimation([](UIParts& part, float t) {
        // The arguments are evaluated before SetAlpha writes, so even a first DefaultAlpha read
        // latches the alpha from before the fade.
        part.SetAlpha(engine::Mathf::Lerp(0, part.DefaultAlpha(), Easing::OutQuad(t)));
    });
    return defaultShowAnimation;
}

const UIAnimation& UIAnimationUtil::DefaultHideAnimation() {
    static const UIAnimation defaultHideAnimation([](UIParts& part, float t) {
        part.SetAlpha(engine::Mathf::Lerp(part.DefaultAlpha(), 0, Easing::Linear(t)));
    });
    return defaultHideAnimation;
}

const UIAnimation& UIAnimationUtil::PopUpAnimation() {
    static const UIAnimation popUPAnimation([](UIParts& part, float t) {
        const float e = Easing::OutQuad(t);
        part.SetAlpha(engine::Mathf::Lerp(0, part.DefaultAlpha(), e));
        // An eased value of 0.5 gives 0.65. The scale is written outright, so a part's own
        // different scale is lost.
        const float scale = engine::Mathf::Lerp(0.3f, 1.0f, e);
        part.transform().SetLocalScale({scale, scale, scale});
    });
    return popUPAnimation;
}

UIAnimation UIAnimationUtil::AlphaControlAnimation(float startAlpha, float endAlpha, EaseType ease) {
    return UIAnimation([startAlpha, endAlpha, ease](UIParts& part, float t) {
        part.SetAlpha(engine::Mathf::Lerp(startAlpha, endAlpha, Easing::GetEase(t, ease)));
    });
}

}  // namespace TovariUtilities
