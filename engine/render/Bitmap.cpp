#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

Color32 Bitmap::GetPixel(int x, int yFromBottom) const {
    const int row = height - 1 - yFromBottom;
    if (x < 0 || x >= width || row < 0 || row >= height) return Color32(0, 0, 0, 0);
    return pixels[static_cast<std::size_t>(row) * width + x];
}

std::string Bitmap::SavePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0) return "the image is empty";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string("could not wrap the pixels: ") + SDL_GetError();
    const int status = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (status != 0) return "could not write " + path.string() + ": " + IMG_GetError();
    return {};
}

std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return std::nullopt;
    Bitmap image;
    image.width = converted->w;
    image.height = converted->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    SDL_LockSurface(converted);
    for (int row = 0; row < image.height; ++row) {
        const auto* source = static_cast<const Uint8*>(converted->pixels) + row * converted->pitch;
        std::memcpy(&image.pixels[static_cast<std::size_t>(row) * image.width], source,
                    static_cast<std::size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

}  // namespace engine
