// Test entry point: no window, no sound card, and log lines kept off the terminal unless asked for.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "monetisation/ads/AdTemplates.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("SPRINGLINE_TEST_LOG")) engine::Log::SetStderrEnabled(false);
    // The ad manager builds its views from these, in every test that reaches it.
    VirovIvevez::RegisterAdTemplates();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
