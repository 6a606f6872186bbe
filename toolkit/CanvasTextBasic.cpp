/*
 * Passes the anchor index through unconverted; without a text component it reads 0 and ignores
 * writes.
 */
#include "toolkit/CanvasTextBasic.h"

namespace TovariUtilities {

int CanvasTextBasic::Alignment() const {
    auto* text = Message();
    return text ? text->alignment() : 0;
}

void CanvasTextBasic::SetAlignment(int value) {
    auto* text = Message();
    if (text && text->alignment() != value) text->SetAlignment(value);
}

}  // namespace TovariUtilities
