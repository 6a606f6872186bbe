// CanvasButton: the UI part of a button. Turning it off dims every UI part below it by the button's
// disabled colour, from the colours they had when the button was created.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "toolkit/CanvasParts.h"

namespace TovariUtilities {

class CanvasButton : public CanvasParts {
public:
    // The button on the same object, found at first use.
    engine::Button* Button() const;
    // The colour of the button's target graphic; setting writes the image on the button's object.
    engine::Color Color() const override;
    void SetColor(engine::Color value) override;
    bool Interactable() const;
    void SetInteractable(bool value);
    engine::UiEvent<>& OnClick() { return Button()->onClick; }

    void Awake() override;

protected:
    // Every active part on the object and below it (itself included), with its colour at creation.
    std::vector<std::pair<engine::Ref<CanvasParts>, engine::Color>> defaultColorDictionary;

private:
    mutable engine::Ref<engine::Button> button;
};

}  // namespace TovariUtilities
