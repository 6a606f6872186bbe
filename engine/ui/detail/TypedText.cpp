/*
 * Routes SDL text and key events to the focused input fields; without a current host or an event
 * it does nothing.
 */
#include "engine/ui/detail/TypedText.h"

#include <SDL.h>

#include "engine/core/Host.h"
#include "engine/ui/InputField.h"

namespace engine {

void DeliverTypedText(const void* sdlEvent) {
    auto* host = Host::CurrentOrNull();
    if (!host || !sdlEvent) return;
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type != SDL_TEXTINPUT && event.type != SDL_KEYDOWN) return;
    for (auto* field : FindObjectsOfType<InputField>()) {
        if (!field->isFocused()) continue;
        // Printable characters arrive as SDL_TEXTINPUT, already composed as UTF-8, so key presses
        // are needed only for keys that produce no text.
        if (event.type == SDL_TEXTINPUT) {
            field->TypeText(event.text.text);
        } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
            field->Backspace();
        } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            field->Submit();
        }
    }
}

}  // namespace engine
