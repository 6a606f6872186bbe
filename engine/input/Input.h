// Input: what the player's finger, mouse and keyboard did, as of the start of this frame.
// One touch (touch 0) is tracked: the left mouse button stands in for a finger, and the first finger
// of a touch screen is used as it is. Positions are pixels from the bottom-left of the window.
// Without an InputSystem on the host (headless runs that inject nothing) there is no touch and no key.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,       // the press arrived this frame
    Moved,       // the position changed since the last frame
    Stationary,  // held still since the last frame
    Ended,       // released this frame (also outside the window); gone next frame
    Canceled,    // the window lost focus while pressed; gone next frame
};

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left, inside the window
    Vector2 deltaPosition;  // position minus the last frame's; zero in Began
    TouchPhase phase = TouchPhase::Began;
};

// Keys the debug tools read.
enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
};

class Input {
public:
    // 1 while touch 0 exists (from Began through Ended or Canceled), else 0.
    static int touchCount();
    // Asserts on an index other than 0 while a touch exists; test touchCount() first.
    static Touch GetTouch(int index);

    // Button 0 is touch 0 (left button or finger); 1 is the right button, 2 the middle one.
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released (or cancelled) this frame
    // Where the pointer is (or was last seen), pixels from the bottom-left; z is 0.
    static Vector2 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
