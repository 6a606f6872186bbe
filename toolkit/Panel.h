// Panel: a full-screen screen-space panel of a background image and a content container (a canvas
// group whose alpha is the panel's), shown and hidden with fades in unscaled time. Activate and
// Deactivate may interrupt each other: each first stops every routine running on the panel.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/CanvasParts.h"
#include "toolkit/UIAnimation.h"

namespace TovariUtilities {

class Panel : public CanvasParts {
public:
    // Scene data, set before the panel wakes.
    engine::Ref<CanvasImage> image;
    engine::Ref<engine::CanvasGroup> container;
    bool activeOnAwake = false;
    float showAnimationTime = 0.5f;  // seconds
    float hideAnimationTime = 0.2f;  // seconds

    // The background image's colour.
    engine::Color Color() const override;
    void SetColor(engine::Color value) override;
    // The container's group alpha.
    float Alpha() const override;
    void SetAlpha(float value) override;

    // Chooses the show and hide animations; derived panels pick their own.
    virtual void SetAnimation();
    // Both objects active, then the background and the content fade up to their default alphas. A panel
    // already up at its full alpha (one shown on awake) stays as it is rather than blinking out to fade
    // in again.
    virtual void Activate();
    // Both fade out; each object is deactivated when its own fade ends.
    virtual void Deactivate();
    // Both objects off at once, every routine of the panel stopped: for a screen replaced in one frame.
    void HideAtOnce();

protected:
    void Awake() override;
    // Both objects active and at their default alphas.
    bool FullyShown();

    UIAnimation showAnimation = UIAnimationUtil::DefaultShowAnimation();
    UIAnimation hideAnimation = UIAnimationUtil::DefaultHideAnimation();
};

}  // namespace TovariUtilities
