// ConfigButton: a toggle button of the settings menu. It shows one visual while its setting is on and
// another while it is off, and switches the setting through GameConfig on every click.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEvent.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/GameConfig.h"

namespace TovariUtilities {

class ConfigButton : public CanvasButton {
public:
    // Scene data.
    ConfigValueName valueName = ConfigValueName::UseVibration;
    engine::Ref<engine::SceneObject> enableVisual;
    engine::Ref<engine::SceneObject> disableVisual;
    engine::Ref<engine::CanvasGroup> group;  // found (or added) on its object at first use

    bool currentEnable = true;

    // Shows the setting as GameConfig has it and wires the click. Calling it again rewires: one click is
    // always one switch.
    void Init() override;
    void SetEnable(bool enable);

    // The group's alpha.
    float Alpha() const override;
    void SetAlpha(float value) override;

private:
    engine::CanvasGroup& Group() const;

    engine::UiEvent<>::ListenerId clickListener = 0;
};

}  // namespace TovariUtilities
