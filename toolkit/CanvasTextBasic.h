// CanvasTextBasic: the text part of a basic screen-space text, whose alignment is the anchor index.
#pragma once

#include "toolkit/AbstractCanvasText.h"

namespace TovariUtilities {

class CanvasTextBasic : public AbstractCanvasText {
public:
    int Alignment() const override;
    void SetAlignment(int value) override;
};

}  // namespace TovariUtilities
