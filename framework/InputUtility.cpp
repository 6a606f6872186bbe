/*
 * Answers touch and back-button questions from the engine's input state, and makes the UI event
 * system whose hit test GetTouchDown uses to leave out presses on UI elements.
 */
#include "framework/InputUtility.h"

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace VirovIvevez {
namespace {

constexpr int MousePointerId = -1;

}  // namespace

bool InputUtility::GetTouchDown() {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    // With a finger down the UI is asked about that finger, otherwise about the mouse.
    const int pointerId =
        engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : MousePointerId;
    return !IsPointerOverUIElement(pointerId);
}

bool InputUtility::GetBackButtonDown() { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }

bool InputUtility::GetBackButtonUp() { return engine::Input::GetKeyUp(engine::KeyCode::Escape); }

void InputUtility::CreateEventSystem(int pixelDragThreshold) {
    // Of is called even for a negative threshold, since the call itself brings the event system
    // into being.
    auto& eventSystem = engine::EventSystem::Of(engine::Host::Current());
    if (pixelDragThreshold >= 0) eventSystem.pixelDragThreshold = pixelDragThreshold;
}

// Returns false without a host or an event system, so GetTouchDown then accepts the press.
bool InputUtility::IsPointerOverUIElement(int /*pointerId*/) {
    auto* host = engine::Host::CurrentOrNull();
    auto* eventSystem = host ? host->GetSystem<engine::EventSystem>() : nullptr;
    return eventSystem && eventSystem->IsPointerOverGameObject();
}

}  // namespace VirovIvevez
