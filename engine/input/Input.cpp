/*
 * Answers each input query by forwarding it to the current host's InputSystem. The system is
 * looked up again on every call, so answers follow whichever host is current, and a missing system
 * reads as no touch, nothing pressed and a default position. The frame state behind the answers is
 * updated in InputSystem::BeginFrame, not here.
 */
#include "engine/input/Input.h"

#include <cassert>

#include "engine/input/InputSystem.h"

namespace engine {

int Input::touchCount() {
    auto* system = InputSystem::Current();
    return system && system->HasTouch() ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    auto* system = InputSystem::Current();
    const bool exists = system && system->HasTouch() && index == 0;
    assert(exists && "Input::GetTouch: the index must be below Input::touchCount(); check it first");
    // With NDEBUG defined the assert vanishes, and a bad index returns a default Touch, whose
    // phase reads Began.
    return exists ? system->touch() : Touch{};
}

bool Input::GetMouseButton(int button) {
    auto* system = InputSystem::Current();
    return system && system->ButtonHeld(button);
}

bool Input::GetMouseButtonDown(int button) {
    auto* system = InputSystem::Current();
    return system && system->ButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    auto* system = InputSystem::Current();
    return system && system->ButtonUp(button);
}

Vector2 Input::mousePosition() {
    auto* system = InputSystem::Current();
    return system ? system->pointerPosition() : Vector2{};
}

bool Input::GetKey(KeyCode key) {
    auto* system = InputSystem::Current();
    return system && system->KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    auto* system = InputSystem::Current();
    return system && system->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    auto* system = InputSystem::Current();
    return system && system->KeyUp(key);
}

}  // namespace engine
