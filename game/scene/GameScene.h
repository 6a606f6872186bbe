// The game scene: the camera rig with the dead line and side walls, the backdrop, the stage with its
// generator, goal and start scaffold, the hero, the lines the player draws, touch input, and the game
// loop that plays it.
#pragma once

inline constexpr const char* kGameSceneName = "Game";

// Registers the scene and the templates it builds from (stage parts, goal, characters).
void RegisterGameScene();
