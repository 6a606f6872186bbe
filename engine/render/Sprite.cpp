/*
 * Turns shape descriptions into pixels and manages the sprites that hold them. A shape is
 * evaluated as a signed distance to its edge, which becomes coverage and then a colour. The
 * Rasterize functions all end in RasterizeInto, which fills whole blocks where the colour cannot
 * change and shades single pixels near edges. A sprite built from a shape keeps the description
 * and makes its own pixels on the first pixels() call. FromShape shares sprites through a weak
 * cache and Load through a map that keeps them alive.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"

namespace engine {
namespace {

// Atomic, so sprites built on different threads still get distinct ids; the first id is 1.
std::atomic<std::uint64_t> nextSpriteId{1};
std::atomic<std::uint64_t> rasterizeCount{0};
std::atomic<std::uint64_t> rasterizedPixels{0};

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Signed distance (negative inside) from p to a closed polygon, in the polygon's units.
float PolygonDistance(const std::vector<Vector2>& polygon, Vector2 p) {
    // Distances stay squared until the return, which saves a square root per edge. The polygon
    // must have at least one point, since polygon[0] is read unconditionally.
    float distance = Vector2::Dot(p - polygon[0], p - polygon[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i, ++i) {
        const Vector2 edge = polygon[j] - polygon[i];
        const Vector2 toPoint = p - polygon[i];
        // t is the nearest position along the edge, clamped so that it stays between the two
        // corners. The tiny lower bound on the divisor avoids 0/0 when two neighbouring corners
        // coincide.
        const float t =
            Mathf::Clamp01(Vector2::Dot(toPoint, edge) / std::max(Vector2::Dot(edge, edge), 1e-12f));
        const Vector2 nearest = toPoint - edge * t;
        distance = std::min(distance, Vector2::Dot(nearest, nearest));
        // Even-odd test: the sign flips for each edge that a horizontal ray from p crosses, so an
        // odd number of crossings ends negative, meaning inside. The half-open comparison of y
        // counts a corner shared by two edges once.
        const bool a = p.y >= polygon[i].y, b = p.y<polygon[j].y, c = edge.x * toPoint.y> edge.y * toPoint.x;
        if ((a && b && c) || (!a && !b && !c)) sign = -sign;
    }
    return sign * std::sqrt(distance);
}

float RoundedBoxDistance(Vector2 p, Vector2 halfSize, float radius) {
    // A radius above half the shorter side would make the corner arcs overlap; clamped, it gives a
    // capsule at most.
    radius = std::min({radius, halfSize.x, halfSize.y});
    // By symmetry one quadrant is enough. q is measured from the centre of the corner arc: with
    // halfSize (10, 5), radius 2 and p (10, 0), q is (2, -3) and the result is 2 + 0 - 2 = 0, a
    // point on the edge.
    const Vector2 q{std::fabs(p.x) - halfSize.x + radius, std::fabs(p.y) - halfSize.y + radius};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Corners on the unit circle, counter-clockwise from the top. A star has two points per corner,
// the odd ones pulled in to innerRatio: 5 corners give 10 points, 36 degrees apart.
std::vector<Vector2> RegularOutline(int corners, float rotationDegrees, float innerRatio, bool star) {
    std::vector<Vector2> outline;
    const int count = star ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        const float angle = (90.0f + rotationDegrees) * Mathf::Deg2Rad + 2.0f * Mathf::PI * i / count;
        const float radius = star && i % 2 == 1 ? innerRatio : 1.0f;
        outline.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    return outline;
}

std::vector<Vector2> HeartOutline() {
    // The classic parametric heart, scaled into -1..1.
    std::vector<Vector2> outline;
    for (int i = 0; i < 96; ++i) {
        const float t = 2.0f * Mathf::PI * i / 96;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The offset roughly centres the heart vertically. Its lower tip, at i = 48, has y = -17
        // and lands at -14.5 / 15, about -0.97, just inside the texture.
        outline.push_back({x / 17.0f, (y + 2.5f) / 15.0f});
    }
    return outline;
}

// Color32(color) to the bit, rounding halves to even as it does, without its library call at every tie
// (a coverage of one half is common along edges).
std::uint8_t ToByte(float channel) {
    const double value = Mathf::Clamp01(channel) * 255.0f;
    const double lower = std::floor(value), fraction = value - lower;
    const int whole = static_cast<int>(lower);
    if (fraction > 0.5) return static_cast<std::uint8_t>(whole + 1);
    if (fraction < 0.5) return static_cast<std::uint8_t>(whole);
    // A tie goes to the even neighbour: 0.5 gives 127.5 and so 128, while 126.5 would give 126.
    return static_cast<std::uint8_t>(whole % 2 == 0 ? whole : whole + 1);
}

Color32 ToColor32(Color color) {
    return Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

// Source-over for straight (not premultiplied) alpha: the weighted colours are divided by the
// resulting alpha. Two fully transparent colours would divide by zero, hence the early return.
Color Over(Color top, Color bottom) {
    const float alpha = top.a + bottom.a * (1 - top.a);
    if (alpha <= 0) return Color::clear();
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / alpha; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), alpha};
}

struct CacheKey {
    ShapeDescription shape;
    float pixelsPerUnit;
    Vector2 pivot;
};

// Guards the list returned by ShapeCache(), which must be touched only while this is held.
std::mutex cacheMutex;
// Weak pointers let a sprite die with its last user; the dead entry stays until FromShape next
// adds a sprite.
std::vector<std::pair<CacheKey, std::weak_ptr<Sprite>>>& ShapeCache() {
    static std::vector<std::pair<CacheKey, std::weak_ptr<Sprite>>> cache;
    return cache;
}

}  // namespace

void from_json(const nlohmann::json& json, ShapeDescription& shape) {
    static const std::map<std::string, ShapeKind> kinds = {{"rectangle", ShapeKind::Rectangle},
                                                           {"circle", ShapeKind::Circle},
                                                           {"roundedRectangle", ShapeKind::RoundedRectangle},
                                                           {"polygon", ShapeKind::Polygon},
                                                           {"star", ShapeKind::Star},
                                                           {"heart", ShapeKind::Heart},
                                                           {"capsule", ShapeKind::Capsule},
                                                           {"radialGradient", ShapeKind::RadialGradient}};
    if (json.contains("kind")) {
        // A kind that is not a string is treated like an unknown name, so both raise the same
        // field error instead of a JSON type error.
        const auto found =
            json["kind"].is_string() ? kinds.find(json["kind"].get<std::string>()) : kinds.end();
        if (found == kinds.end())
            throw SettingsFieldError("kind", "unknown shape kind", detail::Excerpt(json["kind"]));
        shape.kind = found->second;
    }
    ReadField(json, "width", shape.width, Between(0, 8192));
    ReadField(json, "height", shape.height, Between(0, 8192));
    ReadField(json, "fill", shape.fill);
    ReadField(json, "outline", shape.outline);
    ReadField(json, "outlineWidth", shape.outlineWidth, NonNegative);
    ReadField(json, "cornerRadius", shape.cornerRadius, NonNegative);
    ReadField(json, "sides", shape.sides, Between(0, 256));
    ReadField(json, "innerRatio", shape.innerRatio, Between(0, 1));
    ReadField(json, "rotationDegrees", shape.rotationDegrees);
    ReadField(json, "edgeColor", shape.edgeColor);
    if (json.contains("points")) shape.points = json["points"].get<std::vector<Vector2>>();
    // Runs after the fields are read, so it tests the values the shape ends up with: both sides
    // must be in 1..4096.
    if (shape.width <= 0 || shape.height <= 0 || shape.width > 4096 || shape.height > 4096)
        throw SettingsFieldError("width", "texture size must be 1..4096 pixels");
}

Sprite::Sprite(std::string name, int width, int height, std::vector<Color32> pixels, float pixelsPerUnit,
               Vector2 pivot)
    : spriteName(std::move(name)),
      pixelWidth(width),
      pixelHeight(height),
      pixelData(std::move(pixels)),
      unitPixels(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      pivotPoint(pivot),
      spriteId(nextSpriteId++) {
    // Checks pixelData, not the pixels parameter, which has been moved from by now.
    assert(width > 0 && height > 0 && pixelData.size() == static_cast<std::size_t>(width) * height &&
           "a sprite needs width * height pixels");
}

// pixelData is left empty, which is how pixels() knows there is still work to do. The size is
// raised to at least 1 here just as Rasterize does, so the stored size and the later pixel count
// agree.
Sprite::Sprite(std::string name, const ShapeDescription& shape, float pixelsPerUnit, Vector2 pivot)
    : spriteName(std::move(name)),
      pixelWidth(std::max(shape.width, 1)),
      pixelHeight(std::max(shape.height, 1)),
      shapeDescription(std::make_unique<const ShapeDescription>(shape)),
      unitPixels(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      pivotPoint(pivot),
      spriteId(nextSpriteId++) {}

// The result is kept in a mutable member, so the first call on a generated sprite writes to it
// although the method is const. The reference is to the sprite's own storage, whose contents
// SetPixels replaces.
const std::vector<Color32>& Sprite::pixels() const {
    if (pixelData.empty() && shapeDescription) pixelData = Rasterize(*shapeDescription);
    return pixelData;
}

std::uint64_t Sprite::RasterizeCount() { return rasterizeCount.load(); }
std::uint64_t Sprite::RasterizedPixelCount() { return rasterizedPixels.load(); }

std::vector<Color32> Sprite::Rasterize(const ShapeDescription& shape) {
    return Rasterize(shape, shape.width, shape.height);
}

namespace {

// The shape drawn at targetWidth x targetHeight into pixels, row-major from the top row, each colour
// stored through store (Color32 to the pixel type).
// Only rows [bandBegin, bandEnd) are drawn: bandBegin a multiple of Sprite::rasterRowBand, bandEnd one
// too or the last row, so the blocks fall where a whole rasterisation puts them.
template <typename Pixel, typename Store>
void RasterizeInto(const ShapeDescription& shape, int targetWidth, int targetHeight, int bandBegin,
                   int bandEnd, Pixel* pixels, Store store) {
    // Blocks are clipped to the image, not to bandEnd, so a band ending off the grid would draw
    // rows beyond its end.
    assert(bandBegin % Sprite::rasterRowBand == 0 &&
           (bandEnd % Sprite::rasterRowBand == 0 || bandEnd >= targetHeight) &&
           "rasterise whole bands of rows");
    // An image made in several bands counts once, through the band that starts at row 0; the pixel
    // count below adds up every band.
    if (bandBegin == 0) ++rasterizeCount;
    const int width = std::max(shape.width, 1), height = std::max(shape.height, 1);
    targetWidth = std::max(targetWidth, 1);
    targetHeight = std::max(targetHeight, 1);
    const int bandRows = std::max(std::min(bandEnd, targetHeight) - bandBegin, 0);
    rasterizedPixels += static_cast<std::uint64_t>(bandRows) * static_cast<std::uint64_t>(targetWidth);
    const Vector2 half{width * 0.5f, height * 0.5f};
    const Vector2 targetHalf{targetWidth * 0.5f, targetHeight * 0.5f};
    // The shape is evaluated in its own pixels; distances come back in target pixels. Stretched
    // unevenly, the smaller scale keeps every edge at least a pixel soft.
    const bool ownSize = targetWidth == width && targetHeight == height;
    const float scaleX = static_cast<float>(targetWidth) / width;
    const float scaleY = static_cast<float>(targetHeight) / height;
    // The smaller scale also means that moving one target pixel changes the distance by at most
    // one, which the block test below relies on. A 64x64 shape drawn at 128x256 has scales 2 and
    // 4, so it uses 2, and an outline of 3 becomes 6.
    const float distanceScale = ownSize ? 1.0f : std::min(scaleX, scaleY);
    const float outlineWidth = shape.outlineWidth * distanceScale;
    std::vector<Vector2> outline;
    // Fewer than three custom points enclose no area, so the regular polygon is drawn instead,
    // with at least three sides.
    if (shape.kind == ShapeKind::Polygon)
        outline = shape.points.size() >= 3
                      ? shape.points
                      : RegularOutline(std::max(shape.sides, 3), shape.rotationDegrees, 1, false);
    if (shape.kind == ShapeKind::Star)
        outline = RegularOutline(std::max(shape.sides, 2), shape.rotationDegrees, shape.innerRatio, true);
    if (shape.kind == ShapeKind::Heart) outline = HeartOutline();
    // Outlines live in -1..1; scaled to pixels so distances come out in pixels.
    for (auto& point : outline) point = Vector2{point.x * half.x, point.y * half.y};

    // p: a point in the shape's own pixels from its centre, y up.
    auto distanceAt = [&](Vector2 p) {
        switch (shape.kind) {
            case ShapeKind::Rectangle: return RoundedBoxDistance(p, half, 0);
            case ShapeKind::RoundedRectangle: return RoundedBoxDistance(p, half, shape.cornerRadius);
            case ShapeKind::Capsule: return RoundedBoxDistance(p, half, std::min(half.x, half.y));
            case ShapeKind::Circle:
            case ShapeKind::RadialGradient: {
                // An ellipse through the texture's edges; the distance is scaled to the smaller radius.
                const float radius = std::min(half.x, half.y);
                // Scaling by the smaller radius keeps the value from changing faster than one per
                // pixel. It is exact for a circle and otherwise an approximation that is still
                // zero on the ellipse itself.
                return (Length({p.x / half.x, p.y / half.y}) - 1.0f) * radius;
            }
            case ShapeKind::Polygon:
            case ShapeKind::Star:
            case ShapeKind::Heart: return PolygonDistance(outline, p);
        }
        return 0.0f;
    };
    // distance: in target pixels, negative inside. The colour depends on it only through the coverage
    // and the outline's inner edge (and on the point, in a gradient); where both are whole, as in all
    // but the edges, it is one of four, each shaded once.
    std::optional<Color32> saturated[2][2];
    const bool gradient = shape.kind == ShapeKind::RadialGradient;
    auto shade = [&](Vector2 p, float distance) {
        // The edge ramp is one pixel wide: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
        const float coverage = Mathf::Clamp01(0.5f - distance);
        // The same ramp, moved inward by the outline width; 1 means pure fill. With a width of 3,
        // distance -1 gives 0 (outline), -3 gives 0.5 and -4 gives 1.
        const float inner = shape.outlineWidth > 0 ? Mathf::Clamp01(0.5f - (distance + outlineWidth)) : 0.0f;
        const bool whole = !gradient && (coverage == 0 || coverage == 1) && (inner == 0 || inner == 1);
        std::optional<Color32>* known = whole ? &saturated[coverage == 1][inner == 1] : nullptr;
        if (known && *known) return **known;
        Color color = shape.fill;
        if (gradient) {
            const float t = Mathf::Clamp01(Length({p.x / half.x, p.y / half.y}));
            color = Color::Lerp(shape.fill, shape.edgeColor, t);
        }
        // The outline goes over the fill and fades out as inner rises, so a translucent outline
        // lets the fill show through.
        if (shape.outlineWidth > 0) {
            color =
                Over(Color{shape.outline.r, shape.outline.g, shape.outline.b, shape.outline.a * (1 - inner)},
                     color);
        }
        // Applied after the outline is mixed in, so fill and outline fade together at the outer
        // edge. Only alpha is scaled, as the pixels hold straight colour.
        color.a *= coverage;
        const Color32 result = ToColor32(color);
        if (known) *known = result;
        return result;
    };
    // Converts target columns and rows, counted from the top left, to the shape's pixels with y
    // up. Pixel centres lie at +0.5: in a 64x64 image at its own size, the first pixel is (-31.5,
    // 31.5).
    auto ownPoint = [&](float column, float row) {
        const Vector2 p{column - targetHalf.x, targetHalf.y - row};
        return ownSize ? p : Vector2{p.x / scaleX, p.y / scaleY};
    };

    // Blocks of pixels wholly inside or outside the edge (and the outline) take one colour: the
    // distances are Lipschitz, so the centre's distance bounds every pixel's. A block the edge may cross
    // is split into smaller ones, down to single pixels, so only a band a few pixels wide along each edge
    // is shaded pixel by pixel, which keeps large shapes cheap.
    auto region = [&](auto& self, int columnBegin, int rowBegin, int size) -> void {
        const int columnEnd = std::min(columnBegin + size, targetWidth);
        const int rowEnd = std::min(rowBegin + size, targetHeight);
        // Half the block's diagonal, the farthest a pixel can be from the block's centre. For
        // 32x32 it is about 22.6, so a centre distance of 30 leaves every pixel at least 7.4
        // outside.
        const float reach =
            0.5f * std::sqrt(static_cast<float>((columnEnd - columnBegin) * (columnEnd - columnBegin) +
                                                (rowEnd - rowBegin) * (rowEnd - rowBegin)));
        const float centre =
            distanceAt(ownPoint((columnBegin + columnEnd) * 0.5f, (rowBegin + rowEnd) * 0.5f)) *
            distanceScale;
        // Slack for float rounding, which grows with the distance. A block too close to call is
        // split or shaded per pixel, which costs time but not correctness.
        const float margin = 0.01f + std::fabs(centre) * 1e-4f;
        const bool outside = centre - reach > 0.5f + margin;
        const bool inside = centre + reach < -0.5f - outlineWidth - margin;
        // Wholly in the outline's solid band: full coverage, no fill showing through.
        const bool inOutline = shape.outlineWidth > 0 && centre - reach > 0.5f - outlineWidth + margin &&
                               centre + reach < -0.5f - margin;
        // A gradient's colour varies even where coverage is full, so its inner blocks go to the
        // pixel loop instead of taking one colour.
        if (outside || inOutline || (inside && !gradient)) {
            // Every clamp saturates the same way for every pixel of the block.
            const Pixel value = store(shade(ownPoint(columnBegin + 0.5f, rowBegin + 0.5f), centre));
            for (int row = rowBegin; row < rowEnd; ++row) {
                Pixel* line = pixels + static_cast<std::size_t>(row) * targetWidth;
                std::fill(line + columnBegin, line + columnEnd, value);
            }
            return;
        }
        // Sizes go 32, 8, 2, and a block of 2 is shaded pixel by pixel. The limit also stops part
        // from becoming 0, with which the loops would never advance. An inside block arriving here
        // belongs to a gradient and gains nothing from splitting.
        if (size > 2 && !inside) {
            const int part = size / 4;
            for (int row = rowBegin; row < rowEnd; row += part)
                for (int column = columnBegin; column < columnEnd; column += part)
                    self(self, column, row, part);
            return;
        }
        for (int row = rowBegin; row < rowEnd; ++row) {
            Pixel* line = pixels + static_cast<std::size_t>(row) * targetWidth;
            for (int column = columnBegin; column < columnEnd; ++column) {
                const Vector2 p = ownPoint(column + 0.5f, row + 0.5f);
                // Inside a gradient the centre's distance serves every pixel, as coverage and
                // inner are already saturated and the colour comes from p.
                line[column] = store(shade(p, inside ? centre : distanceAt(p) * distanceScale));
            }
        }
    };
    // Blocks start at multiples of the band height in both directions, so an image made in bands
    // is divided exactly like one made in a single call.
    constexpr int block = Sprite::rasterRowBand;
    for (int rowBegin = bandBegin; rowBegin < std::min(bandEnd, targetHeight); rowBegin += block)
        for (int columnBegin = 0; columnBegin < targetWidth; columnBegin += block)
            region(region, columnBegin, rowBegin, block);
}

}  // namespace

std::vector<Color32> Sprite::Rasterize(const ShapeDescription& shape, int width, int height) {
    // Clamped before allocating, so the buffer has the same size that RasterizeInto works out for
    // itself.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    RasterizeInto(shape, width, height, 0, height, pixels.data(), [](Color32 color) { return color; });
    return pixels;
}

std::vector<std::uint32_t> Sprite::RasterizeArgb(const ShapeDescription& shape, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    RasterizeArgbRows(shape, width, height, 0, height, pixels.data());
    return pixels;
}

// pixels points at row 0 of the full width * height image, not at the band; rows outside the band
// are left untouched.
void Sprite::RasterizeArgbRows(const ShapeDescription& shape, int width, int height, int rowBegin, int rowEnd,
                               std::uint32_t* pixels) {
    RasterizeInto(shape, std::max(width, 1), std::max(height, 1), rowBegin, rowEnd, pixels,
                  [](Color32 color) {
                      // Opaque red becomes 0xFFFF0000. The channels are widened before shifting so
                      // that alpha does not reach a sign bit.
                      return (std::uint32_t(color.a) << 24) | (std::uint32_t(color.r) << 16) |
                             (std::uint32_t(color.g) << 8) | color.b;
                  });
}

std::shared_ptr<Sprite> Sprite::FromShape(const ShapeDescription& shape, float pixelsPerUnit, Vector2 pivot) {
    // Held from the search to the insertion, so two threads asking for the same shape get one
    // sprite.
    std::lock_guard lock(cacheMutex);
    auto& cache = ShapeCache();
    for (auto& [key, sprite] : cache) {
        if (key.shape == shape && key.pixelsPerUnit == pixelsPerUnit && key.pivot.ExactlyEquals(pivot)) {
            if (auto alive = sprite.lock()) return alive;
        }
    }
    // Removes dead entries, including one with this very key whose sprite has expired, before the
    // replacement is added.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    auto sprite = std::make_shared<Sprite>("shape", shape, pixelsPerUnit, pivot);
    cache.push_back({CacheKey{shape, pixelsPerUnit, pivot}, sprite});
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    // Owns its sprites, so a loaded one lives until the program ends and later edits to its file
    // are not seen. Failures are not stored: the next call looks again and warns again. The
    // transparent comparison allows a lookup without building a string.
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> loaded;
    if (auto found = loaded.find(path); found != loaded.end()) return found->second;
    const auto file = Resources::Resolve(std::string("Sprites/") + std::string(path), ".json");
    if (!file) {
        Log::Warning("Sprite 'Sprites/{}' not found: no such shape description under {}", path,
                     Resources::Root().string());
        return nullptr;
    }
    try {
        std::ifstream in(*file, std::ios::binary);
        const auto json = ParseSettingsText(std::string(std::istreambuf_iterator<char>(in), {}));
        // These defaults stand for whatever the file leaves out; without a "shape" the result is a
        // 64x64 white rectangle.
        ShapeDescription shape;
        float pixelsPerUnit = 100;
        Vector2 pivot{0.5f, 0.5f};
        if (json.contains("shape")) shape = json["shape"].get<ShapeDescription>();
        ReadField(json, "pixelsPerUnit", pixelsPerUnit, Positive);
        ReadField(json, "pivot", pivot);
        auto sprite = std::make_shared<Sprite>(std::string(path), shape, pixelsPerUnit, pivot);
        loaded.emplace(std::string(path), sprite);
        return sprite;
    } catch (const std::exception& error) {
        Log::Warning("Sprite '{}' could not be read from {}: {}", path, file->string(), error.what());
        return nullptr;
    }
}

const std::shared_ptr<Sprite>& Sprite::WhiteSquare() {
    // 4 pixels at 4 pixels per unit make the side 1 world unit.
    static const auto sprite =
        std::make_shared<Sprite>("WhiteSquare", 4, 4, std::vector<Color32>(16, Color32(255, 255, 255)), 4.0f);
    return sprite;
}

const std::shared_ptr<Sprite>& Sprite::WhiteCircle() {
    static const auto sprite = [] {
        ShapeDescription circle;
        circle.kind = ShapeKind::Circle;
        // The description's default 64 pixels at 64 per unit give a diameter of 1 world unit,
        // matching WhiteSquare.
        return std::make_shared<Sprite>("WhiteCircle", circle, 64.0f);
    }();
    return sprite;
}

// A 200x100 sprite at 100 pixels per unit with a centred pivot gives the corner (-1, -0.5) and the
// size (2, 1).
Rect Sprite::localBounds() const {
    const Vector2 size = worldSize();
    return Rect{-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
}

void Sprite::SetPixels(std::vector<Color32> pixels) {
    assert(pixels.size() == static_cast<std::size_t>(pixelWidth) * pixelHeight &&
           "SetPixels keeps the sprite's size");
    pixelData = std::move(pixels);
    // The description must go, or shape() would still offer the old shape to be drawn in place of
    // the new pixels.
    shapeDescription.reset();
    // The id stays the same, so this is what tells a texture cache that its copy is stale.
    ++pixelVersion;
}

// Coordinates outside the image read the nearest border pixel. Rows are stored from the top, so in
// a sprite 4 high yFromBottom 0 is row 3. On a generated sprite this may trigger the
// rasterisation.
Color32 Sprite::GetPixel(int x, int yFromBottom) const {
    x = std::clamp(x, 0, pixelWidth - 1);
    const int row = pixelHeight - 1 - std::clamp(yFromBottom, 0, pixelHeight - 1);
    return pixels()[static_cast<std::size_t>(row) * pixelWidth + x];
}

}  // namespace engine
