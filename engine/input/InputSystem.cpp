/*
 * Turns SDL and injected input into per-frame state in two stages. HandleEvent filters and
 * translates SDL events and, like the injection calls, puts the result in the queue. BeginFrame
 * then clears the last frame's edges and has ApplyEvents drain the queue, stopping at an event
 * that would hide an earlier one from this frame. The source field follows the SDL stream as it
 * arrives, while touchExists and the key sets follow what has been applied, so the two can differ
 * until the queue is empty.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Runner.h"

namespace engine {
namespace {

// Letters, digits and F1 to F12 are mapped by offset, so KeyCode must list each of those runs in
// SDL's order without gaps: SDLK_c is 2 past SDLK_a and gives A + 2, which is C. Keys with no
// counterpart give None.
KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

// SDL counts window rows from the top; the game counts pixels from the bottom.
Vector2 FromWindow(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::height() - 1 - y)};
}

// Scales SDL's 0-to-1 finger coordinates to pixels. At 600 pixels high, y 0 gives 599 and y 1
// gives -1, just outside the window; Inside corrects that when the event is applied.
Vector2 FromNormalised(float x, float y) {
    return {x * static_cast<float>(Screen::width()),
            static_cast<float>(Screen::height() - 1) - y * static_cast<float>(Screen::height())};
}

// The left button and extra buttons give -1, which the caller's index > 0 test filters out.
int OtherButtonIndex(Uint8 sdlButton) {
    if (sdlButton == SDL_BUTTON_RIGHT) return 1;
    if (sdlButton == SDL_BUTTON_MIDDLE) return 2;
    return -1;
}

}  // namespace

InputSystem& InputSystem::Of(Host& host) {
    if (auto* existing = host.GetSystem<InputSystem>()) return *existing;
    return host.AddSystem(std::make_unique<InputSystem>());
}

InputSystem* InputSystem::Current() {
    auto* host = Host::CurrentOrNull();
    return host ? host->GetSystem<InputSystem>() : nullptr;
}

InputSystem::InputSystem()
    : eventListener(Runner::AddEventListener([this](const void* event) { HandleEvent(event); })) {}

// The registered lambda holds this, so it must be removed before the object is gone.
InputSystem::~InputSystem() { Runner::RemoveEventListener(eventListener); }

void InputSystem::Press(Vector2 pixels) { queue.push_back({EventKind::Press, pixels}); }
void InputSystem::Move(Vector2 pixels) { queue.push_back({EventKind::Move, pixels}); }
void InputSystem::Release(Vector2 pixels) { queue.push_back({EventKind::Release, pixels}); }
// The last argument sets atTouch, so ApplyEvents ends the touch at its current position and
// ignores the empty one given here.
void InputSystem::Release() { queue.push_back({EventKind::Release, {}, KeyCode::None, 0, true}); }
void InputSystem::Cancel() { queue.push_back({EventKind::Cancel, {}}); }
void InputSystem::PressKey(KeyCode key) { queue.push_back({EventKind::KeyPress, {}, key}); }
void InputSystem::ReleaseKey(KeyCode key) { queue.push_back({EventKind::KeyRelease, {}, key}); }

// Clamps to the outermost pixels: at 800 wide, x 805 becomes 799. The max with 1 keeps the upper
// bound from going below 0 when the size is 0, because std::clamp needs its low bound no greater
// than its high one.
Vector2 InputSystem::Inside(Vector2 pixels) const {
    const float right = static_cast<float>(std::max(1, Screen::width()) - 1);
    const float top = static_cast<float>(std::max(1, Screen::height()) - 1);
    return {std::clamp(pixels.x, 0.0f, right), std::clamp(pixels.y, 0.0f, top)};
}

// Button 0 is read from the touch phase, so in an Ended or Canceled frame it is no longer held
// while ButtonUp is true. Other indices are range-checked before the array access, so -1 or 3
// reads false.
bool InputSystem::ButtonHeld(int button) const {
    if (button == 0)
        return touchExists && (current.phase != TouchPhase::Ended && current.phase != TouchPhase::Canceled);
    return button > 0 && button < 3 && otherButtonsHeld[button];
}

bool InputSystem::ButtonDown(int button) const {
    if (button == 0) return touchExists && current.phase == TouchPhase::Began;
    return button > 0 && button < 3 && otherButtonsDown[button];
}

bool InputSystem::ButtonUp(int button) const {
    if (button == 0)
        return touchExists && (current.phase == TouchPhase::Ended || current.phase == TouchPhase::Canceled);
    return button > 0 && button < 3 && otherButtonsUp[button];
}

// The order matters: ApplyEvents consults the down and up sets to see what this frame has already
// reported, so they must be emptied first, and a touch that ended last frame must be gone before a
// queued press can start another.
void InputSystem::BeginFrame() {
    keysDown.clear();
    keysUp.clear();
    std::fill(std::begin(otherButtonsDown), std::end(otherButtonsDown), false);
    std::fill(std::begin(otherButtonsUp), std::end(otherButtonsUp), false);
    if (touchExists && (current.phase == TouchPhase::Ended || current.phase == TouchPhase::Canceled)) {
        touchExists = false;
    }
    // Taken before events are applied, so several moves in one frame add up: from x 10, moves to
    // 14 and 20 give one Moved frame with a delta of 10 in x.
    lastFramePosition = current.position;
    beganThisFrame = false;
    const bool existedBefore = touchExists;
    ApplyEvents();
    if (!touchExists) return;
    if (beganThisFrame) {
        current.deltaPosition = Vector2::zero();
        return;
    }
    if (!existedBefore) return;
    current.deltaPosition = current.position - lastFramePosition;
    // A release keeps its delta, but its phase must not be overwritten by Moved or Stationary, or
    // the next BeginFrame would not retire the touch.
    if (current.phase != TouchPhase::Ended && current.phase != TouchPhase::Canceled) {
        current.phase =
            current.position.ExactlyEquals(lastFramePosition) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

// An event is popped only after the switch, so each return leaves it at the front for the next
// frame. Everything behind it waits too, even events for unrelated keys, which preserves the order
// of input.
void InputSystem::ApplyEvents() {
    auto touchEnded = [this] {
        return touchExists && (current.phase == TouchPhase::Ended || current.phase == TouchPhase::Canceled);
    };
    while (!queue.empty()) {
        const Event event = queue.front();
        switch (event.kind) {
            case EventKind::Press:
                if (touchEnded()) return;  // the new touch begins next frame
                // A press during a live touch is consumed without effect.
                if (!touchExists) {
                    touchExists = true;
                    beganThisFrame = true;
                    current = Touch{0, Inside(event.position), Vector2::zero(), TouchPhase::Began};
                    lastFramePosition = current.position;
                    pointer = current.position;
                }
                break;
            case EventKind::Move:
                // Began reports where the press was; later moves show from the next frame on.
                if (beganThisFrame) return;
                pointer = Inside(event.position);
                // After a release in this frame the pointer still moves, but the ended touch stays
                // where it was lifted.
                if (touchExists && !touchEnded()) current.position = pointer;
                break;
            case EventKind::Release:
            case EventKind::Cancel:
                if (touchExists && !touchEnded()) {
                    if (beganThisFrame) return;  // every touch shows Began for a frame first
                    if (event.kind == EventKind::Release && !event.atTouch)
                        current.position = Inside(event.position);
                    current.phase =
                        event.kind == EventKind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
                    pointer = current.position;
                }
                break;
            case EventKind::KeyPress:
                // A key that went up this frame can't also go down in it: press, release, press
                // queued together show as KeyDown, KeyUp, KeyDown over three frames. A press of a
                // key already held gives no second KeyDown.
                if (keysUp.count(event.key)) return;
                if (keysHeld.insert(event.key).second) keysDown.insert(event.key);
                break;
            case EventKind::KeyRelease:
                if (keysDown.count(event.key)) return;
                // Only a held key reports KeyUp, so surplus releases do nothing.
                if (keysHeld.erase(event.key)) keysUp.insert(event.key);
                break;
            case EventKind::ButtonPress:
                // Buttons follow the same waiting rule as keys. The index is used unchecked, which
                // relies on HandleEvent queuing only 1 or 2.
                if (otherButtonsUp[event.button]) return;
                if (!otherButtonsHeld[event.button]) otherButtonsDown[event.button] = true;
                otherButtonsHeld[event.button] = true;
                break;
            case EventKind::ButtonRelease:
                if (otherButtonsDown[event.button]) return;
                if (otherButtonsHeld[event.button]) otherButtonsUp[event.button] = true;
                otherButtonsHeld[event.button] = false;
                break;
        }
        queue.pop_front();
    }
}

void InputSystem::HandleEvent(const void* sdlEvent) {
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a finger: the finger counts
            const Vector2 position = FromWindow(event.button.x, event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                // A left press claims the touch only when nothing owns it; if a finger does, both
                // this press and its release are ignored.
                if (down && source == Source::None) {
                    source = Source::Mouse;
                    Press(position);
                } else if (!down && source == Source::Mouse) {
                    source = Source::None;
                    Release(position);
                }
            } else if (int index = OtherButtonIndex(event.button.button); index > 0) {
                queue.push_back({down ? EventKind::ButtonPress : EventKind::ButtonRelease, position,
                                 KeyCode::None, index});
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 position = FromWindow(event.motion.x, event.motion.y);
            if (source == Source::Mouse && !(event.motion.state & SDL_BUTTON_LMASK)) {
                // The button came up outside the window and its release never reached us.
                source = Source::None;
                Release(position);
            } else {
                Move(position);
            }
            break;
        }
        case SDL_FINGERDOWN:
            if (source == Source::None) {
                source = Source::Finger;
                fingerId = static_cast<long long>(event.tfinger.fingerId);
                Press(FromNormalised(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (source == Source::Finger && fingerId == static_cast<long long>(event.tfinger.fingerId)) {
                Move(FromNormalised(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (source == Source::Finger && fingerId == static_cast<long long>(event.tfinger.fingerId)) {
                source = Source::None;
                Release(FromNormalised(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) break;
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYDOWN) {
                PressKey(key);
            } else {
                ReleaseKey(key);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                if (source != Source::None) {
                    source = Source::None;
                    Cancel();
                }
                // Keys held when focus went will never report their release to us.
                std::set<KeyCode> held = keysHeld;
                // keysHeld reflects applied events only, so presses still in the queue are
                // gathered too; otherwise such a key would go down after focus was lost and stay
                // held. The set is completed before ReleaseKey appends, since growing the deque
                // would invalidate this loop's iterators.
                for (const auto& queued : queue) {
                    if (queued.kind == EventKind::KeyPress) held.insert(queued.key);
                }
                for (KeyCode key : held) ReleaseKey(key);
                // Queued without checking what is held, since ApplyEvents ignores the release of a
                // button that is up.
                for (int button = 1; button < 3; ++button) {
                    queue.push_back({EventKind::ButtonRelease, {}, KeyCode::None, button});
                }
            }
            break;
        default: break;
    }
}

}  // namespace engine
