// Dialog: a modal window over a dimming background. Its window pops in (a scale overshoot of the
// content in unscaled time; the background keeps the whole screen) while the background fades up, and fades
// out while the background fades away. DialogDisplayer shows, queues and pools them; a dialog placed in a
// scene can be shown through it too.
//
// The window base is the game's screen Window, which lives here in the toolkit because it needs only
// the toolkit and the engine.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/MyEvent.h"
#include "toolkit/UIAnimation.h"
#include "toolkit/Window.h"

namespace TovariUtilities {

class IDialog {
public:
    virtual ~IDialog() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class Dialog : public ::Window, public IDialog {
public:
    // Scene data.
    engine::Ref<CanvasImage> panel;  // the dimming background
    float showAnimationTime = 0.5f;  // seconds
    float hideAnimationTime = 0.2f;  // seconds
    // The name DialogDisplayer loaded it under; empty for a dialog placed in a scene.
    std::string DialogName;

    MyEvent<> OnShowAnimationEnd;
    MyEvent<> OnHideAnimationEnd;

    // Background and content shown at full window alpha, then the pop-in and the background fade.
    // A show or hide still running is cut short first; a hide cut short still ends (both objects off,
    // OnHideAnimationEnd raised), so whoever waits for it goes on.
    void Show() override;
    // Both fade out; both objects are deactivated when the window's fade ends.
    void Hide() override;

protected:
    // The content stays hidden until Show.
    void Awake() override;
    void Start() override {}

    UIAnimation showAnimation = UIAnimationUtil::DefaultShowAnimation();
    UIAnimation hideAnimation = UIAnimationUtil::DefaultHideAnimation();

private:
    void EndHide();

    engine::RoutineHandle hideRoutine;
};

}  // namespace TovariUtilities
