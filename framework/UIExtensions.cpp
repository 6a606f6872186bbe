/*
 * Reads and changes the size, anchors, pivot and radial fill of UI rectangles, keeping no state of
 * its own. The overloads that take a graphic fetch its rectangle and pass it on to a RectTransform
 * form, so a rule is changed there and not twice. Anchor and pivot queries hand one axis at a time
 * to the small classifiers in the anonymous namespace. The two radial cut-offs share one fill
 * helper and differ only in the rotation they set afterwards.
 */
#include "framework/UIExtensions.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace VirovIvevez {

namespace {

using engine::Graphic;
using engine::RectTransform;
using engine::Vector2;
using HorizontalEdge = UIExtensions::HorizontalEdge;
using VerticalEdge = UIExtensions::VerticalEdge;

// The comparisons are exact, which works because 0, 0.5 and 1 have exact float values. A computed
// anchor such as 0.4999 gives Custom, and so does a partial span such as 0 to 0.5.
HorizontalEdge HorizontalOf(float min, float max) {
    if (min == 0 && max == 0) return HorizontalEdge::Left;
    if (min == 0.5f && max == 0.5f) return HorizontalEdge::Center;
    if (min == 1 && max == 1) return HorizontalEdge::Right;
    if (min == 0 && max == 1) return HorizontalEdge::Stretch;
    return HorizontalEdge::Custom;
}

// Tests the same pairs as HorizontalOf. Its reading of 0 and 1 has to stay in step with
// VerticalPivotOf, or an anchor and a pivot on the same edge would no longer compare equal.
VerticalEdge VerticalOf(float min, float max) {
    if (min == 0 && max == 0) return VerticalEdge::Top;
    if (min == 0.5f && max == 0.5f) return VerticalEdge::Middle;
    if (min == 1 && max == 1) return VerticalEdge::Bottom;
    if (min == 0 && max == 1) return VerticalEdge::Stretch;
    return VerticalEdge::Custom;
}

// A pivot is a single number per axis, so Stretch is never returned here. A pivot outside 0 to 1
// is legal input and gives Custom.
HorizontalEdge HorizontalPivotOf(float pivot) {
    if (pivot == 0) return HorizontalEdge::Left;
    if (pivot == 0.5f) return HorizontalEdge::Center;
    if (pivot == 1) return HorizontalEdge::Right;
    return HorizontalEdge::Custom;
}

VerticalEdge VerticalPivotOf(float pivot) {
    if (pivot == 0) return VerticalEdge::Top;
    if (pivot == 0.5f) return VerticalEdge::Middle;
    if (pivot == 1) return VerticalEdge::Bottom;
    return VerticalEdge::Custom;
}

// Type, method, origin and direction are set on each call, so whatever the image was set up with
// before does not carry over. The clamp keeps the fill amount in range: 1.3 fills the whole image,
// -0.2 none of it.
void FillRadialFromTop(engine::Image& image, float ratio) {
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Radial360;
    image.fillOrigin = UIExtensions::FillOriginRadial360Top;
    image.fillClockwise = true;
    image.SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
}

}  // namespace

// Corners 1 and 3 are not read, so the rectangle has to be upright in the world for the result to
// cover it. A square turned by 45 degrees has corners 0 and 2 one above the other, which gives a
// width of 0.
engine::Rect UIExtensions::GetWorldRect(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}
engine::Rect UIExtensions::GetWorldRect(const Graphic& graphic) {
    return GetWorldRect(graphic.rectTransform());
}

float UIExtensions::GetWidth(const RectTransform& rect) { return rect.rect().width; }
float UIExtensions::GetWidth(const Graphic& graphic) { return GetWidth(graphic.rectTransform()); }
float UIExtensions::GetHeight(const RectTransform& rect) { return rect.rect().height; }
float UIExtensions::GetHeight(const Graphic& graphic) { return GetHeight(graphic.rectTransform()); }
Vector2 UIExtensions::GetSize(const RectTransform& rect) { return rect.rect().size(); }
Vector2 UIExtensions::GetSize(const Graphic& graphic) { return GetSize(graphic.rectTransform()); }

