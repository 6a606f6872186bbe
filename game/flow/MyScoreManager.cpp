#include "game/flow/MyScoreManager.h"

void MyScoreManager::AddScore(int points) { score += points; }
