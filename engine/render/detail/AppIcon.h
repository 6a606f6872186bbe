// The program's icon: the hero bouncing off a drawn line, with a star, drawn from the engine's shape
// sprites. One drawing serves the window's icon and the PNG installed for the desktop, so no image file
// is kept in the source tree.
#pragma once

#include "engine/render/Bitmap.h"

namespace engine {

// The icon at size x size pixels (square), transparent outside its rounded backdrop.
Bitmap DrawAppIcon(int size);

}  // namespace engine
