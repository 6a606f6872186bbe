/*
 * Paints the icon by rasterising engine shapes one at a time and blending them into a single ARGB
 * buffer. Placements are fractions of the icon's size, while outline widths and corner radii are
 * pixels of a 256-pixel design brought to size by scale. The order of the Stamp calls is the depth
 * order, from the backdrop up to the eyes. At the end the buffer is unpacked into the bitmap.
 */
#include "engine/render/detail/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/detail/Raster.h"

namespace engine {
namespace {

// Where a shape goes, in fractions of the icon's size from its top-left corner.
struct Placement {
    float centreX, centreY;
    float width, height;
};

// The byte casts drop the higher bits, so 0x6ec6ff becomes 110, 198, 255.
Color FromHex(std::uint32_t rgb) {
    return Color32{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                   static_cast<std::uint8_t>(rgb), 255};
}

ShapeDescription Shape(ShapeKind kind, Color fill, Color outline = Color::clear(), float outlineWidth = 0) {
    ShapeDescription shape;
    shape.kind = kind;
    shape.fill = fill;
    shape.outline = outline;
    shape.outlineWidth = outlineWidth;
    return shape;
}

// The shape is taken by value because its pixel size is filled in here; whatever width and height
// the caller set are replaced.
void Stamp(Raster& raster, int size, ShapeDescription shape, Placement at) {
    // Rounding can reach 0 for a thin part of a small icon, so at least one pixel is kept.
    shape.width = std::max(1, static_cast<int>(std::lround(at.width * size)));
    shape.height = std::max(1, static_cast<int>(std::lround(at.height * size)));
    const auto pixels = Sprite::Rasterize(shape);
    const auto image = RasterImage::FromColor32(pixels.data(), shape.width, shape.height);
    // The corner is found from the rounded size, which keeps the part centred. The hero at 256 is
    // 92 wide with its centre at 115.2, so left is 69.2, rounded to 69.
    const int left = static_cast<int>(std::lround(at.centreX * size - shape.width * 0.5f));
    const int top = static_cast<int>(std::lround(at.centreY * size - shape.height * 0.5f));
    raster.Blit(image, left, top, Color32{255, 255, 255, 255});
}

}  // namespace

Bitmap DrawAppIcon(int size) {
    size = std::max(size, 16);
    // At 64 pixels scale is 0.25, and the backdrop's corner radius of 48 becomes 12.
    const float scale = size / 256.0f;  // outlines and corners are laid out at 256 pixels
    const Color sky = FromHex(0x6ec6ff);
    const Color body = FromHex(0xffd83d);  // the first character's colours
    const Color bodyOutline = FromHex(0xb8982b);
    const Color line = FromHex(0xff6b5b);

    // The backdrop's colour under zero alpha: its anti-aliased rim blends towards sky, not black.
    const Color32 clearSky = Color{sky.r, sky.g, sky.b, 0};
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size,
                                    static_cast<std::uint32_t>(clearSky.r) << 16 |
                                        static_cast<std::uint32_t>(clearSky.g) << 8 | clearSky.b);
    // The raster writes straight into argb, so the vector must not be resized while it is in use.
    Raster raster(argb.data(), size, size, size);

    auto backdrop = Shape(ShapeKind::RoundedRectangle, sky);
    backdrop.cornerRadius = 48 * scale;
    Stamp(raster, size, backdrop, {0.5f, 0.5f, 1, 1});
    Stamp(raster, size, Shape(ShapeKind::RadialGradient, Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0}),
          {0.5f, 0.42f, 0.9f, 0.9f});

    auto star = Shape(ShapeKind::Star, FromHex(0xfff27a), Color::white(), 5 * scale);
    star.innerRatio = 0.45f;
    Stamp(raster, size, star, {0.77f, 0.22f, 0.24f, 0.24f});

    // The drawn line the hero bounces off, and the hero just above it.
    Stamp(raster, size, Shape(ShapeKind::Capsule, line, Color::white(), 4 * scale),
          {0.5f, 0.8f, 0.74f, 0.085f});
    // Arms up and legs tucked, as the hero jumps; the body is stamped over their inner ends.
    for (float x : {0.25f, 0.65f})
        Stamp(raster, size, Shape(ShapeKind::Capsule, bodyOutline), {x, 0.36f, 0.055f, 0.17f});
    // Arms, legs and eyes are each mirrored about x = 0.45, the body's centre (0.39 and 0.51 lie
    // 0.06 either side), so moving the body means moving these as well.
    for (float x : {0.39f, 0.51f})
        Stamp(raster, size, Shape(ShapeKind::Capsule, bodyOutline), {x, 0.71f, 0.06f, 0.12f});
    auto hero = Shape(ShapeKind::RoundedRectangle, body, bodyOutline, 7 * scale);
    hero.cornerRadius = 38 * scale;
    Stamp(raster, size, hero, {0.45f, 0.49f, 0.36f, 0.46f});
    const Color eye = FromHex(0x1c1a24);
    Stamp(raster, size, Shape(ShapeKind::Circle, eye), {0.39f, 0.42f, 0.06f, 0.07f});
    Stamp(raster, size, Shape(ShapeKind::Circle, eye), {0.51f, 0.42f, 0.06f, 0.07f});

    Bitmap icon;
    icon.width = size;
    icon.height = size;
    icon.pixels.reserve(argb.size());
    // The words hold alpha in the top byte, then red, green and blue, as Raster writes them.
    for (std::uint32_t word : argb) {
        icon.pixels.push_back(Color32{static_cast<std::uint8_t>(word >> 16),
                                      static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word),
                                      static_cast<std::uint8_t>(word >> 24)});
    }
    return icon;
}

}  // namespace engine
