// Sprite: an image drawn by renderers, generated from a shape description (no binary art is shipped)
// or from pixels. Generated sprites are cached by description and rasterised lazily: a render target
// rasterises the shape at the size it is drawn (so large shapes keep smooth edges), and the sprite's own
// pixels are made only when asked for. Headless runs that draw nothing rasterise nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ShapeKind { Rectangle, Circle, RoundedRectangle, Polygon, Star, Heart, Capsule, RadialGradient };

// What a generated sprite looks like. Sizes are texture pixels; the shape fills the texture.
struct ShapeDescription {
    ShapeKind kind = ShapeKind::Rectangle;
    int width = 64;
    int height = 64;
    Color fill = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;            // pixels, inside the shape's edge
    float cornerRadius = 8;            // rounded rectangle
    int sides = 5;                     // polygon sides, star points
    float innerRatio = 0.5f;           // star: inner radius / outer radius
    float rotationDegrees = 0;         // polygon and star, counter-clockwise
    std::vector<Vector2> points;       // polygon: custom outline in -1..1 (y up); empty = regular polygon
    Color edgeColor = Color::clear();  // radial gradient: fill at the centre, edgeColor at the rim

    friend bool operator==(const ShapeDescription&, const ShapeDescription&) = default;
};

void from_json(const nlohmann::json& json, ShapeDescription& shape);

class Sprite {
public:
    // Row-major pixels from the top row; width * height of them.
    Sprite(std::string name, int width, int height, std::vector<Color32> pixels, float pixelsPerUnit = 100,
           Vector2 pivot = {0.5f, 0.5f});
    // A generated sprite of the shape's size; nothing is rasterised until it is drawn or read.
    Sprite(std::string name, const ShapeDescription& shape, float pixelsPerUnit = 100,
           Vector2 pivot = {0.5f, 0.5f});

    // The sprite for a shape, generated once per (shape, pixelsPerUnit, pivot) and shared.
    static std::shared_ptr<Sprite> FromShape(const ShapeDescription& shape, float pixelsPerUnit = 100,
                                             Vector2 pivot = {0.5f, 0.5f});
    // A shape description at resources/Sprites/<path>.json: {"shape": {...}, "pixelsPerUnit": 100,
    // "pivot": [0.5, 0.5]}. Missing or malformed: one warning and nullptr.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // A plain white square of 1 world unit, the default for particles and untextured quads.
    static const std::shared_ptr<Sprite>& WhiteSquare();
    static const std::shared_ptr<Sprite>& WhiteCircle();
    // Pixels of a shape at its description's size.
    static std::vector<Color32> Rasterize(const ShapeDescription& shape);
    // Pixels of a shape drawn at width x height pixels: the same shape stretched, with its corners and
    // outline scaled along, and edges anti-aliased at the new size.
    static std::vector<Color32> Rasterize(const ShapeDescription& shape, int width, int height);
    // The same pixels as ARGB words (alpha in the top byte, straight), the raster's own format.
    static std::vector<std::uint32_t> RasterizeArgb(const ShapeDescription& shape, int width, int height);
    // Rows [rowBegin, rowEnd) of RasterizeArgb's pixels, written into the whole image's pixels, so a
    // large image can be made a few bands at a time. rowBegin is a multiple of rasterRowBand, and so is
    // rowEnd unless it is the height; the rows come out as a whole rasterisation makes them.
    static constexpr int rasterRowBand = 32;
    static void RasterizeArgbRows(const ShapeDescription& shape, int width, int height, int rowBegin,
                                  int rowEnd, std::uint32_t* pixels);
    // How many shapes were rasterised since the start (tests and benchmarks watch the work done).
    static std::uint64_t RasterizeCount();
    // How many pixels those rasterisations drew, bands of images made a few at a time included.
    static std::uint64_t RasterizedPixelCount();

    const std::string& name() const { return spriteName; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    float pixelsPerUnit() const { return unitPixels; }
    // 0..1 of the size from the lower-left corner; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivotPoint; }
    Vector2 worldSize() const { return {pixelWidth / unitPixels, pixelHeight / unitPixels}; }
    // The sprite's rectangle in its own space (world units, pivot at the origin).
    Rect localBounds() const;

    // The pixels at the sprite's own size; a generated sprite rasterises them on first call.
    const std::vector<Color32>& pixels() const;
    // The shape a generated sprite draws; nullptr for a sprite made from pixels (or given new ones).
    const ShapeDescription* shape() const { return shapeDescription.get(); }
    // Replaces the pixels (same size); textures made from the old ones are remade on next draw.
    void SetPixels(std::vector<Color32> pixels);
    Color32 GetPixel(int x, int yFromBottom) const;

    // Identity for texture caches: unique per sprite, and bumped version on every SetPixels.
    std::uint64_t id() const { return spriteId; }
    std::uint64_t version() const { return pixelVersion; }

private:
    std::string spriteName;
    int pixelWidth;
    int pixelHeight;
    // Generated sprites fill this on first use of pixels(); renderers never need it.
    mutable std::vector<Color32> pixelData;
    std::unique_ptr<const ShapeDescription> shapeDescription;
    float unitPixels;
    Vector2 pivotPoint;
    std::uint64_t spriteId;
    std::uint64_t pixelVersion = 0;
};

}  // namespace engine
