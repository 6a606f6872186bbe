// InputSystem: turns pointer, finger and key events into the per-frame state that Input reads.
// SDL events (through Runner's event listener) and the injection calls below feed the same queue;
// BeginFrame applies it, so a press shows as Began in the next frame, whichever way it came.
//
// Per frame, for touch 0: Began in the frame the press is applied; then Moved when the position
// changed since the last frame, Stationary otherwise; Ended in the frame of the release; no touch the
// frame after. A press and release between two frames still give one Began frame and one Ended
// frame. A release outside the window ends the touch at the nearest point inside it (positions are
// kept inside the window). Losing the window's focus cancels the touch (Canceled) and releases keys.
// Only the first finger counts: further fingers are ignored until it lifts.
//
// Systems that read input in their own BeginFrame (the UI event system) should call
// InputSystem::Of(host) when they are made, so input is added, and applied, before them.
#pragma once

#include <deque>
#include <set>

#include "engine/core/Host.h"
#include "engine/input/Input.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    // The host's input system, added on first use. It listens to the windowed Runner's SDL events.
    static InputSystem& Of(Host& host);
    // The current host's input system, or nullptr when it has none.
    static InputSystem* Current();

    InputSystem();
    ~InputSystem() override;

    // Injection, for tests and the bot: the same path the mouse takes.
    void Press(Vector2 pixels);
    void Move(Vector2 pixels);
    void Release(Vector2 pixels);
    void Release();  // where the touch is
    void Cancel();
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    // One SDL event (const SDL_Event*): mouse buttons and motion, fingers, keys, focus loss.
    void HandleEvent(const void* sdlEvent);

    void BeginFrame() override;

    // The state Input reads.
    bool HasTouch() const { return touchExists; }
    const Touch& touch() const { return current; }
    Vector2 pointerPosition() const { return pointer; }
    bool ButtonHeld(int button) const;
    bool ButtonDown(int button) const;
    bool ButtonUp(int button) const;
    bool KeyHeld(KeyCode key) const { return keysHeld.count(key) > 0; }
    bool KeyDown(KeyCode key) const { return keysDown.count(key) > 0; }
    bool KeyUp(KeyCode key) const { return keysUp.count(key) > 0; }

private:
    enum class EventKind { Press, Move, Release, Cancel, KeyPress, KeyRelease, ButtonPress, ButtonRelease };
    struct Event {
        EventKind kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
        int button = 0;
        bool atTouch = false;  // a release where the touch is
    };
    enum class Source { None, Mouse, Finger };

    Vector2 Inside(Vector2 pixels) const;
    // Applies queued events up to the first one that must wait for the next frame.
    void ApplyEvents();

    int eventListener = 0;  // the Runner's id for HandleEvent
    std::deque<Event> queue;
    Touch current;
    bool touchExists = false;
    bool beganThisFrame = false;
    Vector2 lastFramePosition;
    Vector2 pointer;

    // Who owns touch 0 in the SDL stream, so a finger and the mouse don't both drive it.
    Source source = Source::None;
    long long fingerId = 0;

    bool otherButtonsHeld[3] = {false, false, false};
    bool otherButtonsDown[3] = {false, false, false};
    bool otherButtonsUp[3] = {false, false, false};
    std::set<KeyCode> keysHeld, keysDown, keysUp;
};

}  // namespace engine
