// A windowed start where no display can be opened fails with one line that says why and what to do,
// instead of playing unseen in a window nobody can open.
#include <gtest/gtest.h>

#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

TEST(NoDisplay, AWindowedStartSaysSoAndFails) {
    struct Case {
        const char* environment;
        const char* why;
    } cases[] = {
        // Nothing names a driver: SDL would fall back to its offscreen one.
        {"unset SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY; ",
         "(SDL could start only its offscreen video driver)"},
        {"export SDL_VIDEODRIVER=no-such-driver; ", "(no-such-driver not available)"},
    };
    for (const auto& c : cases) {
        engine::testing::TempFolder folder;
        const auto run = engine::testing::RunProgram(
            "--frames 5 --data-dir '" + (folder / "data").string() + "'", folder.Path(), c.environment);
        EXPECT_EQ(run.status, 1) << c.environment;
        EXPECT_NE(run.err.find(std::string("springline: no display to open a window on ") + c.why +
                               "; use --headless to run without one\n"),
                  std::string::npos)
            << run.err;

        const auto headless = engine::testing::RunProgram(
            "--headless --frames 5 --data-dir '" + (folder / "data").string() + "'", folder.Path(),
            c.environment);
        EXPECT_EQ(headless.status, 0) << "--headless needs no display: " << headless.err;
    }
}

}  // namespace
