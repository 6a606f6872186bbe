#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    transform().MarkHierarchyChanged();
    RefreshState();
}

void Selectable::OnDisable() {
    transform().MarkHierarchyChanged();  // the canvas's refresh tints disabled selectables too
    isPointerInside = false;
    isPointerDown = false;
    if (auto* graphic = targetGraphic.Get(); graphic && transition == Transition::ColorTint)
        graphic->SetTint(Color::white());
}

void Selectable::SetInteractable(bool value) {
    if (interactableFlag == value) return;
    interactableFlag = value;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactableFlag && CanvasGroup::CombinedFor(gameObject()).interactable;
}

void Selectable::RefreshState() {
    if (!IsInteractable()) {
        state = SelectionState::Disabled;
    } else if (isPointerDown) {
        state = SelectionState::Pressed;
    } else if (isPointerInside) {
        state = SelectionState::Highlighted;
    } else {
        state = SelectionState::Normal;
    }
    if (transition != Transition::ColorTint) return;
    auto* graphic = targetGraphic.Get();
    if (!graphic) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    graphic->SetTint(tint * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    isPointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
    RefreshState();
}

}  // namespace engine
