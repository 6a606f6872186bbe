// springline_icon SIZE FILE: writes the program's icon (the window's, drawn from shape sprites) as a PNG,
// for the desktop entry. The build runs it, so the installed icon is always the current drawing.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/render/detail/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: springline_icon SIZE FILE\n");
        return 2;
    }
    const std::string_view sizeText = argv[1];
    int size = 0;
    auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "springline_icon: SIZE must be a whole number from 16 to 1024\n");
        return 2;
    }
    if (auto why = engine::DrawAppIcon(size).SavePng(argv[2]); !why.empty()) {
        std::fprintf(stderr, "springline_icon: %s: %s\n", argv[2], why.c_str());
        return 1;
    }
    return 0;
}
