// ContinueRequestType: the player's answer to the continue offer of the game-over screen. The values
// are fixed: the loop and analytics compare with them.
#pragma once

enum class ContinueRequestType { Continue = 0, NoThanks = 1, TimeOut = 2 };
