// TagName: the object tags every contact test compares with. Each value equals its field's name.
#pragma once

#include <array>

// Names the tags as constants, so that contact tests such as those of Star, Windmill and
// VelocityLimitter share one spelling instead of repeating text.
struct TagName {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* Line = "Line";
    static constexpr const char* Wall = "Wall";
    static constexpr const char* DeadLine = "DeadLine";
    static constexpr const char* Star = "Star";
    static constexpr const char* SpeedUp = "SpeedUp";
    static constexpr const char* Floor = "Floor";
    static constexpr const char* Windmill = "Windmill";
    static constexpr const char* Needle = "Needle";
    static constexpr const char* Block = "Block";
    static constexpr const char* Balloon = "Balloon";
    static constexpr const char* Juzi = "Juzi";

    // The list is kept by hand next to the constants. A new tag needs its entry here and a larger
    // size: one entry too many doesn't compile, while a size raised without an entry leaves a null
    // pointer at the end.
    static constexpr std::array<const char*, 18> TAGS{
        Untagged, Respawn, Finish,  EditorOnly, MainCamera, Player, GameController, Line,    Wall,
        DeadLine, Star,    SpeedUp, Floor,      Windmill,   Needle, Block,          Balloon, Juzi};
};
