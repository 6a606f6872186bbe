/*
 * Runs the main loop through Runner::Run and checks how many frames it reports for each way of
 * ending: a frame limit, a window close event and a quit request. Each test builds its Host first,
 * adds the objects it needs and then hands the host over.
 */
#include "engine/core/Runner.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Closes the window, as a user clicking its close button does, in the given frame.
class WindowCloser : public Behaviour {
public:
    std::int64_t closeAtFrame = 3;
    void Update() override {
        // Matches one frame only, so a single event is pushed. It waits in SDL's queue until the
        // pump after frame 3, and no fourth frame is counted.
        if (Time::frameCount() != closeAtFrame) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

TEST(Runner, HeadlessRunsExactFramesOfOneSixtieth) {
    Host host;
    RunOptions options;
    options.headless = true;
    options.frames = 90;
    auto result = Runner::Run(host, options);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.frames, 90);
    EXPECT_EQ(Time::frameCount(), 90);
    // 90 frames of 1/60 s are 1.5 s; the tolerance covers float rounding.
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-5f);
}

TEST(Runner, WindowClosesWhenTheUserClosesIt) {
    Host host;
    CreateObject("Closer").AddComponent<WindowCloser>();
    RunOptions options;
    options.frames = 100;  // a safety net; the close comes first
    auto result = Runner::Run(host, options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.frames, 3) << "the close event is seen at the next event pump";
}

TEST(Runner, QuitRequestEndsTheLoopAfterTheFrame) {
    struct Quitter : Behaviour {
        void Update() override {
            // Frame 5 is still completed and counted, so the result is 5, not 4.
            if (Time::frameCount() == 5) Application::Quit();
        }
    };
    Host host;
    CreateObject("Quitter").AddComponent<Quitter>();
    RunOptions options;
    options.headless = true;
    EXPECT_EQ(Runner::Run(host, options).frames, 5);
}

}  // namespace
