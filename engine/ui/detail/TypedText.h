// Typed text from the window to the UI: the windowed Runner's SDL events (as const SDL_Event*) that
// carry text or the editing keys go to every focused InputField.
#pragma once

namespace engine {

// Text input appends to the focused fields; Backspace deletes; Return and keypad Enter submit.
void DeliverTypedText(const void* sdlEvent);

}  // namespace engine
