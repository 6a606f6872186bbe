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
    void Awake() override { TakeDefaults(); }

private:
    // Its own rectangle, the text's font size and the rectangle's width and x, taken once: at creation,
    // or at the first SetNum when that comes first (a screen sets its number before showing it).
    void TakeDefaults();

    bool defaultsTaken = false;
    engine::Ref<engine::RectTransform> rect;
    int textSize = 0;
    float defaultWidth = 0;
    float defaultPositionX = 0;
};
