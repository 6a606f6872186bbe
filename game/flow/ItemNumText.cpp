/*
 * Writes a number and sizes its box from the width and position first recorded, so repeated calls
 * do not add up.
 */
#include "game/flow/ItemNumText.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "toolkit/ZubUtilities.h"

void ItemNumText::TakeDefaults() {
    if (defaultsTaken) return;
    defaultsTaken = true;
    rect = &engine::RectOf(*this);
    if (auto* text = itemNumText.Get()) textSize = text->FontSize();
    defaultWidth = rect.Get()->sizeDelta().x;
    defaultPositionX = rect.Get()->anchoredPosition().x;
}

void ItemNumText::SetNum(int number) {
    TakeDefaults();
    const int digits = TovariUtilities::ZubUtilities::GetDigitNum(number);
    // At font size 50, the number 123 adds 50 × 0.8 × 2 = 80 of width and moves x left by 40.
    const float extra = static_cast<float>(textSize) * 0.8f * static_cast<float>(digits - 1);
    if (auto* box = rect.Get()) {
        box->SetAnchoredPosition({defaultPositionX - extra / 2, box->anchoredPosition().y});
        box->SetSizeDelta({defaultWidth + extra, box->sizeDelta().y});
    }
    if (auto* text = itemNumText.Get()) text->SetText(std::to_string(number));
}
