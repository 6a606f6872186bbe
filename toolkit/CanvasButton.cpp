/*
 * Treats an engine::Button and the UI parts below it as one part. Awake records each part's
 * colour, and SetInteractable later recomputes the colours from that record, so Awake has to run
 * before the first switch for the dimming to reach anything.
 */
#include "toolkit/CanvasButton.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace TovariUtilities {

engine::Button* CanvasButton::Button() const {
    if (!button) button = GetComponent<engine::Button>();
    assert(button && "CanvasButton needs an engine::Button on its own object");
    return button.Get();
}

engine::Color CanvasButton::Color() const {
    auto* target = Button();
    engine::Graphic* graphic = target ? target->targetGraphic.Get() : nullptr;
    // Before the button wakes, its target graphic is not chosen yet: it will be the one on this object.
    if (!graphic) graphic = GetComponent<engine::Graphic>();
    return graphic ? graphic->color() : engine::Color::white();
}

void CanvasButton::SetColor(engine::Color value) {
    auto* image = GetComponent<engine::Image>();
    if (image && !(Color() == value)) image->SetColor(value);
}

bool CanvasButton::Interactable() const {
    auto* target = Button();
    return target && target->interactable();
}

void CanvasButton::SetInteractable(bool value) {
    auto* target = Button();
    if (!target) return;
    target->SetInteractable(value);
    // With another transition the parts keep their colours; just the button's own state changes.
    if (target->transition != engine::Selectable::Transition::ColorTint) return;
    const engine::Color tint = value ? target->colors.normalColor : target->colors.disabledColor;
    for (auto& [part, recorded] : defaultColorDictionary) {
        // Multiplying the recorded colour, not the current one, keeps repeated switches from
        // darkening further: 0.8 with a disabled tint of 0.5 gives 0.4, and a normal tint of 1
        // brings back 0.8.
        if (auto* live = part.Get()) live->SetColor(recorded * tint);
    }
}

void CanvasButton::Awake() {
    CanvasParts::Awake();
    for (auto* part : GetComponentsInChildren<CanvasParts>(false))
        defaultColorDictionary.emplace_back(part, part->Color());
}

}  // namespace TovariUtilities
