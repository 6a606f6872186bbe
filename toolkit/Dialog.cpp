#include "toolkit/Dialog.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

void Dialog::Awake() {
    ::Window::Awake();
    if (auto* content = Container()) content->SetActive(false);
    // The window pops, not the dimming behind it: the dim covers the whole screen from its first frame.
    showAnimation = UIAnimation([](UIParts& part, float t) {
        const float scale = 0.5f + (1 - 0.5f) * Easing::OutBack(t, 3);
        auto* dialog = dynamic_cast<Dialog*>(&part);
        auto* content = dialog ? dialog->Container() : nullptr;
        (content ? content->transform() : part.transform()).SetLocalScale({scale, scale, scale});
    });
}

void Dialog::Show() {
    // A hide still running would otherwise fade the shown dialog out and deactivate it.
    const bool cutsHide = hideRoutine.IsRunning();
    StopAllRoutines();
    if (cutsHide) EndHide();
    auto* background = panel.Get();
    if (background) background->gameObject().SetActive(true);
    if (auto* content = Container()) content->SetActive(true);
    SetAlpha(1);
    if (background) {
        engine::Ref<CanvasImage> backgroundRef(background);
        ZubUtilities::FloatLerp(
            showAnimationTime * 0.5f,
            [backgroundRef](float t) {
                if (auto* live = backgroundRef.Get())
                    live->SetAlpha(engine::Mathf::Lerp(0, live->DefaultAlpha(), t * t));
            },
            *this, true);
    }
    StartRoutine(showAnimation.GetAnimation(*this, showAnimationTime).OnCompleted([this] {
        OnShowAnimationEnd.Invoke();
    }));
}

void Dialog::Hide() {
    StopAllRoutines();
    engine::Ref<CanvasImage> backgroundRef = panel;
    if (panel) {
        // Over the show time, as the fade-in: the window's own fade may end first and hide it.
        ZubUtilities::FloatLerp(
            showAnimationTime * 0.5f,
            [backgroundRef](float t) {
                if (auto* live = backgroundRef.Get())
                    live->SetAlpha(engine::Mathf::Lerp(live->DefaultAlpha(), 0, 1 - (1 - t) * (1 - t)));
            },
            *this, true);
    }
    hideRoutine =
        StartRoutine(hideAnimation.GetAnimation(*this, hideAnimationTime).OnCompleted([this] { EndHide(); }));
}

void Dialog::EndHide() {
    hideRoutine = {};  // over: a listener below may show the dialog again
    if (auto* background = panel.Get()) background->gameObject().SetActive(false);
    if (auto* content = Container()) content->SetActive(false);
    OnHideAnimationEnd.Invoke();
}

}  // namespace TovariUtilities
