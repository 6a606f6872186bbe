// Selectable: the base of the widgets the pointer operates (Button, Toggle, Slider, InputField).
// It is interactable or not (also through enclosing canvas groups) and tints its target graphic
// for its state: normal, highlighted (pointer over), pressed, disabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1};
    Color pressedColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    Color selectedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1};
    Color disabledColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 128.0f / 255};
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value);
    // The own flag, and every enclosing canvas group allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state; }
    // Re-evaluates the state (canvas groups may have changed) and applies the tint.
    void RefreshState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    bool isPointerInside = false;
    bool isPointerDown = false;

private:
    bool interactableFlag = true;
    SelectionState state = SelectionState::Normal;
};

}  // namespace engine
