// Font: DejaVu Sans, found at the Debian path or with fontconfig, opened once per pixel size. Text is
// measured with FreeType and HarfBuzz directly, exactly as SDL2_ttf lays it out, and drawn through SDL2_ttf:
// a run that only measures (headless, drawing nothing) never loads SDL. When the font is missing, one
// error line says how to install it and text is measured by an estimate and not drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/math/Vector2.h"

struct _TTF_Font;

namespace engine {

class Font {
public:
    static bool Available();
    static const std::filesystem::path& Path();
    // Width and line height of one line of text at a pixel size. Widths are cached per (size, text):
    // layouts measure the same strings every frame.
    static Vector2 Measure(std::string_view utf8, int pixelSize);
    // How many times the font was asked for a width since the start (tests watch the cache work).
    static std::uint64_t WidthQueries();
    static float LineHeight(int pixelSize);
    // The SDL2_ttf font that draws at a pixel size (1..512), nullptr when the font or SDL is missing. Main
    // thread only.
    static _TTF_Font* At(int pixelSize);
};

}  // namespace engine
