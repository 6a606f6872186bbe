// Saved frames of the tests that look at what is drawn: where they go, and how far two pixels are apart.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/math/Color.h"

namespace engine::testing {

// screenshots/ beside the test binary (so a look at the pictures finds them after any run), else in the
// working folder.
inline std::filesystem::path ScreenshotFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : executable.parent_path()) / "screenshots";
}

// The sum of the three colour channels' differences; alpha is not compared.
inline int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace engine::testing
