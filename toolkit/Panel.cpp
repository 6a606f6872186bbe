/*
 * Fades two scene objects separately: the background image, and the content container through the
 * panel's own alpha. Showing and hiding both begin by stopping the panel's routines, so the
 * completion callback of an interrupted hide can't switch an object off after a new show has
 * begun.
 */
#include "toolkit/Panel.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace TovariUtilities {

engine::Color Panel::Color() const {
    auto* background = image.Get();
    return background ? background->Color() : engine::Color::white();
}

void Panel::SetColor(engine::Color value) {
    if (auto* background = image.Get()) background->SetColor(value);
}

float Panel::Alpha() const {
    auto* group = container.Get();
    return group ? group->alpha : 1.0f;
}

void Panel::SetAlpha(float value) {
    auto* group = container.Get();
    if (group && group->alpha != value) group->alpha = value;
}

void Panel::Awake() {
    CanvasParts::Awake();
    assert(image && container && "a Panel needs its image and container set before it wakes");
    if (auto* background = image.Get()) background->gameObject().SetActive(activeOnAwake);
    if (auto* group = container.Get()) group->gameObject().SetActive(activeOnAwake);
    // Called from Awake rather than a constructor, so a derived panel's override is the one that
    // runs and replaces the default animations.
    SetAnimation();
}

void Panel::SetAnimation() {
    showAnimation = UIAnimationUtil::DefaultShowAnimation();
    hideAnimation = UIAnimationUtil::DefaultHideAnimation();
}

bool Panel::FullyShown() {
    auto* background = image.Get();
    auto* group = container.Get();
    // The alphas are compared exactly: with a default of 1, a panel caught mid-fade at 0.98 counts
    // as not shown. A missing container means false, while a missing background is simply left out
    // of the test.
    if (!group || !group->gameObject().activeSelf() || Alpha() != DefaultAlpha()) return false;
    return !background ||
           (background->gameObject().activeSelf() && background->Alpha() == background->DefaultAlpha());
}

void Panel::Activate() {
    const bool shown = FullyShown();
    // Stopped even when the panel is fully shown: a hide that has just started may not have
    // changed an alpha yet, and it would otherwise go on to switch the objects off.
    StopAllRoutines();
    if (shown) return;
    auto* background = image.Get();
    auto* group = container.Get();
    if (group) group->gameObject().SetActive(true);
    if (background) background->gameObject().SetActive(true);
    if (background) StartRoutine(showAnimation.GetAnimation(*background, showAnimationTime));
    StartRoutine(showAnimation.GetAnimation(*this, showAnimationTime));
}

void Panel::Deactivate() {
    StopAllRoutines();
    if (auto* background = image.Get()) {
        // The callback runs at the end of the fade, when the image may already be destroyed, so it
        // holds a reference that it checks instead of a raw pointer.
        engine::Ref<CanvasImage> imageRef(background);
        StartRoutine(hideAnimation.GetAnimation(*background, hideAnimationTime).OnCompleted([imageRef] {
            if (auto* live = imageRef.Get()) live->gameObject().SetActive(false);
        }));
    }
    engine::Ref<engine::CanvasGroup> groupRef = container;
    StartRoutine(hideAnimation.GetAnimation(*this, hideAnimationTime).OnCompleted([groupRef] {
        if (auto* live = groupRef.Get()) live->gameObject().SetActive(false);
    }));
}

// Leaves the alphas as they are. FullyShown still answers false afterwards, because it also checks
// that the container is active, so the next Activate fades in as usual.
void Panel::HideAtOnce() {
    StopAllRoutines();
    if (auto* background = image.Get()) background->gameObject().SetActive(false);
    if (auto* group = container.Get()) group->gameObject().SetActive(false);
}

}  // namespace TovariUtilities
