// ConfigMenu: the settings pop-up opened by a gear button. Opening pops its toggle buttons in one after
// another; closing fades the menu out. Enabling the menu always starts a close.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/ConfigButton.h"
#include "toolkit/UIAnimation.h"

namespace TovariUtilities {

class ConfigMenu : public engine::Behaviour {
public:
    static constexpr float ButtonShowSeconds = 0.3f;      // unscaled
    static constexpr float ButtonIntervalSeconds = 0.1f;  // scaled
    static constexpr float HideSeconds = 0.3f;            // scaled

    // Scene data.
    engine::Ref<engine::CanvasGroup> container;
    engine::Ref<engine::Button> viewConfigButton;
    std::vector<engine::Ref<ConfigButton>> configButtons;

    bool IsShow() const { return isShow; }
    void ShowMenu();
    // Fades the container from alpha 1 to 0, then deactivates it, whatever it showed before.
    void HideMenu();

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine ShowSequence();
    static UIAnimation ButtonShowAnimation();

    bool isShow = false;
    // Grows each button from nothing with an overshoot while it fades in.
    // Ready from creation, so a menu opened before its first frame pops its buttons too.
    UIAnimation buttonShowAnimation = ButtonShowAnimation();
};

}  // namespace TovariUtilities
