// InputUtility: the framework's touch and back-button tests, and making sure a UI event system exists for
// the dialogs that need one.
#pragma once

namespace VirovIvevez {

class InputUtility {
public:
    // Seconds a press must last to count as long. Kept for callers; nothing here reads it.
    static constexpr float LongPressInterval = 1.0f;

    // True in the frame the primary pointer went down (mouse button 0, to which the first finger also
    // maps), unless it went down over a UI element.
    static bool GetTouchDown();
    // The back key: Escape, to which the Android back button maps.
    static bool GetBackButtonDown();
    static bool GetBackButtonUp();

    // Makes a UI event system current when there is none (the engine keeps one per host, fed by touch
    // input), then sets its drag threshold to pixelDragThreshold pixels unless that is negative.
    static void CreateEventSystem(int pixelDragThreshold);

private:
    // Whether the pointer (a finger id, or -1 for the mouse) is over a UI element. The engine tracks one
    // pointer, touch 0 or the mouse, so the id only names it. Without a UI event system nothing is.
    static bool IsPointerOverUIElement(int pointerId);
};

}  // namespace VirovIvevez
