#include "game/flow/ComboManager.h"

void ComboManager::ComboUp() { ++combo; }

void ComboManager::ResetCombo() { combo = 0; }
