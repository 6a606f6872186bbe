// Typed text from the window reaches a focused input field through the Runner's event listeners,
// next to the input system's own listener.
#include <SDL.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Types into the window as a user does: text in frame 1, a backspace in frame 2, then closes it.
class Typist : public Behaviour {
public:
    bool sawKey = false;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Backspace)) sawKey = true;
        SDL_Event event{};
        switch (Time::frameCount()) {
            case 1:
                event.type = SDL_TEXTINPUT;
                std::strcpy(event.text.text, "héllo");
                break;
            case 2:
                event.type = SDL_KEYDOWN;
                event.key.keysym.sym = SDLK_BACKSPACE;
                break;
            case 4: event.type = SDL_QUIT; break;
            default: return;
        }
        SDL_PushEvent(&event);
    }
};

TEST(TypedText, WindowTextReachesTheFocusedFieldAndKeysStillReachInput) {
    Host host;
    auto& canvas = CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& focused = CreateUiObject("Name", &canvas.transform()).AddComponent<InputField>();
    auto& other = CreateUiObject("Other", &canvas.transform()).AddComponent<InputField>();
    focused.ActivateInputField();
    auto& typist = CreateObject("Typist").AddComponent<Typist>();
    int seen = 0;
    const int listener = Runner::AddEventListener([&](const void*) { ++seen; });

    RunOptions options;
    options.frames = 10;  // a safety net; the close comes first
    const auto result = Runner::Run(host, options);
    Runner::RemoveEventListener(listener);

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(focused.text(), "héll");
    EXPECT_EQ(other.text(), "") << "only the focused field takes typing";
    EXPECT_TRUE(typist.sawKey) << "the input system listens too";
    EXPECT_GE(seen, 3) << "every listener sees every event";
}

}  // namespace
