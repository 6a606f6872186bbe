/*
 * Opens and closes the settings pop-up with routines on the menu. isShow flips at once, before the
 * animation ends, so a click during a fade already reverses it. Each direction stops the menu's
 * running routines before starting its own.
 */
#include "toolkit/ConfigMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

void ConfigMenu::OnEnable() { HideMenu(); }

void ConfigMenu::Start() {
    if (auto* button = viewConfigButton.Get()) {
        button->onClick.AddListener([this] {
            if (isShow) {
                HideMenu();
            } else {
                ShowMenu();
            }
        });
    }
    for (const auto& entry : configButtons) {
        if (auto* button = entry.Get()) button->Init();
    }
}

UIAnimation ConfigMenu::ButtonShowAnimation() {
    return UIAnimation([](UIParts& part, float t) {
        const float scale = Easing::OutBack(t, 1.70158f);
        part.transform().SetLocalScale({scale, scale, scale});
        part.SetAlpha(engine::Mathf::Lerp(0, 1, Easing::OutQuad(t)));
    });
}

void ConfigMenu::ShowMenu() {
    isShow = true;
    // A close still fading would otherwise reach its end and deactivate the container under the
    // opened menu.
    StopAllRoutines();
    StartRoutine(ShowSequence());
}

void ConfigMenu::HideMenu() {
    isShow = false;
    // Ends an opening sequence too, which would go on activating buttons during the fade.
    StopAllRoutines();
    // The callbacks hold this reference and check it at each use, so a destroyed container is
    // skipped.
    engine::Ref<engine::CanvasGroup> group = container;
    StartRoutine(ZubUtilities::FloatLerp(
                     HideSeconds,
                     [group](float t) {
                         if (auto* live = group.Get()) live->alpha = engine::Mathf::Lerp(1, 0, t);
                     },
                     true)
                     .OnCompleted([group] {
                         if (auto* live = group.Get()) live->gameObject().SetActive(false);
                     }));
}

engine::Routine ConfigMenu::ShowSequence() {
    for (const auto& entry : configButtons) {
        if (auto* button = entry.Get()) {
            // All buttons are shrunk and hidden before the container appears, so none left from
            // the last opening shows before its turn.
            button->transform().SetLocalScale({0, 0, 0});
            button->gameObject().SetActive(false);
        }
    }
    if (auto* group = container.Get()) {
        group->gameObject().SetActive(true);
        group->alpha = 1;
    }
    for (const auto& entry : configButtons) {
        if (auto* button = entry.Get()) {
            button->gameObject().SetActive(true);
            // On the button: closing the menu stops the sequence, not a pop already under way.
            button->StartRoutine(buttonShowAnimation.GetAnimation(*button, ButtonShowSeconds));
        }
        // The wait is shorter than a pop, so pops overlap: at normal time scale five buttons start
        // at about 0, 0.1, 0.2, 0.3 and 0.4 seconds, and the last ends near 0.7.
        co_await engine::Seconds(ButtonIntervalSeconds);
    }
}

}  // namespace TovariUtilities
