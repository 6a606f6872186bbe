// Direction: a direction of travel; the hero uses Up, Down and Center for its vertical motion.
#pragma once

enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3, Foward = 4, Back = 5, Center = 6 };
