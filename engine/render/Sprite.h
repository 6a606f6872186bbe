// Sprite: an image drawn by renderers, generated from a shape description (no binary art is shipped)
// or from pixels. Generated sprites are cached by description; their textures are made per render
// target on first draw and kept until the sprite is gone.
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

    const std::string& name() const { return spriteName; }
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    float pixelsPerUnit() const { return unitPixels; }
    // 0..1 of the size from the lower-left corner; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivotPoint; }
    Vector2 worldSize() const { return {pixelWidth / unitPixels, pixelHeight / unitPixels}; }
    // The sprite's rectangle in its own space (world units, pivot at the origin).
    Rect localBounds() const;

    const std::vector<Color32>& pixels() const { return pixelData; }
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
    std::vector<Color32> pixelData;
    float unitPixels;
    Vector2 pivotPoint;
    std::uint64_t spriteId;
    std::uint64_t pixelVersion = 0;
};

}  // namespace engine
