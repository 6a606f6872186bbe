/*
 * Reads single pixels from a top-row-first RGBA image and converts whole images to and from PNG
 * through libpng's simplified API. SavePng takes its bytes from EncodePng before it opens the
 * file, so an image that can't be encoded leaves an existing file untouched.
 */
#include "engine/render/Bitmap.h"

#include <png.h>

#include <fstream>

namespace engine {

Color32 Bitmap::GetPixel(int x, int yFromBottom) const {
    // Rows are stored from the top: in an image 4 high, y 0 is row 3 and y 3 is row 0. A y outside
    // the image gives a row outside it too, which the next check catches.
    const int row = height - 1 - yFromBottom;
    if (x < 0 || x >= width || row < 0 || row >= height) return Color32(0, 0, 0, 0);
    return pixels[static_cast<std::size_t>(row) * width + x];
}

std::string Bitmap::EncodePng(std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "the image is empty";
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;  // Color32's byte order
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        error = std::string("could not encode the PNG: ") + image.message;
        return {};
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        error = std::string("could not encode the PNG: ") + image.message;
        return {};
    }
    // The second call sets size to the bytes it wrote, so the string ends where the PNG ends.
    bytes.resize(size);
    return bytes;
}

std::string Bitmap::SavePng(const std::filesystem::path& path) const {
    std::string error;
    const std::string bytes = EncodePng(error);
    if (bytes.empty()) return error;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error shows in the stream state tested
    // next.
    out.close();
    if (!out) return "could not write " + path.string();
    return {};
}

std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) return std::nullopt;
    // Set after the header is read, this makes libpng convert the file's own format to four bytes
    // a pixel, which is what the buffer below is sized for.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap;
    bitmap.width = static_cast<int>(image.width);
    bitmap.height = static_cast<int>(image.height);
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return bitmap;
}

}  // namespace engine
