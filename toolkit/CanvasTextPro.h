// CanvasTextPro: the text part of a rich screen-space text (sizes tagged inside the string). Its
// alignment is kept as a rich-text alignment code and read back as an anchor index (TextUtil).
//
// The engine has one screen-space text component for plain and rich text; it stores an anchor index,
// which is read here through its alignment code so that both text parts map alike.
#pragma once

#include "toolkit/AbstractCanvasText.h"

namespace TovariUtilities {

class CanvasTextPro : public AbstractCanvasText {
public:
    int Alignment() const override;
    void SetAlignment(int value) override;
    // The component's alignment as a rich-text code.
    int AlignmentCode() const;
};

}  // namespace TovariUtilities
