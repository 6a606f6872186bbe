// AbstractCanvasText: a screen-space text part. CanvasTextBasic and CanvasTextPro differ only in how
// their backing text stores its alignment.
#pragma once

#include "toolkit/CanvasParts.h"
#include "toolkit/IUIText.h"

namespace TovariUtilities {

class AbstractCanvasText : public CanvasParts, public IUIText {};

}  // namespace TovariUtilities
