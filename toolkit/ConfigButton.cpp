/*
 * Mirrors one GameConfig setting in two visuals and flips it on click. Init reads the setting and
 * wires the click; the alpha goes to a canvas group that is created on demand.
 */
#include "toolkit/ConfigButton.h"

namespace TovariUtilities {

void ConfigButton::Init() {
    CanvasButton::Init();
    SetEnable(GameConfig::Instance().GetValue(valueName));
    auto& click = OnClick();
    if (clickListener) click.RemoveListener(clickListener);
    clickListener = click.AddListener([this] {
        // The setting is told first, while currentEnable still holds the old state: from on, both
        // calls receive false. SetEnable first would flip the flag, and the setting would receive
        // true.
        GameConfig::Instance().OnChangeValue(valueName, !currentEnable);
        SetEnable(!currentEnable);
    });
}

void ConfigButton::SetEnable(bool enable) {
    currentEnable = enable;
    if (auto* visual = enableVisual.Get()) visual->SetActive(enable);
    if (auto* visual = disableVisual.Get()) visual->SetActive(!enable);
}

engine::CanvasGroup& ConfigButton::Group() const {
    if (auto* found = group.Get()) return *found;
    auto* own = gameObject().GetComponent<engine::CanvasGroup>();
    // The menu's show animation fades the button through a group; one is added when the scene gave none.
    if (!own) own = &const_cast<engine::SceneObject&>(gameObject()).AddComponent<engine::CanvasGroup>();
    const_cast<ConfigButton*>(this)->group = *own;
    return *own;
}

float ConfigButton::Alpha() const { return Group().alpha; }

void ConfigButton::SetAlpha(float value) { Group().alpha = value; }

}  // namespace TovariUtilities
