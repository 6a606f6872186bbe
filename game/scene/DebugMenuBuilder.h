// BuildDebugMenu: the debug menu of the game scene on a canvas of its own, over the game's screens and
// under the dialogs: a small "DEBUG" button in the top-left corner and the panel it opens. The menu
// shows and wires itself in development builds only (DebugMenu); any other build gets the hidden button
// alone, no panel or controls.
#pragma once

class DebugMenu;

// The sliders' ranges and starting values; the starts are the game's own values, so opening the menu
// changes nothing until a control is moved.
struct DebugMenuTuning {
    float jumpPower = 10;
    float airDrag = 0;
    float lineLength = 15;
    float cameraDistance = 8;
};

// Builds into the current scene, while it is being built.
DebugMenu& BuildDebugMenu(const DebugMenuTuning& tuning = {});
