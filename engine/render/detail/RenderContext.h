// RenderContext: the drawing API renderers and the UI layer draw through. Coordinates are in the current
// view: world units under a camera (SetCameraView), or pixels from the bottom-left of the screen
// (SetScreenView). Triangles with one texture are batched; textures come from sprites, made on first use.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/detail/TextLayout.h"

namespace engine {

class Camera;
class RenderTarget;
class Sprite;

struct Vertex2D {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;  // 0..1 across the sprite, v = 0 at the top row
};

class RenderContext {
public:
    explicit RenderContext(RenderTarget& target);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Size of the target in pixels.
    int width() const;
    int height() const;

    void SetCameraView(const Camera& camera);
    void SetScreenView();
    // A point of the current view in target pixels, top-left origin.
    Vector2 ToTargetPixels(Vector2 point) const;
    // Target pixels per unit of the current view, along y.
    float PixelsPerUnit() const;

    // A textured quad; corners are lower-left, lower-right, upper-right, upper-left. nullptr: untextured.
    void DrawQuad(const Sprite* sprite, const Vector2 (&corners)[4], Color color, bool flipX = false,
                  bool flipY = false);
    void DrawRect(const Rect& rect, Color color, const Sprite* sprite = nullptr);
    void DrawTriangleStrip(std::span<const Vertex2D> vertices, const Sprite* sprite = nullptr);
    // Indexed triangles (three indices each); with no indices the vertices are taken three by three.
    void DrawTriangles(std::span<const Vertex2D> vertices, std::span<const int> indices = {},
                       const Sprite* sprite = nullptr);
    // Text laid out by TextLayout, its anchor at anchorPoint; one font pixel is unitsPerFontPixel of the
    // view. Returns the box drawn (in the view's units).
    Rect DrawText(std::string_view text, const TextStyle& style, Vector2 anchorPoint, float unitsPerFontPixel,
                  Color color);
    // The same for a block laid out before (a text that did not change).
    Rect DrawText(const TextBlock& block, const TextStyle& style, Vector2 anchorPoint,
                  float unitsPerFontPixel, Color color);
    // The mask fade: covers the parts of the area where the mask's value (red x alpha) is at least
    // 1 - range with the colour. Range 0 draws nothing, 1 covers the whole area.
    void DrawMaskFade(const Rect& area, const Sprite& mask, float range, Color color);
    // Covers an area of the current view (or the whole target) with an opaque colour.
    void Fill(Color color, std::optional<Rect> area = std::nullopt);

    // Clips later drawing to a rectangle in screen pixels from the bottom-left; nullopt: no clip.
    void SetClipRect(std::optional<Rect> screenPixels);
    std::optional<Rect> clipRect() const { return clip; }

    void Flush();

private:
    // target = (a x + b y + tx, c x + d y + ty)
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    };
    RenderTarget& target;
    Affine view;
    std::optional<Rect> clip;
};

}  // namespace engine
