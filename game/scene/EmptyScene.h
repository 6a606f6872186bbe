// The empty scene: nothing but the engine, for start-up checks and frame-cost baselines.
#pragma once

inline constexpr const char* kEmptySceneName = "Empty";

void RegisterEmptyScene();
