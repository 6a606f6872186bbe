// Bitmap: pixels read back from a render target, or loaded from a PNG, for screenshots and pixel tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // row-major, top row first

    // Screen convention: y counts pixels from the bottom row. Outside the image: transparent black.
    Color32 GetPixel(int x, int yFromBottom) const;

    // Empty string on success, else what went wrong.
    std::string SavePng(const std::filesystem::path& path) const;
    // The image as PNG bytes; empty, with the reason in error, on failure.
    std::string EncodePng(std::string& error) const;
    static std::optional<Bitmap> LoadPng(const std::filesystem::path& path);
};

}  // namespace engine
