/*
 * Checks how touches, mouse events, finger events and keys turn into what a game reads from Input
 * in each frame. The InputTest fixture owns a World and feeds its InputSystem either directly,
 * with calls such as Press and PressKey, or with SDL events made by the small builder functions
 * and passed to HandleEvent. Frame steps the world once and then reads touch 0, and ExpectFrame
 * goes through it, so an expectation also moves time on. Each test is therefore a script: adding,
 * removing or swapping an expectation changes which frame the later ones see.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "support/World.h"

using namespace engine;

namespace {

// What Input reports for touch 0 in one frame; no phase means no touch.
struct Seen {
    std::optional<TouchPhase> phase;
    Vector2 position;
    // Movement since the frame before, however many moves arrived in between.
    Vector2 delta;
};

class InputTest : public ::testing::Test {
protected:
    // The expected numbers rest on this size: y runs from 0 to 735, and a window y counted from
    // the top becomes 735 - y.
    void SetUp() override { Screen::SetSize(414, 736); }

    Seen Frame() {
        world.Step();
        if (Input::touchCount() == 0) return {};
        const Touch touch = Input::GetTouch(0);
        return {touch.phase, touch.position, touch.deltaPosition};
    }

    void ExpectFrame(std::optional<TouchPhase> phase, Vector2 position = {}, Vector2 delta = {},
                     const char* label = "") {
        const Seen seen = Frame();
        // Stops this helper on a mismatch, so the dereference below has a phase to read; the
        // calling test still goes on.
        ASSERT_EQ(seen.phase.has_value(), phase.has_value()) << label;
        if (!phase) return;
        EXPECT_EQ(static_cast<int>(*seen.phase), static_cast<int>(*phase)) << label;
        // Exact comparison, because operator== on vectors forgives small differences.
        EXPECT_TRUE(seen.position.ExactlyEquals(position))
            << label << ": position " << seen.position.x << "," << seen.position.y;
        EXPECT_TRUE(seen.delta.ExactlyEquals(delta))
            << label << ": delta " << seen.delta.x << "," << seen.delta.y;
    }

    engine::testing::World world;
    // Initialised from world, which must stay declared above it.
    InputSystem& input = InputSystem::Of(world.host());
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The buttons argument is a mask of those held during the motion, so 0 means none is down.
SDL_Event MouseMotion(int x, int y, Uint32 buttons, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    event.motion.which = which;
    return event;
}

// SDL gives finger positions as fractions of the window, with y growing downwards, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event FocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

}  // namespace

TEST_F(InputTest, PressMoveHoldRelease) {
    ExpectFrame(std::nullopt, {}, {}, "nothing pressed");
    input.Press({100, 200});
    ExpectFrame(TouchPhase::Began, {100, 200}, {0, 0}, "press");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ExpectFrame(TouchPhase::Stationary, {100, 200}, {0, 0}, "held still");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    input.Move({105, 210});
    input.Move({110, 230});  // only where it is at the frame counts
    // The delta spans the whole gap between frames: (110, 230) - (100, 200) = (10, 30), not the
    // last move's (5, 20).
    ExpectFrame(TouchPhase::Moved, {110, 230}, {10, 30}, "moved");
    input.Move({110, 230});
    ExpectFrame(TouchPhase::Stationary, {110, 230}, {0, 0}, "moved back to the same place");
    input.Release({120, 240});
    ExpectFrame(TouchPhase::Ended, {120, 240}, {10, 10}, "release");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The position outlives the button: it stays where the release happened.
    EXPECT_TRUE(Input::mousePosition().ExactlyEquals({120, 240}));
    ExpectFrame(std::nullopt, {}, {}, "after the release");
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ReleaseOutsideTheWindowEndsAtItsEdge) {
    input.Press({50, 50});
    ExpectFrame(TouchPhase::Began, {50, 50});
    input.Move({-30, 2000});
    // The delta comes from the clamped position: 0 - 50 = -50 and 735 - 50 = 685. The release
    // further out clamps to the same point, hence its zero delta.
    ExpectFrame(TouchPhase::Moved, {0, 735}, {-50, 685}, "dragged out: kept inside");
    input.Release({-40, 2500});
    ExpectFrame(TouchPhase::Ended, {0, 735}, {0, 0}, "released outside");
    ExpectFrame(std::nullopt);
}

TEST_F(InputTest, EventsBetweenTwoFramesEachGetTheirFrame) {
    input.Press({10, 10});
    input.Move({20, 20});
    // Without a position, the release ends where the last move left the touch, at (20, 20).
    input.Release();
    input.Press({30, 30});  // a second tap before the game saw the first
    ExpectFrame(TouchPhase::Began, {10, 10}, {0, 0}, "the press shows where it was");
    ExpectFrame(TouchPhase::Ended, {20, 20}, {10, 10}, "then the release");
    // A new touch starts with a zero delta; the jump from (20, 20) to (30, 30) is not movement.
    ExpectFrame(TouchPhase::Began, {30, 30}, {0, 0}, "then the next tap");
    input.Cancel();
    ExpectFrame(TouchPhase::Canceled, {30, 30}, {0, 0}, "cancel");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ExpectFrame(std::nullopt);
    input.Release();  // nothing to release
    ExpectFrame(std::nullopt);
}

TEST_F(InputTest, MouseEventsFlipYAndLostReleasesEndTheTouch) {
    // Takes the event by value so that a temporary from the builders has an address to hand to
    // HandleEvent.
    auto send = [&](SDL_Event event) { input.HandleEvent(&event); };
    send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
    ExpectFrame(TouchPhase::Began, {10, 735}, {0, 0}, "top row of the window is y = height - 1");
    // Row 736 is one below the last: 735 - 736 = -1, clamped to 0.
    send(MouseMotion(12, 736, SDL_BUTTON_LMASK));
    ExpectFrame(TouchPhase::Moved, {12, 0}, {2, -735}, "below the window: clamped");
    send(MouseMotion(12, 700, 0));  // the button came up where we could not see it
    ExpectFrame(TouchPhase::Ended, {12, 35}, {0, 35}, "a motion without the button ends the touch");
    ExpectFrame(std::nullopt);

    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches; counting them would
    // report a finger twice.
    send(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    ExpectFrame(std::nullopt, {}, {}, "SDL's mouse copy of a finger is ignored");

    send(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0) << "only the left button is a finger";
    send(MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, FirstFingerDrivesTheTouchAndFocusLossCancels) {
    auto send = [&](SDL_Event event) { input.HandleEvent(&event); };
    send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // x is 0.5 * 414 = 207; y is 0.25 * 736 = 184 from the top, so 735 - 184 = 551.
    ExpectFrame(TouchPhase::Began, {207, 551}, {0, 0}, "normalised finger position");
    send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    send(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    send(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
    ExpectFrame(TouchPhase::Stationary, {207, 551}, {0, 0}, "a second finger and the mouse are ignored");
    // The key goes down and focus is lost before the same frame. The down must show first, so the
    // key's release waits one frame, while the touch is cancelled at once.
    send(Key(SDL_KEYDOWN, SDLK_d));
    send(FocusLost());
    ExpectFrame(TouchPhase::Canceled, {207, 551}, {0, 0}, "focus lost");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D)) << "the key press still shows its frame";
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D)) << "then focus loss releases it";
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    send(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    ExpectFrame(std::nullopt, {}, {}, "the cancelled finger's lift raises nothing");
}

TEST_F(InputTest, KeysHaveDownHeldAndUpFrames) {
    auto send = [&](SDL_Event event) { input.HandleEvent(&event); };
    send(Key(SDL_KEYDOWN, SDLK_F3));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(Input::GetKey(KeyCode::F3));
    send(Key(SDL_KEYDOWN, SDLK_F3, 1));  // auto-repeat
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F3));
    EXPECT_TRUE(Input::GetKey(KeyCode::F3));
    send(Key(SDL_KEYUP, SDLK_F3));
    // The tap of Escape spreads over two frames, yet F3's release shows in the first of them: one
    // key's pending release does not hold back another key.
    input.PressKey(KeyCode::Escape);
    input.ReleaseKey(KeyCode::Escape);  // tapped between frames
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F3));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Uses a bare World, since the InputTest fixture asks for the input system as it is built.
TEST(InputWithoutSystem, ReportsNothing) {
    engine::testing::World world;
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(world.host().GetSystem<InputSystem>(), nullptr) << "reading input adds no system";
}
