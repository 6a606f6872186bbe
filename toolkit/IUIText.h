// IUIText: a UI part that shows a string, with a font size and an alignment (anchor index 0..8, row by
// row from the upper left: 0 upper left, 4 middle centre, 8 lower right).
#pragma once

#include <string>

#include "toolkit/UIParts.h"

namespace TovariUtilities {

class IUIText : public virtual IUIParts {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& value) = 0;
    virtual int FontSize() const = 0;
    virtual void SetFontSize(int value) = 0;
    virtual int Alignment() const = 0;
    virtual void SetAlignment(int value) = 0;
};

}  // namespace TovariUtilities
