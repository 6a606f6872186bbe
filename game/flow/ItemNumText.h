// ItemNumText: a number in a box that widens with its digits, growing to the left as much as to the
// right, so the number stays centred on its icon's side.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/AbstractCanvasText.h"

class ItemNumText : public engine::Behaviour {
public:
    engine::Ref<TovariUtilities::AbstractCanvasText> itemNumText;  // scene data

    // Each digit past the first adds 0.8 × the font size of width.
    void SetNum(int number);

protected:
    // Takes its own rectangle, the text's font size and the rectangle's width and x as the defaults.
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> rect;
    int textSize = 0;
    float defaultWidth = 0;
    float defaultPositionX = 0;
};
