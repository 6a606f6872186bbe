// The loop's enumerations; the values are fixed, other parts of the game compare with them.
#pragma once

// The answer to the continue offer.
enum class ContinueRequestType { Continue = 0, NoThanks = 1, TimeOut = 2 };

// Sent with the death event.
enum class CauseOfDeath { Needle = 0, Fall = 1 };

inline const char* ToString(CauseOfDeath cause) { return cause == CauseOfDeath::Needle ? "Needle" : "Fall"; }
