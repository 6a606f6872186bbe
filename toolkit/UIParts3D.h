// UIParts3D: a UI part placed in the world rather than on the canvas.
#pragma once

#include "toolkit/UIParts.h"

namespace TovariUtilities {

class UIParts3D : public UIParts {};

}  // namespace TovariUtilities
