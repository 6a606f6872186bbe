// The developers' test scenes, opened from the command line of a development build (--scene):
//   "StageTest"       stages from the generator on their own, rebuilt and reseeded by keys;
//   "ThumbnailMaker"  one character in a skin on a plain backdrop, saved as the skin's thumbnail by a key.
#pragma once

#include <array>

inline constexpr const char* kStageTestSceneName = "StageTest";
inline constexpr const char* kThumbnailMakerSceneName = "ThumbnailMaker";
inline constexpr std::array<const char*, 2> kTestSceneNames{kStageTestSceneName, kThumbnailMakerSceneName};

// Registers both scenes and the templates they build from.
void RegisterTestScenes();
