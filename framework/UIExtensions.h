// UIExtensions: size, anchor and fill operations on screen-space UI rectangles, in the shapes the
// framework's widgets and the ad backdrop use them. Each takes the graphic or its rectangle.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

namespace VirovIvevez {

class UIExtensions {
public:
    enum class HorizontalEdge { Custom = 0, Left = 1, Center = 2, Right = 3, Stretch = 4 };
    // 0 reads as Top and 1 as Bottom, mirroring Left and Right, although layout counts y from the
    // bottom: callers treat the two edges alike.
    enum class VerticalEdge { Custom = 0, Top = 1, Middle = 2, Bottom = 3, Stretch = 4 };

    // The image fill origin at the top of a radial 360 sweep.
    static constexpr int FillOriginRadial360Top = 2;

    // The rectangle between world corners 0 (bottom left) and 2 (top right).
    static engine::Rect GetWorldRect(const engine::RectTransform& rect);
    static engine::Rect GetWorldRect(const engine::Graphic& graphic);

    // The laid-out size.
    static float GetWidth(const engine::RectTransform& rect);
    static float GetWidth(const engine::Graphic& graphic);
    static float GetHeight(const engine::RectTransform& rect);
    static float GetHeight(const engine::Graphic& graphic);
    static engine::Vector2 GetSize(const engine::RectTransform& rect);
    static engine::Vector2 GetSize(const engine::Graphic& graphic);

    // The size beyond the anchors' span.
    static float GetDeltaWidth(const engine::RectTransform& rect);
    static float GetDeltaWidth(const engine::Graphic& graphic);
    static float GetDeltaHeight(const engine::RectTransform& rect);
    static float GetDeltaHeight(const engine::Graphic& graphic);
    static engine::Vector2 GetDeltaSize(const engine::RectTransform& rect);
    static engine::Vector2 GetDeltaSize(const engine::Graphic& graphic);

    // One component of the size beyond the anchors, keeping the other; the two-value forms set both.
    static engine::RectTransform& SetDeltaWidth(engine::RectTransform& rect, float width);
    static engine::RectTransform& SetDeltaWidth(const engine::Graphic& graphic, float width);
    static engine::RectTransform& SetDeltaHeight(engine::RectTransform& rect, float height);
    static engine::RectTransform& SetDeltaHeight(const engine::Graphic& graphic, float height);
    static engine::RectTransform& SetDeltaWidth(const engine::Graphic& graphic, float width, float height);
    static engine::RectTransform& SetDeltaWidth(const engine::Graphic& graphic, engine::Vector2 size);
    static engine::RectTransform& SetDeltaSize(engine::RectTransform& rect, float width, float height);
    static engine::RectTransform& SetDeltaSize(engine::RectTransform& rect, engine::Vector2 size);

    // A clockwise radial fill from the top showing ratio (0..1) of the image, unrotated.
    static void CutOffRadial360Top(engine::Image& image, float ratio);
    // The same fill turned back by half its sweep, so the filled part stays centred on the top.
    static void CutOffRadial360Centerized(engine::Image& image, float ratio);

    static HorizontalEdge GetHorizontalAnchor(const engine::RectTransform& rect);
    static HorizontalEdge GetHorizontalAnchor(const engine::Graphic& graphic);
    static HorizontalEdge GetHorizontalPivot(const engine::RectTransform& rect);
    static HorizontalEdge GetHorizontalPivot(const engine::Graphic& graphic);
    static VerticalEdge GetVerticalAnchor(const engine::RectTransform& rect);
    static VerticalEdge GetVerticalAnchor(const engine::Graphic& graphic);
    static VerticalEdge GetVerticalPivot(const engine::RectTransform& rect);
    static VerticalEdge GetVerticalPivot(const engine::Graphic& graphic);
};

}  // namespace VirovIvevez
