// The game scene: the camera rig with the dead line and side walls, the backdrop, the stage with its
// generator, goal and start scaffold, the hero, the lines the player draws, touch input, and the game
// loop that plays it.
#pragma once

inline constexpr const char* kGameSceneName = "Game";

// Registers the scene and the templates it builds from (stage parts, goal, characters).
void RegisterGameScene();

// Binds the remote-configurable members of the current scene's root objects, whose values become the remote
// defaults and take every activated document, and applies the document already active.
void RegisterSceneRemoteValues();
