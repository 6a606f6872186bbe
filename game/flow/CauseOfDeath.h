// CauseOfDeath: why the hero died, sent with the death event; the values are fixed.
#pragma once

// Sent with the death event.
enum class CauseOfDeath { Needle = 0, Fall = 1 };

inline const char* ToString(CauseOfDeath cause) { return cause == CauseOfDeath::Needle ? "Needle" : "Fall"; }