// Differs from GetWidth unless the anchors coincide: with anchors spanning 400 units and a
// laid-out width of 380, this gives -20. A negative value is therefore normal for a stretched
// rectangle.
float UIExtensions::GetDeltaWidth(const RectTransform& rect) { return rect.sizeDelta().x; }
float UIExtensions::GetDeltaWidth(const Graphic& graphic) { return GetDeltaWidth(graphic.rectTransform()); }
float UIExtensions::GetDeltaHeight(const RectTransform& rect) { return rect.sizeDelta().y; }
float UIExtensions::GetDeltaHeight(const Graphic& graphic) { return GetDeltaHeight(graphic.rectTransform()); }
Vector2 UIExtensions::GetDeltaSize(const RectTransform& rect) { return rect.sizeDelta(); }
Vector2 UIExtensions::GetDeltaSize(const Graphic& graphic) { return GetDeltaSize(graphic.rectTransform()); }

// The size can only be set as a pair, so the current height is read back and written again
// unchanged. The rectangle is returned to allow chaining.
RectTransform& UIExtensions::SetDeltaWidth(RectTransform& rect, float width) {
    rect.SetSizeDelta({width, rect.sizeDelta().y});
    return rect;
}
// The graphic is const, yet its rectangle is changed and returned as mutable: constness of the
// graphic does not protect the layout.
RectTransform& UIExtensions::SetDeltaWidth(const Graphic& graphic, float width) {
    return SetDeltaWidth(graphic.rectTransform(), width);
}
RectTransform& UIExtensions::SetDeltaHeight(RectTransform& rect, float height) {
    rect.SetSizeDelta({rect.sizeDelta().x, height});
    return rect;
}
RectTransform& UIExtensions::SetDeltaHeight(const Graphic& graphic, float height) {
    return SetDeltaHeight(graphic.rectTransform(), height);
}
RectTransform& UIExtensions::SetDeltaWidth(const Graphic& graphic, float width, float height) {
    return SetDeltaSize(graphic.rectTransform(), width, height);
}
RectTransform& UIExtensions::SetDeltaWidth(const Graphic& graphic, Vector2 size) {
    return SetDeltaSize(graphic.rectTransform(), size);
}
RectTransform& UIExtensions::SetDeltaSize(RectTransform& rect, float width, float height) {
    return SetDeltaSize(rect, Vector2{width, height});
}
RectTransform& UIExtensions::SetDeltaSize(RectTransform& rect, Vector2 size) {
    rect.SetSizeDelta(size);
    return rect;
}

// The rotation is reset because an earlier CutOffRadial360Centerized on the same image would have
// left it turned.
void UIExtensions::CutOffRadial360Top(engine::Image& image, float ratio) {
    FillRadialFromTop(image, ratio);
    image.transform().SetLocalEulerAngles({0, 0, 0});
}

// With ratio 0.25 the sweep covers 90 degrees clockwise from the top; a turn of 45 degrees leaves
// it reaching 45 degrees to either side. The angles replace any local rotation the image had, so
// repeated calls do not add up.
void UIExtensions::CutOffRadial360Centerized(engine::Image& image, float ratio) {
    FillRadialFromTop(image, ratio);
    // The sweep runs clockwise from the top; turning the image anticlockwise by half of it puts the
    // middle of the filled part back on top.
    image.transform().SetLocalEulerAngles({0, 0, ratio * 180});
}

// Both ends of the axis are needed, since equal anchors mean a fixed edge and 0 with 1 means
// Stretch.
HorizontalEdge UIExtensions::GetHorizontalAnchor(const RectTransform& rect) {
    return HorizontalOf(rect.anchorMin().x, rect.anchorMax().x);
}
HorizontalEdge UIExtensions::GetHorizontalAnchor(const Graphic& graphic) {
    return GetHorizontalAnchor(graphic.rectTransform());
}
HorizontalEdge UIExtensions::GetHorizontalPivot(const RectTransform& rect) {
    return HorizontalPivotOf(rect.pivot().x);
}
HorizontalEdge UIExtensions::GetHorizontalPivot(const Graphic& graphic) {
    return GetHorizontalPivot(graphic.rectTransform());
}
VerticalEdge UIExtensions::GetVerticalAnchor(const RectTransform& rect) {
    return VerticalOf(rect.anchorMin().y, rect.anchorMax().y);
}
VerticalEdge UIExtensions::GetVerticalAnchor(const Graphic& graphic) {
    return GetVerticalAnchor(graphic.rectTransform());
}
VerticalEdge UIExtensions::GetVerticalPivot(const RectTransform& rect) {
    return VerticalPivotOf(rect.pivot().y);
}
VerticalEdge UIExtensions::GetVerticalPivot(const Graphic& graphic) {
    return GetVerticalPivot(graphic.rectTransform());
}

}  // namespace VirovIvevez
